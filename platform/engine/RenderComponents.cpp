/*
 * Registers the drawing-related component types, so ComponentRegistry::Create can make them from
 * their names.
 */
#include "platform/engine/RenderComponents.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SpriteRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    // The string is the lookup key, so changing one breaks whatever creates the component by that
    // name. Each type needs a default constructor, as the factory calls make_unique with no
    // arguments.
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<SortingGroup>("SortingGroup");
}

}  // namespace engine
