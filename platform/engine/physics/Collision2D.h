#pragma once
// The record a 2D contact hook receives. Filled by the physics stand-in.
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"

namespace engine {

class Component;
class SceneObject;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0;
};

struct Collision2D {
    Ref<SceneObject> sceneObject; // the other object
    Ref<Component> collider;      // the other collider
    Ref<Component> otherCollider; // this object's collider in the contact
    Ref<Component> rigidbody;
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;
};

}  // namespace engine
