/*
 * Keeps the subscribers, the bound atlases and the frame each tag was last asked in within one
 * Registry shared by the static methods. Need filters out bound tags and repeats within a frame,
 * then calls Request, which offers the tag to the handlers; a handler answers through the deliver
 * callback, which ends in Bind. Resolve never raises a request: it only looks at what is bound at
 * that moment.
 */
#include "platform/engine/atlases/AtlasRegistry.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/core/Console.h"
#include "platform/engine/core/FailureReport.h"

namespace engine {

namespace {

struct Registry {
    // In subscription order. The handlers are held by shared_ptr so that the list copied by
    // Request keeps a handler alive even when it unsubscribes itself while running.
    std::vector<std::pair<AtlasRegistry::Token, std::shared_ptr<AtlasRegistry::Handler>>> handlers;
    AtlasRegistry::Token nextToken = 1;
    // std::less<> lets find take a std::string_view without building a string.
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> bound;
    std::map<std::string, std::int64_t, std::less<>> askedInFrame;
};

Registry& State() {
    static Registry registry;
    return registry;
}

bool Subscribed(AtlasRegistry::Token token) {
    const auto& handlers = State().handlers;
    return std::any_of(handlers.begin(), handlers.end(), [&](const auto& entry) { return entry.first == token; });
}

}  // namespace

AtlasRegistry::Token AtlasRegistry::Subscribe(Handler handler) {
    if (!handler) throw std::invalid_argument("AtlasRegistry::Subscribe: empty handler");
    Registry& registry = State();
    const Token token = registry.nextToken++;
    registry.handlers.emplace_back(token, std::make_shared<Handler>(std::move(handler)));
    return token;
}

bool AtlasRegistry::Unsubscribe(Token token) {
    auto& handlers = State().handlers;
    for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        if (it->first != token) continue;
        handlers.erase(it);
        return true;
    }
    return false;
}

std::size_t AtlasRegistry::SubscriberCount() { return State().handlers.size(); }

void AtlasRegistry::Bind(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) throw std::invalid_argument("AtlasRegistry::Bind: null atlas");
    const std::string tag = atlas->tag();
    State().bound[tag] = std::move(atlas);
}

void AtlasRegistry::Unbind(std::string_view tag) {
    auto& bound = State().bound;
    if (auto it = bound.find(tag); it != bound.end()) bound.erase(it);
}

std::shared_ptr<SpriteAtlas> AtlasRegistry::BoundAtlas(std::string_view tag) {
    const auto& bound = State().bound;
    auto it = bound.find(tag);
    // A destroyed atlas may still sit in the map but counts as absent, so Need asks for its tag
    // again and a later Bind replaces the entry.
    if (it == bound.end() || it->second->IsDestroyed()) return nullptr;
    return it->second;
}

std::shared_ptr<Sprite> AtlasRegistry::Resolve(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || !sprite->IsLateBound()) return sprite;
    auto atlas = BoundAtlas(sprite->atlasTag());
    return atlas ? atlas->GetSprite(sprite->GetName()) : nullptr;
}

void AtlasRegistry::Need(const Sprite& sprite, std::int64_t frame) {
    if (!sprite.IsLateBound() || BoundAtlas(sprite.atlasTag())) return;
    auto& asked = State().askedInFrame;
    auto it = asked.find(sprite.atlasTag());
    if (it != asked.end() && it->second == frame) return;
    // Recorded before the request, so a handler that leads back here for the same tag and frame
    // does not recurse. If two sprites need one unbound tag in frame 7, the first stores 7 and
    // asks, the second returns; frame 8 differs and asks again.
    asked[sprite.atlasTag()] = frame;
    Request(sprite.atlasTag());
}

void AtlasRegistry::Request(const std::string& tag) {
    // Captures the tag by value because a handler may keep the callback after this call has
    // returned and the referenced string is gone.
    const Deliver deliver = [tag](const std::shared_ptr<SpriteAtlas>& atlas) {
        if (!atlas) return;
        if (atlas->tag() != tag) {
            Console::LogWarning("Atlas '" + atlas->tag() + "' was delivered for the tag '" + tag +
                                "' and is not bound: an atlas binds only for its own tag");
            return;
        }
        Bind(atlas);
    };
    // A handler may subscribe or unsubscribe others; the ones present when the request began
    // are asked while they stay subscribed.
    const auto handlers = State().handlers;
    const std::string where = "atlas request for '" + tag + "'";
    for (const auto& [token, handler] : handlers) {
        // Checked before each handler: it stops the round once one has bound the tag, and makes
        // the whole request a no-op for a tag already bound.
        if (BoundAtlas(tag)) return;
        // The loop walks a copy, so the live list decides whether this handler is still
        // subscribed.
        if (!Subscribed(token)) continue;
        // A throwing handler is reported and the next one still gets its turn.
        try {
            (*handler)(tag, deliver);
        } catch (const std::exception& error) {
            LogFailure(where, error);
        } catch (...) {
            LogFailure(where, "unknown exception");
        }
    }
}

// Subscriptions, bindings and asked frames go together, and token numbering starts again at 1.
void AtlasRegistry::Reset() { State() = Registry{}; }

}  // namespace engine
