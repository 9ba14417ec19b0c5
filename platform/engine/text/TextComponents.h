#pragma once
// Registers the text components with ComponentRegistry under their type names (Text,
// RichTextMeshRenderer), so scenes and prefabs can create them by name. Call at start-up, after
// the render room's; calling again is harmless.
namespace engine {

void RegisterTextComponents();

}  // namespace engine
