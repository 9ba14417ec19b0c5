#include "platform/engine/mesh/MeshComponents.h"

#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/mesh/MeshHolder.h"

namespace engine {

void RegisterMeshComponents() {
    Mesh::Register();
    MeshHolder::Register();
}

}  // namespace engine
