#pragma once
// Registers the interface controls with ComponentRegistry under their type names, with their
// stored fields: Button and ScrollView. Call at start-up; calling again is harmless.
namespace engine {

void RegisterUIComponents();

}  // namespace engine
