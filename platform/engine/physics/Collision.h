#pragma once
// The record a 3D contact hook receives. Filled by the physics stand-in.
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"

namespace engine {

class Component;
class SceneObject;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0;
};

struct Collision {
    Ref<SceneObject> sceneObject; // the other object
    Ref<Component> collider;      // the other collider
    Ref<Component> rigidbody;     // the other body, when it has one
    Vector3 relativeVelocity;
    Vector3 impulse;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
