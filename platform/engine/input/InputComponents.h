#pragma once
// Registers the input components with ComponentRegistry under their type names, with their
// stored fields: ColliderPointerTester. Call at start-up; calling again is harmless.
namespace engine {

void RegisterInputComponents();

}  // namespace engine
