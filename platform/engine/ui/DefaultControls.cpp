/*
 * Builds an image object in the given world, its rectangle sized before the Image component is
 * added; nothing is taken from the resources.
 */
#include "platform/engine/ui/DefaultControls.h"

#include "platform/engine/core/World.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RectTransform.h"

namespace engine {

SceneObject* DefaultControls::CreateImage(World& world, const DefaultResources&) {
    SceneObject* object = world.CreateObject("Image");
    RectTransform::GetOrAdd(*object).SetSizeDelta({100, 100});
    object->AddComponent<Image>();
    return object;
}

}  // namespace engine
