/*
 * Creates and destroys the image objects used in text and routes sprite requests. TakeImage
 * filters by kind and leaves the work to MakeImage, while LoadSprite wraps the target image in a
 * SpriteSetter and hands it to FetchSprite.
 */
#include "src/components/text/InlineImageProvider.h"

#include "platform/engine/core/LayerMask.h"
#include "platform/engine/core/World.h"

namespace components {

void SpriteSetter::operator()(const std::shared_ptr<engine::Sprite>& sprite) const {
    // The image is looked up at call time, so a sprite that arrives after the image is gone is
    // dropped.
    if (engine::Image* target = image.Get()) target->SetSprite(sprite);
}

engine::SceneObject* InlineImageProvider::TakeImage(InlineImageKind kind, engine::World& world) {
    if (kind != InlineImageKind::Image) return nullptr;
    return MakeImage(world);
}

engine::SceneObject* InlineImageProvider::MakeImage(engine::World& world) {
    engine::SceneObject* object = engine::DefaultControls::CreateImage(world, resources);
    object->SetLayer(engine::LayerMask::NameToLayer("UI"));
    object->GetComponent<engine::Image>()->SetRaycastTarget(false);
    return object;
}

void InlineImageProvider::ReleaseImage(InlineImageKind, engine::SceneObject* object) {
    // The object's own world destroys it, so the caller need not name one as it does for
    // TakeImage.
    if (object) object->GetWorld().DestroyImmediate(object);
}

void InlineImageProvider::LoadSprite(const std::string& name, engine::Image* image) {
    // The spelled-out function type selects the single-sprite form of FetchSprite.
    FetchSprite(name, std::function<void(std::shared_ptr<engine::Sprite>)>(SpriteSetter(image)));
}

void InlineImageProvider::FetchSprite(const std::string&, std::function<void(std::shared_ptr<engine::Sprite>)>) {}

void InlineImageProvider::FetchSprite(const std::string&,
                                      std::function<void(std::vector<std::shared_ptr<engine::Sprite>>)>) {}

}  // namespace components
