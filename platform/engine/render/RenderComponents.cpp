/*
 * Ties component type names and property names to the accessors that read and write them, so that
 * data can build and fill components by name. Most entries go through getters and setters, which
 * keeps the side effects of a setter when a value is loaded; a few expose a public member
 * directly. Canvas and SortingGroup are registered by name alone, with no properties.
 */
#include "platform/engine/render/RenderComponents.h"

#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/GhostTrail.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/render/SortingGroup.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/VirtualCamera.h"

namespace engine {

// The strings are the lookup keys for scenes and prefabs, so renaming one breaks the data that
// uses it, even though the C++ still compiles.
void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera")
        .Property("orthographic", &Camera::IsOrthographic, &Camera::SetOrthographic)
        .Property("orthographicSize", &Camera::GetOrthographicSize, &Camera::SetOrthographicSize)
        .Property("backgroundColor", &Camera::GetBackgroundColor, &Camera::SetBackgroundColor);
    // The material accessors belong to the Renderer base class and are listed again for each
    // concrete type that offers them. Going through SetBaseMaterial matters, because it also drops
    // the renderer's own copy of the previous material.
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
        .Property("baseMaterial", &Renderer::GetBaseMaterial, &Renderer::SetBaseMaterial);
    // The materials list is bound as a plain member, so writing it runs no setter.
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
        .Property("baseMaterial", &Renderer::GetBaseMaterial, &Renderer::SetBaseMaterial)
        .Field("materials", &MeshRenderer::materials);
    // These settings sit inside the collision and trigger modules rather than on the component
    // itself, so small lambdas reach through instead of member function pointers.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Property("collisionEnabled", [](const ParticleSystem& p) { return p.collision().enabled; },
                  [](ParticleSystem& p, bool on) { p.collision().enabled = on; })
        .Property("collidesWith", [](const ParticleSystem& p) { return p.collision().collidesWith; },
                  [](ParticleSystem& p, int mask) { p.collision().collidesWith = mask; })
        .Property("triggerEnabled", [](const ParticleSystem& p) { return p.trigger().enabled; },
                  [](ParticleSystem& p, bool on) { p.trigger().enabled = on; })
        .Property("triggerColliders", [](const ParticleSystem& p) { return p.trigger().colliders; },
                  [](ParticleSystem& p, std::vector<Ref<Component>> colliders) {
                      // The list arrives by value, so it can be moved into the module without a
                      // second copy.
                      p.trigger().colliders = std::move(colliders);
                  });
    // In any order: changing anchors, pivot or size keeps the anchored position.
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition);
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<SortingGroup>("SortingGroup");
    ComponentRegistry::Register<Image>("Image")
        .Property("color", &Image::GetColor, &Image::SetColor)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("sprite", &Image::sprite, &Image::SetSprite);
    ComponentRegistry::Register<GhostTrail>("GhostTrail").Field("sprite", &GhostTrail::sprite);
    // The camera rig's components are registered by their own function, so additions to the rig
    // belong there.
    RegisterCameraRigComponents();
}

}  // namespace engine
