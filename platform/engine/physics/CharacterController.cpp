/*
 * Moves a capsule by sweeping it through the physics scene and turning what is left of the motion
 * along each surface it meets. Move works on a world-space copy of the capsule's center, writes
 * the transform once at the end, stores the contact flags and only then calls the hit hooks. The
 * setters check their input and report the new shape to the base collider.
 */
#include "platform/engine/physics/CharacterController.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/engine/core/BehaviourMessage.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Kept between the capsule and what it stops at, so the next move does not start touching.
constexpr float kSkin = 0.01f;
// A move slides along at most this many surfaces.
constexpr int kSlides = 3;
// Surfaces whose normal is this close to straight up (or down) count as below (or above).
constexpr float kFlat = 0.7f;
}  // namespace

void CharacterController::SetCenter(Vector3 center) {
    center_ = CheckedCenter(center, "CharacterController center");
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    radius_ = CheckedLength(radius, "CharacterController radius");
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = CheckedLength(height, "CharacterController height");
    ShapeChanged();
}

ColliderShape CharacterController::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center_;
    shape.radius = radius_;
    // The limit is applied here and not in the setters, so radius and height can be set in either
    // order. Radius 0.5 with height 0.4 gives a capsule of height 1.
    shape.height = std::max(height_, 2 * radius_);
    return shape;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!IsActiveAndEnabled()) {
        throw std::logic_error("CharacterController.Move needs the controller enabled on an active object");
    }
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        throw std::invalid_argument("CharacterController.Move needs a finite motion");
    }
    PhysicsScene& scene = PhysicsScene::Of(GetWorld());
    scene.SyncTransforms();
    Transform& transform = GetTransform();
    const Vector3 start = transform.TransformPoint(center_);
    const Vector3 direction = Normalized(motion);
    const float length = Magnitude(motion);

    Vector3 at = start, remaining = motion;
    int flags = 0;
    std::vector<ControllerColliderHit> hits;
    for (int slide = 0; slide < kSlides; ++slide) {
        const float left = Magnitude(remaining);
        // Ends a motion that is used up, and keeps the divisions by this length below away from
        // zero.
        if (left < 1e-6f) break;
        const PhysicsScene::Sweep sweep = scene.SweepController(*this, at, remaining);
        if (!sweep.collider) {
            at += remaining;
            break;
        }
        // With 2 units left and a hit at fraction 0.5, the capsule travels 0.99. The clamp stops a
        // hit closer than the skin from pushing it backwards.
        const float travel = std::max(0.0f, sweep.fraction * left - kSkin);
        at += remaining * (travel / left);
        Collider* hit = sweep.collider.Get();
        hits.push_back({this, hit, &hit->GetSceneObject(), hit->GetAttachedRigidbody(), sweep.point, sweep.normal,
                        direction, length});
        flags |= static_cast<int>(sweep.normal.y > kFlat    ? CollisionFlags::Below
                                  : sweep.normal.y < -kFlat ? CollisionFlags::Above
                                                            : CollisionFlags::Sides);
        const Vector3 rest = remaining * (1 - travel / left);
        // Removes the part of the rest that runs along the normal. A rest of (1, -1, 0) on a floor
        // with normal (0, 1, 0) becomes (1, 0, 0).
        remaining = rest - sweep.normal * Dot(rest, sweep.normal);
    }
    // Adds the distance covered instead of setting the swept point, which is the capsule's center
    // and may be offset from the object's position.
    transform.SetPosition(transform.GetPosition() + (at - start));
    lastFlags_ = static_cast<CollisionFlags>(flags);
    for (const ControllerColliderHit& hit : hits) {
        SendToBehaviours(GetSceneObject(), "OnControllerColliderHit",
                         [&](Behaviour& b) { b.OnControllerColliderHit(hit); });
    }
    return lastFlags_;
}

}  // namespace engine
