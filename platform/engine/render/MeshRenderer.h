#pragma once
// A renderer of 3D geometry (the mesh of a MeshHolder on its object, with its materials). The
// stand-in draws nothing: it carries the bounds of its mesh
// (local, around the object's origin, scaled and turned with the transform) so cameras can cull
// it and its object gets visibility events. A mesh collider on the object takes its shape from
// these bounds.
#include <memory>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer, public MeshShapeSource {
public:
    // Local bounds; a unit cube around the origin by default.
    Bounds GetLocalBounds() const override { return localBounds_; }
    void SetLocalBounds(Bounds bounds) { localBounds_ = bounds; }

    Bounds GetBounds() const override;

    // One per sub-mesh of the object's mesh, in order.
    std::vector<std::shared_ptr<Material>> materials;

private:
    Bounds localBounds_{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
};

}  // namespace engine
