/*
 * Stateless geometry helpers that average points, find midpoints and flatten positions onto the xz
 * plane, plus a call that passes a quit request to the engine.
 */
#include "src/components/board/PointMath.h"

#include "platform/engine/core/Application.h"

namespace components {

engine::Vector3 PointMath::Average(std::span<const engine::Vector3> points) {
    // An empty span would otherwise be divided by a count of zero below.
    if (points.empty()) return {0, 0, 0};
    engine::Vector3 sum{0, 0, 0};
    for (const engine::Vector3& point : points) sum += point;
    return sum / static_cast<float>(points.size());
}

engine::Vector3 PointMath::Midpoint(engine::Vector3 a, engine::Vector3 b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

// The result's second component holds z, and the height is dropped: (1, 2, 3) becomes (1, 3).
engine::Vector2 PointMath::ToXZ(engine::Vector3 point) { return {point.x, point.z}; }

std::vector<engine::Vector2> PointMath::ToXZArray(std::span<const engine::Vector3> points) {
    std::vector<engine::Vector2> flat;
    flat.reserve(points.size());
    for (const engine::Vector3& point : points) flat.push_back(ToXZ(point));
    return flat;
}

void PointMath::QuitApplication() { engine::Application::Quit(); }

}  // namespace components
