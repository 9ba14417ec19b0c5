#pragma once
// Registers the rendering, canvas and particle components with ComponentRegistry under their type
// names, so scenes and prefabs can create them by name: Camera, SpriteRenderer, MeshRenderer,
// ParticleSystem, RectTransform, Canvas, SortingGroup and the UI's Image. Call at start-up;
// calling again is harmless.
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
