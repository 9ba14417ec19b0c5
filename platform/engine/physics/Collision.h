#pragma once
// The record a 3D contact hook receives, one for each side of the contact: it names the other
// side. Filled by the physics scene (PhysicsScene).
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"

namespace engine {

class Component;
class SceneObject;

struct ContactPoint {
    Vector3 point;       // world space, halfway between the two surfaces
    Vector3 normal;      // unit, from the other collider toward this one
    float separation = 0;  // negative while the shapes overlap
};

struct Collision {
    Ref<SceneObject> sceneObject;  // the other object
    Ref<Component> collider;       // the other collider
    Ref<Component> rigidbody;      // the other body, when it has one
    Vector3 relativeVelocity;      // the other side's velocity minus this side's
    Vector3 impulse;               // what this side received in the step
    std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace engine
