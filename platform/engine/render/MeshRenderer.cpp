/*
 * Turns the local box into a world box by transforming its eight corners, so the result stays
 * axis-aligned and encloses the box under rotation.
 */
#include "platform/engine/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::GetBounds() const {
    const Transform& transform = GetTransform();
    const Vector3 c = localBounds_.center;
    const Vector3 e = localBounds_.extents;
    Vector3 low{}, high{};
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side on one axis: i = 5 means +x, -y, +z.
        const Vector3 local{c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z)};
        const Vector3 p = transform.TransformPoint(local);
        // Starting from the first corner keeps the world origin out of the box.
        if (i == 0) {
            low = high = p;
            continue;
        }
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

}  // namespace engine
