/*
 * Moves objects once per frame from the world clock. BasicPath steps toward its current waypoint
 * and picks the next one on arrival, MoveItem adds velocity times frame time, and ShipMover
 * derives its whole pose from the clock's time and the position saved in Start.
 */
#include "src/components/board/SimpleMovers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/core/World.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace components {

void BasicPath::Update() {
    if (!m_ItemToMove) throw std::runtime_error("m_ItemToMove is not set");
    // This also rejects an empty list, so the modulo at the end never divides by zero.
    if (m_CurrentWaypoint < 0 || m_CurrentWaypoint >= static_cast<int>(m_Waypoints.size())) {
        throw std::out_of_range("no waypoint " + std::to_string(m_CurrentWaypoint) + " among " +
                                std::to_string(m_Waypoints.size()));
    }
    const engine::Ref<engine::Transform>& waypoint = m_Waypoints[static_cast<std::size_t>(m_CurrentWaypoint)];
    if (!waypoint) throw std::runtime_error("waypoint " + std::to_string(m_CurrentWaypoint) + " is missing");
    const float deltaTime = GetWorld().GetClock().deltaTime();
    const engine::Vector3 target = waypoint->GetPosition();
    const engine::Vector3 item = m_ItemToMove->GetPosition();
    engine::Vector3 moved;
    if (m_Lerp) {
        // Covers a share of the remaining distance: speed 5 and a 0.02 s frame give 0.1. The clamp
        // makes a long frame land on the target instead of passing it.
        const float t = std::clamp(m_CurSpeed * deltaTime, 0.0f, 1.0f);
        moved = {item.x + (target.x - item.x) * t, item.y + (target.y - item.y) * t, 0};
    } else {
        engine::Vector3 direction = target - item;
        const float length = engine::Magnitude(direction);
        // An item already on the waypoint has no direction, and dividing by a length near zero
        // would give unusable values.
        direction = length > 0.00001f ? direction / length : engine::Vector3{0, 0, 0};
        moved = item + direction * (m_CurSpeed * deltaTime);
    }
    m_ItemToMove->SetPosition(moved);

    const engine::Vector3 now = m_ItemToMove->GetPosition();
    // Depth is ignored because the easing branch pins z to 0, which could keep the item away from
    // a waypoint at another depth forever.
    if (std::hypot(now.x - target.x, now.y - target.y) > m_ReachDistance) return;
    if (m_Trail && FlipXOnEnd) {
        engine::SpriteRenderer* sprite = m_Trail->GetDuplicatedSprite();
        if (!sprite) throw std::runtime_error("the trail has no sprite renderer to flip");
        sprite->SetFlipX(!sprite->GetFlipX());
    }
    // With three waypoints, index 2 wraps to 0. A throw above leaves the index as it was, so the
    // next update tries the same waypoint.
    m_CurrentWaypoint = (m_CurrentWaypoint + 1) % static_cast<int>(m_Waypoints.size());
}

// Update offsets from this fixed point, so the bobbing doesn't accumulate drift.
void ShipMover::Start() { startPosition = GetTransform().GetPosition(); }

void ShipMover::Update() {
    const auto t = static_cast<float>(GetWorld().GetClock().time());
    GetTransform().SetPosition(startPosition + engine::Vector3{0, 0.2f * std::sin(2 * t), 0});
    GetTransform().SetRotation(engine::Euler(0, 0, 5 * std::cos(-2 * t)));
}

void MoveItem::Update() {
    const float deltaTime = GetWorld().GetClock().deltaTime();
    const engine::Vector3 p = GetTransform().GetPosition();
    GetTransform().SetPosition({p.x + m_Speed.x * deltaTime, p.y + m_Speed.y * deltaTime, 0});
}

}  // namespace components
