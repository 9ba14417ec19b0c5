#pragma once
// The atlases late-bound sprites wait for, bound by tag, and the request raised for a tag that
// has none. Class-wide, like the assets it binds: a sprite naming a tag may sit in any world.
// Main thread only. Reset() empties it (tests).
//
// The request: while an enabled renderer or image needs a late-bound sprite whose tag has no
// atlas, the render step asks the subscribed handlers for it, at most once per tag per frame;
// so a tag left unbound is asked again on every later frame that still needs it. Handlers are
// asked in subscription order until one binds the tag. Each gets the tag and a deliver callback,
// which may also be kept and called later: deliver(atlas) binds the atlas if its tag is the one
// asked for (another tag is refused with a console warning); deliver(nullptr) binds nothing. An
// exception leaving a handler is reported on the console (LogFailure) and the tag stays unbound.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/SpriteAtlas.h"

namespace engine {

class AtlasRegistry {
public:
    using Deliver = std::function<void(const std::shared_ptr<SpriteAtlas>&)>;
    using Handler = std::function<void(const std::string& tag, const Deliver& deliver)>;
    using Token = std::uint64_t;

    // Tokens are never 0 and never reused. Unsubscribe says whether the token was subscribed;
    // one unsubscribed during a request is not asked after that.
    static Token Subscribe(Handler handler);
    static bool Unsubscribe(Token token);
    static std::size_t SubscriberCount();

    // Binds the atlas under its own tag, in place of any bound before; null throws
    // std::invalid_argument.
    static void Bind(std::shared_ptr<SpriteAtlas> atlas);
    static void Unbind(std::string_view tag);
    // The atlas bound for the tag, or null (none, or destroyed since, with its pack).
    static std::shared_ptr<SpriteAtlas> BoundAtlas(std::string_view tag);

    // What a sprite draws as: itself unless it is late-bound, else the sprite of its name in the
    // atlas bound for its tag, or null.
    static std::shared_ptr<Sprite> Resolve(const std::shared_ptr<Sprite>& sprite);
    // Called by the render step for every late-bound sprite a drawn renderer or image holds in
    // `frame`: raises the request for its tag unless bound or already asked in that frame.
    static void Need(const Sprite& sprite, std::int64_t frame);
    // Raises the request for the tag now, whatever was asked before.
    static void Request(const std::string& tag);

    static void Reset();

private:
    AtlasRegistry() = delete;
};

}  // namespace engine
