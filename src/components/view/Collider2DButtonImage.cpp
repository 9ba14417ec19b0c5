/*
 * The drawing hook empties the vertex list, while the hit test turns the screen point into a world
 * point and asks the colliders in turn, stopping at the first that contains it.
 */
#include "src/components/view/Collider2DButtonImage.h"

#include "platform/engine/render/Camera.h"

namespace components {

Collider2DButtonImage::Collider2DButtonImage() { useLegacyMeshGeneration_ = true; }

void Collider2DButtonImage::OnPopulateMesh(std::vector<engine::UIVertex>& vertices) { vertices.clear(); }

bool Collider2DButtonImage::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) {
    const engine::Vector3 world = eventCamera ? eventCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0})
                                              : engine::Vector3{screenPoint.x, screenPoint.y, 0};
    const engine::Vector2 point{world.x, world.y};
    for (const engine::Ref<engine::Collider2D>& collider : areaColliders) {
        if (collider && collider->OverlapPoint(point)) return !isInverse;
    }
    // With no colliders the image is hit nowhere, or everywhere when isInverse is set.
    return isInverse;
}

}  // namespace components
