#pragma once
// The factory of standard controls, built from a set of default resources (sprites and a font
// for their parts; empty entries leave the parts without).
#include <memory>

#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Sprite.h"

namespace engine {

class SceneObject;
class World;

struct DefaultResources {
    std::shared_ptr<Sprite> standard;
    std::shared_ptr<Sprite> background;
    std::shared_ptr<Sprite> inputField;
    std::shared_ptr<Sprite> knob;
    std::shared_ptr<Sprite> checkmark;
    std::shared_ptr<Sprite> dropdown;
    std::shared_ptr<Sprite> mask;
    std::shared_ptr<Font> font;
};

class DefaultControls {
public:
    // A new root object "Image" with a 100 x 100 RectTransform and an Image without a sprite.
    static SceneObject* CreateImage(World& world, const DefaultResources& resources);

private:
    DefaultControls() = delete;
};

}  // namespace engine
