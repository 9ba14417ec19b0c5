/*
 * Holds what the 3D colliders share: registration with the physics scene, world bounds and input
 * checks, followed by the box, sphere and mesh shapes. Each type describes itself through Shape in
 * local space, and GetBounds turns that description into a world-space box. Setters check a value,
 * store it and call ShapeChanged, which has the scene rebuild the collider while it is registered.
 */
#include "platform/engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

namespace {

Bounds BoundsOf(const std::vector<Vector3>& points) {
    if (points.empty()) return {};
    Vector3 low = points.front(), high = low;
    for (Vector3 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // Bounds hold a center and half sizes, hence both halvings.
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

// The bits of the index choose the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is +x,
// -y, +z. The triangle table in MeshCollider depends on this numbering.
std::vector<Vector3> Corners(Vector3 center, Vector3 extents) {
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
        corners.push_back({center.x + ((i & 1) ? extents.x : -extents.x), center.y + ((i & 2) ? extents.y : -extents.y),
                           center.z + ((i & 4) ? extents.z : -extents.z)});
    }
    return corners;
}

// A sphere stays a sphere under uneven scale by taking the largest factor: (1, -3, 2) gives 3.
float MaxAbsScale(const Transform& transform) {
    const Vector3 s = transform.GetLossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    if (!IsAttached()) return nullptr;
    return GetComponentInParent<Rigidbody>(true);
}

Bounds Collider::GetBounds() const {
    const Transform& transform = GetTransform();
    const ColliderShape shape = Shape();
    std::vector<Vector3> local;
    switch (shape.kind) {
        case ColliderShape::Kind::None:
            return {transform.GetPosition(), {}};
        case ColliderShape::Kind::Box:
            local = Corners(shape.center, shape.size * 0.5f);
            break;
        case ColliderShape::Kind::Sphere: {
            const float radius = shape.radius * MaxAbsScale(transform);
            return {transform.TransformPoint(shape.center), {radius, radius, radius}};
        }
        case ColliderShape::Kind::Capsule: {
            const Vector3 s = transform.GetLossyScale();
            // The radius follows the larger of the x and z scales and the height follows y. Radius
            // 0.5 and height 2 under scale (1, 3, 2) give radius 1 and half 2, so the ends lie 3
            // from the center. A capsule too short for its caps gets half 0 and is bounded as a
            // sphere.
            const float radius = shape.radius * std::max(std::fabs(s.x), std::fabs(s.z));
            const float half = std::max(shape.height * std::fabs(s.y) / 2 - radius, 0.0f);
            const Vector3 center = transform.TransformPoint(shape.center);
            const Vector3 axis = transform.GetUp() * half;
            const Bounds ends = BoundsOf({center - axis, center + axis});
            return {ends.center, ends.extents + Vector3{radius, radius, radius}};
        }
        case ColliderShape::Kind::ConvexHull:
        case ColliderShape::Kind::TriangleMesh:
            for (Vector3 point : shape.points) local.push_back(point + shape.center);
            break;
    }
    // Points are transformed one by one before they are boxed, so a rotated shape gets an
    // axis-aligned box that encloses it and may be larger than the shape.
    for (Vector3& point : local) point = transform.TransformPoint(point);
    return BoundsOf(local);
}

void Collider::OnEnable() {
    PhysicsScene::Of(GetWorld()).Add(*this);
    registered_ = true;
}

void Collider::OnDisable() {
    // Cleared before removal, so that a later setter call does not ask the scene to rebuild a
    // collider it no longer holds.
    registered_ = false;
    if (auto* scene = GetWorld().FindExtension<PhysicsScene>()) scene->Remove(*this);
}

void Collider::ShapeChanged() {
    // While unregistered, a setter just stores its value.
    if (!registered_) return;
    if (auto* scene = GetWorld().FindExtension<PhysicsScene>()) scene->Rebuild(*this);
}

float Collider::CheckedLength(float value, const char* what) {
    // Zero passes, while NaN, infinity and negative values throw. The setters assign the returned
    // value, so a throw leaves the old value and the old shape in place.
    if (!std::isfinite(value) || value < 0) {
        throw std::invalid_argument(std::string(what) + " must be a finite number of 0 or more, got " +
                                    std::to_string(value));
    }
    return value;
}

Vector3 Collider::CheckedSize(Vector3 value, const char* what) {
    CheckedLength(value.x, what);
    CheckedLength(value.y, what);
    CheckedLength(value.z, what);
    return value;
}

Vector3 Collider::CheckedCenter(Vector3 value, const char* what) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
        throw std::invalid_argument(std::string(what) + " must be finite");
    }
    return value;
}

// --- box ---

void BoxCollider::SetCenter(Vector3 center) {
    center_ = CheckedCenter(center, "BoxCollider center");
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = CheckedSize(size, "BoxCollider size");
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center_;
    // This is the full edge length; GetBounds halves it to get extents.
    shape.size = size_;
    return shape;
}

// --- sphere ---

void SphereCollider::SetCenter(Vector3 center) {
    center_ = CheckedCenter(center, "SphereCollider center");
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = CheckedLength(radius, "SphereCollider radius");
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center_;
    shape.radius = radius_;
    return shape;
}

// --- mesh ---

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

// The shape is the box around the mesh source's local bounds, whether convex or not, and does not
// follow the mesh's own surface. Without a source on the object the default shape is returned.
ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    const MeshShapeSource* source = IsAttached() ? GetComponent<MeshShapeSource>() : nullptr;
    if (!source) return shape;
    const Bounds bounds = source->GetLocalBounds();
    shape.kind = convex_ ? ColliderShape::Kind::ConvexHull : ColliderShape::Kind::TriangleMesh;
    // The corners already include the center of the bounds, so the shape's own center is left
    // unset; GetBounds would otherwise add it a second time.
    shape.points = Corners(bounds.center, bounds.extents);
    if (!convex_) {
        // The box's six faces, two triangles each, over the corner numbering of Corners.
        shape.triangles = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    }
    return shape;
}

}  // namespace engine
