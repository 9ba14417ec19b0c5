/*
 * Registers the renderers with a Lua state: Renderer with the shared visibility, sorting and
 * material properties, then MeshRenderer and SpriteRenderer, which name it as base. The draw mode
 * enum sits ahead of the sprite renderer that uses it.
 */
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterSpriteRenderer(State& state) {
    using engine::Renderer;
    using engine::SpriteDrawMode;
    using engine::SpriteRenderer;
    // Based on Component, not Behaviour, and binds its own enabled. baseMaterial can be replaced,
    // but ownMaterial has just a getter, and that getter takes a mutable Renderer. isVisible and
    // bounds are read-only as well.
    lua::Class<Renderer, engine::Component>(state, "Renderer")
        .Property("enabled", &Renderer::IsEnabled, &Renderer::SetEnabled)
        .Property("sortingOrder", &Renderer::GetSortingOrder, &Renderer::SetSortingOrder)
        .Property("sortingLayerID", &Renderer::GetSortingLayerID, &Renderer::SetSortingLayerID)
        .Property("sortingLayerName", &Renderer::GetSortingLayerName,
                  [](Renderer& r, const std::string& name) { r.SetSortingLayerName(name); })
        .Property("isVisible", &Renderer::IsVisible)
        .Property("bounds", &Renderer::GetBounds)
        .Property("baseMaterial", &Renderer::GetBaseMaterial, &Renderer::SetBaseMaterial)
        .Property("ownMaterial", [](Renderer& r) { return r.GetOwnMaterial(); });
    // localBounds can be assigned here, unlike the bounds property that comes from Renderer.
    lua::Class<engine::MeshRenderer, Renderer>(state, "MeshRenderer")
        .Property("localBounds", &engine::MeshRenderer::GetLocalBounds, &engine::MeshRenderer::SetLocalBounds);
    lua::Enum<SpriteDrawMode>(state, "SpriteDrawMode")
        .Value("Simple", SpriteDrawMode::Simple)
        .Value("Sliced", SpriteDrawMode::Sliced)
        .Value("Tiled", SpriteDrawMode::Tiled);
    // Sorting, material and enabled come from Renderer, so just the sprite's own settings are
    // listed. A new SpriteDrawMode value must also be added to the enum above, or scripts have no
    // name for it.
    lua::Class<SpriteRenderer, Renderer>(state, "SpriteRenderer")
        .Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
        .Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
        .Property("flipX", &SpriteRenderer::GetFlipX, &SpriteRenderer::SetFlipX)
        .Property("flipY", &SpriteRenderer::GetFlipY, &SpriteRenderer::SetFlipY)
        .Property("drawMode", &SpriteRenderer::GetDrawMode, &SpriteRenderer::SetDrawMode)
        .Property("size", &SpriteRenderer::GetSize, &SpriteRenderer::SetSize)
        .Property("pivot", &SpriteRenderer::GetPivot, &SpriteRenderer::SetPivot);
}

}  // namespace lua::bindings
