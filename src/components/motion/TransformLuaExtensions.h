#pragma once
// Members scripts call with method syntax on a transform: motion along quadratic and cubic
// Bezier curves on the world's tween runner, straight motion toward another transform,
// single-number position and Euler-angle accessors, three-number setters and conversions, and
// keepTheSameTransform. Every motion call returns the tween, for the script's own settings.
//
// Kinds of motion:
//   DoBezier / DoLocalBezier   the curve sampled once into waypoints for a path tween (resolution
//                              10, no debug colour) that leaves from wherever the transform is
//                              when it begins; `start` only shapes the curve;
//   DoBezierBy / DoLocalBezierBy   a progress tween from 0 to 1: every update writes the begin
//                              position plus the curve's offset at that progress, so moving the
//                              transform meanwhile has no lasting effect;
//   DoBezierTo / DoLocalBezierTo   the By forms with the points made relative to where the
//                              transform is now;
//   DoBezierToTransform / DoMoveToTransform   progress tweens whose end point is endTran's world
//                              position at each update (see BezierStates.h).
// The progress tweens' target is the moving transform, so killing a transform's tweens reaches
// them.
#include <memory>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/tween/PathTween.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace components {

class TransformLuaExtensions {
public:
    using Tween = std::shared_ptr<engine::Tween>;
    using Transform = engine::Transform;
    using Vector3 = engine::Vector3;
    using PathKind = engine::PathKind;
    using PathFacing = engine::PathFacing;

    // Waypoint path tweens; `spare` picks the overload and is ignored. In the cubic form the
    // arguments come as start, end, control1, control2.
    static Tween DoBezier(Transform& transform, Vector3 start, Vector3 end, Vector3 control, int segments,
                          float duration, PathKind pathType, PathFacing pathMode, int spare);
    static Tween DoBezier(Transform& transform, Vector3 start, Vector3 end, Vector3 control1, Vector3 control2,
                          int segments, float duration, PathKind pathType, PathFacing pathMode, int spare);
    static Tween DoLocalBezier(Transform& transform, Vector3 start, Vector3 end, Vector3 control, int segments,
                               float duration, PathKind pathType, PathFacing pathMode, int spare);
    static Tween DoLocalBezier(Transform& transform, Vector3 start, Vector3 end, Vector3 control1, Vector3 control2,
                               int segments, float duration, PathKind pathType, PathFacing pathMode, int spare);

    // Progress tweens. A missing transform fails before any tween is made.
    static Tween DoBezierBy(Transform* transform, Vector3 endValue, Vector3 c1, float duration);
    static Tween DoBezierBy(Transform* transform, Vector3 endValue, Vector3 c1, Vector3 c2, float duration);
    static Tween DoBezierTo(Transform* transform, Vector3 end, Vector3 c1, float duration);
    static Tween DoBezierTo(Transform* transform, Vector3 end, Vector3 c1, Vector3 c2, float duration);
    static Tween DoLocalBezierBy(Transform* transform, Vector3 endValue, Vector3 c1, float duration);
    static Tween DoLocalBezierBy(Transform* transform, Vector3 endValue, Vector3 c1, Vector3 c2, float duration);
    static Tween DoLocalBezierTo(Transform* transform, Vector3 end, Vector3 c1, float duration);
    static Tween DoLocalBezierTo(Transform* transform, Vector3 end, Vector3 c1, Vector3 c2, float duration);
    // endTran may be missing: the first update then kills the tween with completion.
    static Tween DoBezierToTransform(Transform* transform, Transform* endTran, Vector3 control, float duration);
    static Tween DoBezierToTransform(Transform* transform, Transform* endTran, Vector3 control1, Vector3 control2,
                                     float duration);
    static Tween DoMoveToTransform(Transform* transform, Transform* endTran, float duration);

    // Places `self` exactly where `reference` is (same world placement), then under `parent`
    // (none: at the root). Checks the reference, then self, before changing anything.
    static void keepTheSameTransform(Transform* self, Transform* reference, Transform* parent = nullptr);

    static float getPositionX(const Transform& transform);
    static float getPositionY(const Transform& transform);
    static float getPositionZ(const Transform& transform);
    static float getLocalPositionX(const Transform& transform);
    static float getLocalPositionY(const Transform& transform);
    static float getLocalPositionZ(const Transform& transform);
    static void setPosition(Transform& transform, float x, float y, float z);
    static void setLocalPosition(Transform& transform, float x, float y, float z);
    // Degrees, read back in [0, 360).
    static float getRotationEulerAnglesX(const Transform& transform);
    static float getRotationEulerAnglesY(const Transform& transform);
    static float getRotationEulerAnglesZ(const Transform& transform);
    static void setRotationEulerAngles(Transform& transform, float x, float y, float z);
    static float getLocalRotationEulerAnglesX(const Transform& transform);
    static float getLocalRotationEulerAnglesY(const Transform& transform);
    static float getLocalRotationEulerAnglesZ(const Transform& transform);
    static void setLocalRotationEulerAngles(Transform& transform, float x, float y, float z);
    static Vector3 TransformPointLua(const Transform& transform, float x, float y, float z);
    static Vector3 TransformVectorLua(const Transform& transform, float x, float y, float z);
    static Vector3 TransformDirectionLua(const Transform& transform, float x, float y, float z);
    static Vector3 InverseTransformPointLua(const Transform& transform, float x, float y, float z);
    static Vector3 InverseTransformVectorLua(const Transform& transform, float x, float y, float z);
    static Vector3 InverseTransformDirectionLua(const Transform& transform, float x, float y, float z);

    // The curve sampled at t = i / segments for i = 1..segments: the start point is left out and
    // the last element is the end point. std::invalid_argument for a negative count.
    static std::vector<Vector3> GetBezierPoints(Vector3 p0, Vector3 p1, Vector3 p2, int segments);
    static std::vector<Vector3> GetBezierPoints(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int segments);
    // In 32-bit floats, t not clamped, u = 1 - t: (u²p0 + 2ut·p1) + t²p2, and
    // ((u³p0 + 3tu²·p1) + 3t²u·p2) + t³p3 with u³ and t³ as powers of exponent 3.
    static Vector3 CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2);
    static Vector3 CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    static float CalculateBezierValue(float p0, float p1, float p2, float p3, float t);

private:
    TransformLuaExtensions() = delete;
};

}  // namespace components
