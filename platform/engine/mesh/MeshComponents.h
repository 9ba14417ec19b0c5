#pragma once

namespace engine {

// The mesh data asset type and the mesh holder component.
void RegisterMeshComponents();

}  // namespace engine
