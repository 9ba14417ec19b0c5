#pragma once
// 2D colliders: shapes in the x-y plane of the world, placed by the object's transform (x and y
// of its position, its turn about the z axis, the x and y of its scale). They meet only other 2D
// colliders. A collider takes part in the physics scene (PhysicsScene) while it is enabled and
// its object is active in the hierarchy; it moves with the nearest Rigidbody2D at or above its
// object, else it is static. A trigger reports overlaps instead of colliding. Sizes and radii
// are in the object's local units; a negative or non-finite one is refused with
// std::invalid_argument.
#include <cstddef>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Rigidbody2D;

// A shape in the collider's local plane, before the transform's scale.
struct Collider2DShape {
    enum class Kind { Box, Circle, Polygon };
    Kind kind = Kind::Box;
    Vector2 offset;
    Vector2 size;                 // box
    float radius = 0;             // circle
    std::vector<Vector2> points;  // polygon
};

class Collider2D : public Behaviour {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 GetOffset() const { return offset_; }
    void SetOffset(Vector2 offset);
    Rigidbody2D* GetAttachedRigidbody() const;
    // World axis-aligned bounds of the shape as the transform places it now (z: the object's).
    Bounds GetBounds() const;

    // Whether the world point lies in the shape as the transform places it now. False while the
    // collider takes no part (disabled, inactive object, or not yet woken).
    bool OverlapPoint(Vector2 point) const;

    virtual Collider2DShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShapeChanged();
    static float CheckedLength(float value, const char* what);

private:
    bool isTrigger_ = false;
    bool registered_ = false;
    Vector2 offset_;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 GetSize() const { return size_; }
    void SetSize(Vector2 size);
    Collider2DShape Shape() const override;

private:
    Vector2 size_{1, 1};
};

// A circle's radius grows with the larger of the transform's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    Collider2DShape Shape() const override;

private:
    float radius_ = 0.5f;
};

// A convex polygon of 3 to 8 corners (the convex hull of the points is used); other point lists
// are refused with std::invalid_argument.
class PolygonCollider2D : public Collider2D {
public:
    static constexpr std::size_t kMaxPoints = 8;

    const std::vector<Vector2>& GetPoints() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    Collider2DShape Shape() const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
