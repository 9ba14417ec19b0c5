/*
 * Keeps a 2D collider's settings and its place in the physics scene in step. Setters check their
 * input, store it and end in ShapeChanged, which asks the scene for a rebuild only while the
 * collider is registered; OnEnable and OnDisable switch that state. Each concrete collider
 * describes itself through Shape(), in local units, and GetBounds reads that description with the
 * transform to get world bounds without asking the scene.
 */
#include "platform/engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    // The trigger flag goes through the same rebuild as a change of shape. Rebuild is handed only
    // the collider, so here and in the other setters the new value must be stored first.
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        throw std::invalid_argument("Collider2D offset must be finite");
    }
    offset_ = offset;
    ShapeChanged();
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    if (!IsAttached()) return nullptr;
    return GetComponentInParent<Rigidbody2D>(true);
}

// Box and polygon bounds come from transforming each corner and taking the extremes, so they
// follow rotation: a 1 by 1 box turned 45 degrees gets half extents of about 0.707 in x and y. The
// depth is zero, at the object's z.
Bounds Collider2D::GetBounds() const {
    const Transform& transform = GetTransform();
    const Collider2DShape shape = Shape();
    const float z = transform.GetPosition().z;
    std::vector<Vector2> local;
    switch (shape.kind) {
        case Collider2DShape::Kind::Box: {
            const Vector2 half = shape.size * 0.5f;
            local = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
            break;
        }
        case Collider2DShape::Kind::Circle: {
            const Vector3 s = transform.GetLossyScale();
            // Absolute values keep the radius positive under a mirroring scale: radius 0.5 with
            // scale (2, -3) gives 1.5.
            const float radius = shape.radius * std::max(std::fabs(s.x), std::fabs(s.y));
            const Vector3 center = transform.TransformPoint({shape.offset.x, shape.offset.y, 0});
            return {{center.x, center.y, z}, {radius, radius, 0}};
        }
        case Collider2DShape::Kind::Polygon:
            local = shape.points;
            break;
    }
    Vector2 low{}, high{};
    for (std::size_t i = 0; i < local.size(); ++i) {
        const Vector3 p = transform.TransformPoint({local[i].x + shape.offset.x, local[i].y + shape.offset.y, 0});
        // The first corner seeds both extremes; starting from the zero vectors would stretch the
        // bounds to the world origin.
        if (i == 0) low = high = {p.x, p.y};
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {{(low.x + high.x) / 2, (low.y + high.y) / 2, z}, {(high.x - low.x) / 2, (high.y - low.y) / 2, 0}};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!registered_) return false;
    auto* scene = GetWorld().FindExtension<PhysicsScene>();
    return scene && scene->OverlapPoint(*this, point);
}

void Collider2D::OnEnable() {
    PhysicsScene::Of(GetWorld()).Add(*this);
    // Set only after Add returns, so a setter called before then just stores its value.
    registered_ = true;
}

void Collider2D::OnDisable() {
    // Cleared before the scene is told, so from here on a setter no longer asks for a rebuild. The
    // scene is looked up and may be null, in which case there is nothing to leave.
    registered_ = false;
    if (auto* scene = GetWorld().FindExtension<PhysicsScene>()) scene->Remove(*this);
}

void Collider2D::ShapeChanged() {
    if (!registered_) return;
    if (auto* scene = GetWorld().FindExtension<PhysicsScene>()) scene->Rebuild(*this);
}

float Collider2D::CheckedLength(float value, const char* what) {
    // The finite test is needed beside the comparison, because NaN < 0 is false. Zero is accepted.
    if (!std::isfinite(value) || value < 0) {
        throw std::invalid_argument(std::string(what) + " must be a finite number of 0 or more, got " +
                                    std::to_string(value));
    }
    return value;
}

// --- shapes ---

void BoxCollider2D::SetSize(Vector2 size) {
    CheckedLength(size.x, "BoxCollider2D size");
    // Both parts are checked before the assignment happens, so a refused size leaves the old one
    // whole.
    size_ = {size.x, CheckedLength(size.y, "BoxCollider2D size")};
    ShapeChanged();
}

Collider2DShape BoxCollider2D::Shape() const {
    Collider2DShape shape;
    shape.kind = Collider2DShape::Kind::Box;
    shape.offset = GetOffset();
    shape.size = size_;
    return shape;
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = CheckedLength(radius, "CircleCollider2D radius");
    ShapeChanged();
}

Collider2DShape CircleCollider2D::Shape() const {
    Collider2DShape shape;
    shape.kind = Collider2DShape::Kind::Circle;
    shape.offset = GetOffset();
    shape.radius = radius_;
    return shape;
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() < 3 || points.size() > kMaxPoints) {
        throw std::invalid_argument("PolygonCollider2D needs 3 to " + std::to_string(kMaxPoints) + " points, got " +
                                    std::to_string(points.size()));
    }
    bool flat = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) {
            throw std::invalid_argument("PolygonCollider2D point " + std::to_string(i) + " is not a finite number");
        }
        for (std::size_t j = 0; j < i; ++j) {
            const Vector2 a = points[i] - points[0], b = points[j] - points[0];
            // The cross product is twice the signed area of the triangle made with point 0, so one
            // pair above the limit proves the points enclose an area. (0,0), (1,0), (0,1) gives 1
            // in size and passes; (0,0), (1,1), (2,2) gives 0 for each pair and is refused.
            if (std::fabs(a.x * b.y - a.y * b.x) > 1e-6f) flat = false;
        }
    }
    if (flat) throw std::invalid_argument("PolygonCollider2D points lie on one line: they enclose no area");
    points_ = std::move(points);
    ShapeChanged();
}

Collider2DShape PolygonCollider2D::Shape() const {
    Collider2DShape shape;
    shape.kind = Collider2DShape::Kind::Polygon;
    shape.offset = GetOffset();
    shape.points = points_;
    return shape;
}

}  // namespace engine
