#pragma once
// The record a 2D contact hook receives, one for each side of the contact: it names the other
// side. Filled by the physics scene (PhysicsScene).
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"

namespace engine {

class Component;
class SceneObject;

struct ContactPoint2D {
    Vector2 point;         // world space
    Vector2 normal;        // unit, from the other collider toward this one
    float separation = 0;  // negative while the shapes overlap
    float normalImpulse = 0;
};

struct Collision2D {
    Ref<SceneObject> sceneObject;   // the other object
    Ref<Component> collider;        // the other collider
    Ref<Component> otherCollider;   // this object's collider in the contact
    Ref<Component> rigidbody;       // the other body, when it has one
    Vector2 relativeVelocity;       // the other side's velocity minus this side's
    std::vector<ContactPoint2D> contacts;  // empty on exit
};

}  // namespace engine
