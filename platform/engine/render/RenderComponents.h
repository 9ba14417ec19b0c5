#pragma once
// Registers the rendering, canvas and particle components with ComponentRegistry under their type
// names, so scenes and prefabs can create them by name: Camera, SpriteRenderer, MeshRenderer,
// ParticleSystem, RectTransform, Canvas, SortingGroup, the UI's Image and the camera rig's
// VirtualCamera and CameraRigDriver. Call at start-up; calling again is harmless.
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
