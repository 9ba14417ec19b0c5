#pragma once
// Components that move an object on every frame without any script: along waypoints in an
// endless loop (BasicPath), bobbing and rocking like a ship on water (ShipMover), and drifting
// at a constant velocity (MoveItem).
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/GhostTrail.h"

namespace components {

class BasicPath : public engine::Behaviour {
public:
    // Stored with the scene.
    bool m_Lerp = false;     // easing instead of constant speed
    float m_CurSpeed = 1;    // units per second, or the easing rate per second
    std::vector<engine::Ref<engine::Transform>> m_Waypoints;
    engine::Ref<engine::GhostTrail> m_Trail;
    bool m_FlipX = true;     // kept for the scene; nothing reads it
    bool FlipXOnEnd = true;  // flip the trail's sprite at each waypoint reached
    engine::Ref<engine::Transform> m_ItemToMove;

    // Not stored.
    int m_CurrentWaypoint = 0;
    float m_ReachDistance = 0.1f;

    // Fails (and the engine reports it) without an item or a set waypoint to approach.
    void Update() override;
};

class ShipMover : public engine::Behaviour {
public:
    engine::Vector3 startPosition{0, 0, 0};

    void Start() override;
    void Update() override;
};

class MoveItem : public engine::Behaviour {
public:
    engine::Vector2 m_Speed{0, 0};  // stored: units per second along x and y

    void Update() override;
};

}  // namespace components
