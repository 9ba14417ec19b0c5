/*
 * Moves a transform by turning eased progress into a place on a TweenPath. The constructor only
 * stores and checks its input; Begin builds the path from the transform's position at that moment,
 * and HasWork and Length read that path, so they count only afterwards. Each Apply sets the
 * position first and then, if a facing is chosen, the rotation.
 */
#include "platform/engine/tween/PathTween.h"

#include <cmath>
#include <utility>

#include "platform/engine/tween/CheckedEnum.h"

namespace engine {

PathTween::PathTween(Transform& transform, std::vector<Vector3> waypoints, float duration, const Settings& settings)
    : Tween(duration), transform_(&transform), waypoints_(std::move(waypoints)), settings_(settings) {
    CheckedEnum(settings.kind, PathKind::CubicBezier, "path kind");
    CheckedEnum(settings.facing, PathFacing::SideScroller2D, "path facing");
    CheckedEnum(settings.space, PathSpace::Local, "path space");
    // Lets the base class end the tween once the transform is gone.
    SetTarget(&transform);
}

void PathTween::Begin() {
    Transform& transform = *transform_;
    std::vector<Vector3> points;
    points.reserve(waypoints_.size() + 1);
    points.push_back(settings_.space == PathSpace::Local ? transform.GetLocalPosition() : transform.GetPosition());
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    path_ = TweenPath(settings_.kind, points, settings_.resolution);
}

void PathTween::Apply(float eased, int loop) {
    // Looked up again because an ease function runs after the base's target check and could
    // destroy the transform, and SetTarget may have named another object.
    Transform* transform = transform_.Get();
    if (!transform) return;
    Vector3 at = path_.PointAt(eased);
    if (const int moves = Increments(loop)) at += (path_.End() - path_.Start()) * static_cast<float>(moves);
    if (settings_.space == PathSpace::Local) {
        transform->SetLocalPosition(at);
    } else {
        transform->SetPosition(at);
    }
    if (settings_.facing == PathFacing::Ignore) return;
    const Vector3 direction = path_.DirectionAt(eased);
    // DirectionAt points from the path's start toward its end, so a backwards loop has to turn it
    // round.
    Face(*transform, Backwards(loop) ? -direction : direction);
}

void PathTween::Face(Transform& transform, Vector3 direction) const {
    Quaternion rotation;
    if (settings_.facing == PathFacing::Full3D) {
        if (SqrMagnitude(direction) == 0) return;
        rotation = LookRotation(direction);
    } else {
        // Travel straight along z has no heading in the xy plane.
        if (direction.x == 0 && direction.y == 0) return;
        // Degrees about z that turn the up axis (TopDown2D) or the right axis onto the travel.
        const float angle = settings_.facing == PathFacing::TopDown2D ? std::atan2(-direction.x, direction.y)
                                                                      : std::atan2(direction.y, direction.x);
        // Travel along +x gives -90 degrees for TopDown2D and 0 for SideScroller2D.
        rotation = Euler(0, 0, angle * kRad2Deg);
    }
    if (settings_.space == PathSpace::Local) {
        transform.SetLocalRotation(rotation);
    } else {
        transform.SetRotation(rotation);
    }
}

}  // namespace engine
