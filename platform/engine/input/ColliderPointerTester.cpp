/*
 * Registers itself with the world's event system while enabled, and answers each ray test with at
 * most one hit, the nearer of a 3D and a 2D candidate.
 */
#include "platform/engine/input/ColliderPointerTester.h"

#include <cmath>
#include <optional>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/render/Camera.h"

namespace engine {

void ColliderPointerTester::OnEnable() { EventSystem::Of(GetWorld()).AddRayTester(*this); }

void ColliderPointerTester::OnDisable() {
    // Nothing to leave when the world has no event system.
    if (EventSystem* events = GetWorld().FindExtension<EventSystem>()) events->RemoveRayTester(*this);
}

void ColliderPointerTester::Raycast(Vector2 screenPoint, std::vector<PointerHit>& hits) {
    const Camera* camera = GetSceneObject().GetComponent<Camera>();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    const Rect view = camera->GetPixelRect();
    if (screenPoint.x < view.x || screenPoint.y < view.y || screenPoint.x > view.x + view.width ||
        screenPoint.y > view.y + view.height) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    // Bounds the 3D and the 2D test alike.
    const float reach = camera->GetFarClipPlane() - camera->GetNearClipPlane();
    PhysicsScene& physics = PhysicsScene::Of(GetWorld());

    std::optional<PointerHit> nearest;
    if (const auto hit = physics.Raycast(ray, reach, eventMask)) {
        if (Collider* collider = hit->collider.Get()) nearest = PointerHit{&collider->GetSceneObject(), screenPoint, hit->distance};
    }
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::fabs(ray.direction.z) > 1e-6f) {
        const float distance = -ray.origin.z / ray.direction.z;
        // A negative distance means the plane lies behind the origin. From z = -10 with direction
        // z 0.5 the distance is 20. On a tie the 3D hit stays.
        if (distance >= 0 && distance <= reach && (!nearest || distance < nearest->distance)) {
            const Vector3 at = ray.origin + ray.direction * distance;
            if (Collider2D* collider = physics.OverlapPoint({at.x, at.y}, eventMask)) {
                nearest = PointerHit{&collider->GetSceneObject(), screenPoint, distance};
            }
        }
    }
    if (nearest) hits.push_back(*nearest);
}

}  // namespace engine
