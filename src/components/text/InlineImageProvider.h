#pragma once
// Makes and destroys the UI images that decorate text (icons and underline bars) and would put
// a sprite found by name into them. No source of sprites is connected: FetchSprite never calls
// back, so an image keeps no sprite and shows as a rectangle in the colour its user gives it.
// The one provider is reached through Instance; the images are made in the world the caller
// names, as root objects on the layer "UI" that ignore ray casts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/ui/DefaultControls.h"
#include "src/components/text/Singleton.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace components {

enum class InlineImageKind : std::int32_t { Image = 0 };

// Puts the sprite it is given into its image, while the image lives.
class SpriteSetter {
public:
    explicit SpriteSetter(engine::Image* target) : image(target) {}

    engine::Ref<engine::Image> image;

    void operator()(const std::shared_ptr<engine::Sprite>& sprite) const;
};

class InlineImageProvider : public Singleton<InlineImageProvider> {
public:
    // Nothing sets them, so images are made without sprites.
    engine::DefaultResources resources;

    // A new image object for kind Image; null, making nothing, for any other kind.
    engine::SceneObject* TakeImage(InlineImageKind kind, engine::World& world);
    engine::SceneObject* MakeImage(engine::World& world);
    // Destroys the object before returning, whatever the kind; null does nothing.
    void ReleaseImage(InlineImageKind kind, engine::SceneObject* object);
    void LoadSprite(const std::string& name, engine::Image* image);
    // Both do nothing; neither calls onLoaded.
    void FetchSprite(const std::string& name, std::function<void(std::shared_ptr<engine::Sprite>)> onLoaded);
    void FetchSprite(const std::string& name,
                     std::function<void(std::vector<std::shared_ptr<engine::Sprite>>)> onLoaded);
};

}  // namespace components
