#pragma once
// 3D colliders: shapes on a scene object, placed where the object's transform puts them
// (position, rotation and scale). A collider takes part in the physics scene (PhysicsScene)
// while it is enabled and its object is active in the hierarchy. It moves with the nearest
// Rigidbody at or above its object; without one it is static. A trigger collider reports
// overlaps instead of colliding. Sizes and radii are in the object's local units; a negative or
// non-finite one is refused with std::invalid_argument.
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Rigidbody;

// A shape in the collider's local space, before the transform's scale.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, ConvexHull, TriangleMesh };
    Kind kind = Kind::None;
    Vector3 center;
    Vector3 size;                 // box
    float radius = 0;             // sphere, capsule
    float height = 0;             // capsule, along the local y axis, caps included
    std::vector<Vector3> points;  // hull points, or mesh vertices
    std::vector<int> triangles;   // mesh: three vertex indices each
};

class Collider : public Behaviour {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // The body it moves with, or null when it is static.
    Rigidbody* GetAttachedRigidbody() const;
    // World axis-aligned bounds of the shape as the transform places it now.
    Bounds GetBounds() const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // After a change of the shape: the physics scene rebuilds it.
    void ShapeChanged();
    static float CheckedLength(float value, const char* what);
    static Vector3 CheckedSize(Vector3 value, const char* what);
    static Vector3 CheckedCenter(Vector3 value, const char* what);

private:
    bool isTrigger_ = false;
    bool registered_ = false;
};

class BoxCollider : public Collider {
public:
    Vector3 GetCenter() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 GetSize() const { return size_; }
    void SetSize(Vector3 size);
    ColliderShape Shape() const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

// A sphere's radius grows with the largest of the transform's three scales.
class SphereCollider : public Collider {
public:
    Vector3 GetCenter() const { return center_; }
    void SetCenter(Vector3 center);
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

// What a mesh collider takes its shape from: the local bounds of the object's mesh (the mesh
// renderer provides them), read when the collider is enabled or changed.
class MeshShapeSource {
public:
    virtual ~MeshShapeSource() = default;
    virtual Bounds GetLocalBounds() const = 0;
};

// The object's mesh as a shape: its convex hull when convex (and always on a body), else its
// surface of triangles. Without a mesh on the object it has no shape and meets nothing.
class MeshCollider : public Collider {
public:
    bool IsConvex() const { return convex_; }
    void SetConvex(bool convex);
    ColliderShape Shape() const override;

private:
    bool convex_ = false;
};

}  // namespace engine
