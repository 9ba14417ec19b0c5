#pragma once
// Holds the mesh a MeshRenderer on the same object draws. The renderer's bounds (what cameras
// cull by and a mesh collider takes its shape from) follow the mesh: set when the holder wakes
// and whenever its mesh changes.
#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/mesh/Mesh.h"

namespace engine {

class MeshHolder : public Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh);

    void Awake() override;

    static void Register();

private:
    void ShareBounds();

    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
