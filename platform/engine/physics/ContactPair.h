#pragma once
// A pair of colliders touching after a step, as the 3D and the 2D halves of the physics scene
// report it; PhysicsScene turns the pairs into contact hooks.
#include <cstdint>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"

namespace engine {

class Component;
class SceneObject;

struct ContactPair {
    struct Point {
        Vector3 point;
        Vector3 normal;  // unit, from side b toward side a
        float separation = 0;
        float normalImpulse = 0;  // along normal, on side a
    };
    struct Side {
        Ref<Component> collider;
        Ref<SceneObject> object;
        Ref<SceneObject> bodyObject;  // the body's object, when it is another one
        Ref<Component> body;
        Vector3 velocity;
    };

    // The two colliders' joining numbers, side a's (the lower) in the high half.
    static std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
        return (static_cast<std::uint64_t>(a) << 32) | b;
    }

    std::uint64_t key = 0;
    bool trigger = false;
    bool is2D = false;
    Side a, b;
    std::vector<Point> points;  // none for triggers
};

}  // namespace engine
