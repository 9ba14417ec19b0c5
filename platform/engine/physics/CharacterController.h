#pragma once
// A capsule that moves only when told to (Move), sliding along what it runs into instead of
// passing through, and not pushed by anything. It is a 3D collider: it sets off triggers, and
// bodies collide with it, but it reports its own hits through OnControllerColliderHit rather
// than through the collision hooks. The capsule stands along the object's y axis around center.
#include <cstdint>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/physics/Collider.h"

namespace engine {

// What Move ran into, as OnControllerColliderHit receives it.
struct ControllerColliderHit {
    Ref<Component> controller;     // the controller that moved
    Ref<Component> collider;       // the collider it hit
    Ref<SceneObject> sceneObject;  // the hit collider's object
    Ref<Component> rigidbody;      // the hit collider's body, when it has one
    Vector3 point;                 // world space, on the hit surface
    Vector3 normal;                // unit, from the hit surface toward the controller
    Vector3 moveDirection;         // unit, the direction of the Move that hit
    float moveLength = 0;          // how far that Move was asked to go
};

// Where the capsule touched during the last Move; bits.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

class CharacterController : public Collider {
public:
    Vector3 GetCenter() const { return center_; }
    void SetCenter(Vector3 center);
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    // Caps included; never less than twice the radius in effect.
    float GetHeight() const { return height_; }
    void SetHeight(float height);

    // Moves the object by `motion` (world units), stopping at and sliding along non-trigger
    // colliders. Each collider hit sends OnControllerColliderHit to the object's Behaviours
    // after the move. Needs the controller enabled on an active object (std::logic_error).
    CollisionFlags Move(Vector3 motion);
    // The last Move touched something below.
    bool IsGrounded() const { return (static_cast<int>(lastFlags_) & static_cast<int>(CollisionFlags::Below)) != 0; }
    CollisionFlags GetCollisionFlags() const { return lastFlags_; }

    ColliderShape Shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    CollisionFlags lastFlags_ = CollisionFlags::None;
};

}  // namespace engine
