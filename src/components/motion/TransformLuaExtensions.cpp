/*
 * Provides the transform helpers scripts call: curve tweens, pose copying, per-component access
 * and Bezier sampling. Curves run in two ways. DoBezier and DoLocalBezier sample the curve up
 * front and hand the points to a path tween. The others fill a state record and let a float tween
 * push progress into its ApplyDelta, which evaluates the curve anew on each update. The By and To
 * forms work with offsets from the starting position, while the ToTransform forms read the end
 * transform's position live.
 */
#include "src/components/motion/TransformLuaExtensions.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/tween/TweenRunner.h"
#include "src/components/motion/BezierStates.h"

namespace components {

namespace {
using engine::PathSpace;
using engine::PathTween;
using engine::Transform;
using engine::TweenRunner;
using engine::Vector3;
using Tween = TransformLuaExtensions::Tween;

// Turns a null pointer into an exception naming the called method and the missing role. Callers
// use it before building any state, so a failed call leaves nothing half started.
Transform& Required(Transform* transform, const char* member, const char* which) {
    if (!transform) throw std::invalid_argument(std::string(member) + ": the " + which + " transform is missing");
    return *transform;
}

// The runner comes from the moving object's own world, so the tween belongs to the same world as
// its target.
TweenRunner& RunnerOf(const Transform& transform) { return TweenRunner::Of(transform.GetSceneObject().GetWorld()); }

// Shared end of the four waypoint overloads, which differ in how they sample the curve and in the
// space the points are read in.
Tween StartPath(Transform& transform, std::vector<Vector3> waypoints, float duration, engine::PathKind kind,
                engine::PathFacing facing, PathSpace space) {
    PathTween::Settings settings;
    settings.kind = kind;
    settings.facing = facing;
    settings.space = space;
    settings.resolution = 10;
    return RunnerOf(transform).Path(transform, std::move(waypoints), duration, settings);
}

// The float tween from 0 to 1 that drives a state record, its target the moving transform.
template <class State>
Tween StartProgress(Transform& moving, std::shared_ptr<State> state, float duration) {
    // Both lambdas hold the record by shared pointer, so it lives as long as the tween keeps them;
    // the caller may let go of its own pointer at once. The record must be complete before this
    // call, as the tween reads and writes it from here on.
    Tween tween = RunnerOf(moving).Float([state] { return state->GetDelta(); },
                                         [state](float value) { state->ApplyDelta(value); }, 1.0f, duration, false);
    tween->SetTarget(&moving);
    // Resolved at compile time: only a record type with a tn member gets the tween stored.
    // EndOrKill reaches the tween through it, and has to lock it first, so the record does not own
    // the tween that owns the record.
    if constexpr (requires { state->tn; }) state->tn = tween;
    return tween;
}

// Fills what the world and local By records have in common. The start position is left to the
// caller, because world records store begin_position and local ones begin_localposition.
template <class State>
std::shared_ptr<State> ByState(Transform& moving, Vector3 endValue, Vector3 c1) {
    auto state = std::make_shared<State>();
    state->c1 = c1;
    state->endValue = endValue;
    state->target = &moving;
    return state;
}

// The start is captured once here, whereas endTran is kept as a reference to be read on each
// update. A null endTran is not rejected; EndOrKill deals with it when progress is applied.
template <class State>
std::shared_ptr<State> ToTransformState(Transform& moving, Transform* endTran) {
    auto state = std::make_shared<State>();
    state->endTran = endTran;
    state->target = &moving;
    state->begin_position = moving.GetPosition();
    return state;
}
}  // namespace

// --- waypoint path tweens ---

Tween TransformLuaExtensions::DoBezier(Transform& transform, Vector3 start, Vector3 end, Vector3 control, int segments,
                                       float duration, PathKind pathType, PathFacing pathMode, int) {
    // The arguments are reordered here: callers give start, end, control, while GetBezierPoints
    // wants them in curve order. The last int parameter is unnamed and has no effect. The
    // waypoints begin one step after start, since sampling leaves out t = 0.
    return StartPath(transform, GetBezierPoints(start, control, end, segments), duration, pathType, pathMode,
                     PathSpace::World);
}

Tween TransformLuaExtensions::DoBezier(Transform& transform, Vector3 start, Vector3 end, Vector3 control1,
                                       Vector3 control2, int segments, float duration, PathKind pathType,
                                       PathFacing pathMode, int) {
    // Curve order again, with both control points placed between start and end.
    return StartPath(transform, GetBezierPoints(start, control1, control2, end, segments), duration, pathType, pathMode,
                     PathSpace::World);
}

Tween TransformLuaExtensions::DoLocalBezier(Transform& transform, Vector3 start, Vector3 end, Vector3 control,
                                            int segments, float duration, PathKind pathType, PathFacing pathMode, int) {
    // The same sampling as the world version; only the space differs, so the points must be given
    // relative to the transform's parent.
    return StartPath(transform, GetBezierPoints(start, control, end, segments), duration, pathType, pathMode,
                     PathSpace::Local);
}

Tween TransformLuaExtensions::DoLocalBezier(Transform& transform, Vector3 start, Vector3 end, Vector3 control1,
                                            Vector3 control2, int segments, float duration, PathKind pathType,
                                            PathFacing pathMode, int) {
    // The cubic counterpart in local space: four curve points, the same sampling and the same
    // ignored last argument.
    return StartPath(transform, GetBezierPoints(start, control1, control2, end, segments), duration, pathType, pathMode,
                     PathSpace::Local);
}

// --- progress tweens ---

Tween TransformLuaExtensions::DoBezierBy(Transform* transform, Vector3 endValue, Vector3 c1, float duration) {
    // endValue and c1 are offsets from where the object stands at this moment, not world points.
    // The start is fixed now, so later moves by other code do not shift the curve.
    Transform& moving = Required(transform, "DoBezierBy", "moving");
    auto state = ByState<QuadBezierByState>(moving, endValue, c1);
    state->begin_position = moving.GetPosition();
    return StartProgress(moving, state, duration);
}

Tween TransformLuaExtensions::DoBezierBy(Transform* transform, Vector3 endValue, Vector3 c1, Vector3 c2,
                                         float duration) {
    Transform& moving = Required(transform, "DoBezierBy", "moving");
    auto state = ByState<CubicBezierByState>(moving, endValue, c1);
    // The second control point is the only addition to the quadratic form, and it too is an offset
    // from the start.
    state->c2 = c2;
    state->begin_position = moving.GetPosition();
    return StartProgress(moving, state, duration);
}

Tween TransformLuaExtensions::DoBezierTo(Transform* transform, Vector3 end, Vector3 c1, float duration) {
    // Checked here as well as in DoBezierBy, so that the error names the method the script called
    // and the position can be read.
    const Vector3 at = Required(transform, "DoBezierTo", "moving").GetPosition();
    // Absolute points become offsets, which DoBezierBy adds back to the same start: from x 1 to x
    // 5 it passes 4, and the curve ends at 1 + 4 = 5.
    return DoBezierBy(transform, end - at, c1 - at, duration);
}

Tween TransformLuaExtensions::DoBezierTo(Transform* transform, Vector3 end, Vector3 c1, Vector3 c2, float duration) {
    const Vector3 at = Required(transform, "DoBezierTo", "moving").GetPosition();
    // Both control points need the same subtraction as the end, or the curve would bend towards
    // shifted points.
    return DoBezierBy(transform, end - at, c1 - at, c2 - at, duration);
}

Tween TransformLuaExtensions::DoLocalBezierBy(Transform* transform, Vector3 endValue, Vector3 c1, float duration) {
    Transform& moving = Required(transform, "DoLocalBezierBy", "moving");
    auto state = ByState<LocalQuadBezierByState>(moving, endValue, c1);
    // The start is taken in local space to match LocalQuadBezierByState, which writes the local
    // position; the object therefore keeps following its parent during the tween.
    state->begin_localposition = moving.GetLocalPosition();
    return StartProgress(moving, state, duration);
}

Tween TransformLuaExtensions::DoLocalBezierBy(Transform* transform, Vector3 endValue, Vector3 c1, Vector3 c2,
                                              float duration) {
    Transform& moving = Required(transform, "DoLocalBezierBy", "moving");
    auto state = ByState<LocalCubicBezierByState>(moving, endValue, c1);
    state->c2 = c2;
    // As in the quadratic form, start and offsets must all be in the parent's space.
    state->begin_localposition = moving.GetLocalPosition();
    return StartProgress(moving, state, duration);
}

Tween TransformLuaExtensions::DoLocalBezierTo(Transform* transform, Vector3 end, Vector3 c1, float duration) {
    // Reads the local position, because the subtraction is only valid when end and c1 are in the
    // same space as the start.
    const Vector3 at = Required(transform, "DoLocalBezierTo", "moving").GetLocalPosition();
    return DoLocalBezierBy(transform, end - at, c1 - at, duration);
}

Tween TransformLuaExtensions::DoLocalBezierTo(Transform* transform, Vector3 end, Vector3 c1, Vector3 c2,
                                              float duration) {
    const Vector3 at = Required(transform, "DoLocalBezierTo", "moving").GetLocalPosition();
    // Start, end and both controls are all parent-relative here, so the offsets can go straight to
    // the local By form.
    return DoLocalBezierBy(transform, end - at, c1 - at, c2 - at, duration);
}

Tween TransformLuaExtensions::DoBezierToTransform(Transform* transform, Transform* endTran, Vector3 control,
                                                  float duration) {
    Transform& moving = Required(transform, "DoBezierToTransform", "moving");
    auto state = ToTransformState<QuadBezierToTransformState>(moving, endTran);
    // The control point is an absolute world position, unlike the offsets of the By forms, and
    // stays put even when the end transform moves.
    state->control = control;
    return StartProgress(moving, state, duration);
}

Tween TransformLuaExtensions::DoBezierToTransform(Transform* transform, Transform* endTran, Vector3 control1,
                                                  Vector3 control2, float duration) {
    Transform& moving = Required(transform, "DoBezierToTransform", "moving");
    auto state = ToTransformState<CubicBezierToTransformState>(moving, endTran);
    // Both controls are absolute world points, used as given in each evaluation.
    state->control1 = control1;
    state->control2 = control2;
    return StartProgress(moving, state, duration);
}

Tween TransformLuaExtensions::DoMoveToTransform(Transform* transform, Transform* endTran, float duration) {
    Transform& moving = Required(transform, "DoMoveToTransform", "moving");
    // Needs no control point: the record interpolates in a straight line between the captured
    // start and the live end position.
    return StartProgress(moving, ToTransformState<MoveToTransformState>(moving, endTran), duration);
}

// --- placement ---

void TransformLuaExtensions::keepTheSameTransform(Transform* self, Transform* reference, Transform* parent) {
    // Both transforms are checked before the first change, so a missing one leaves the hierarchy
    // untouched.
    const Transform& from = Required(reference, "keepTheSameTransform", "reference");
    Transform& moved = Required(self, "keepTheSameTransform", "called-on");
    // Local values describe the same pose only under the same parent, so self joins the
    // reference's parent before they are copied. The move to the requested parent must come last,
    // since the copied values are not relative to it.
    moved.SetParent(from.GetParent(), false);
    moved.SetLocalPosition(from.GetLocalPosition());
    moved.SetLocalScale(from.GetLocalScale());
    moved.SetLocalRotation(from.GetLocalRotation());
    moved.SetParent(parent, true);
}

float TransformLuaExtensions::getPositionX(const Transform& t) { return t.GetPosition().x; }
float TransformLuaExtensions::getPositionY(const Transform& t) { return t.GetPosition().y; }
float TransformLuaExtensions::getPositionZ(const Transform& t) { return t.GetPosition().z; }
float TransformLuaExtensions::getLocalPositionX(const Transform& t) { return t.GetLocalPosition().x; }
float TransformLuaExtensions::getLocalPositionY(const Transform& t) { return t.GetLocalPosition().y; }
float TransformLuaExtensions::getLocalPositionZ(const Transform& t) { return t.GetLocalPosition().z; }
// Replaces all three world coordinates; to change one axis, pass the current values of the other
// two.
void TransformLuaExtensions::setPosition(Transform& t, float x, float y, float z) { t.SetPosition({x, y, z}); }
void TransformLuaExtensions::setLocalPosition(Transform& t, float x, float y, float z) { t.SetLocalPosition({x, y, z}); }

float TransformLuaExtensions::getRotationEulerAnglesX(const Transform& t) { return t.GetEulerAngles().x; }
float TransformLuaExtensions::getRotationEulerAnglesY(const Transform& t) { return t.GetEulerAngles().y; }
float TransformLuaExtensions::getRotationEulerAnglesZ(const Transform& t) { return t.GetEulerAngles().z; }
// Sets the three angles together as one rotation, so a single angle cannot be changed without
// supplying the others.
void TransformLuaExtensions::setRotationEulerAngles(Transform& t, float x, float y, float z) { t.SetEulerAngles({x, y, z}); }
float TransformLuaExtensions::getLocalRotationEulerAnglesX(const Transform& t) { return t.GetLocalEulerAngles().x; }
float TransformLuaExtensions::getLocalRotationEulerAnglesY(const Transform& t) { return t.GetLocalEulerAngles().y; }
float TransformLuaExtensions::getLocalRotationEulerAnglesZ(const Transform& t) { return t.GetLocalEulerAngles().z; }
void TransformLuaExtensions::setLocalRotationEulerAngles(Transform& t, float x, float y, float z) {
    t.SetLocalEulerAngles({x, y, z});
}

Vector3 TransformLuaExtensions::TransformPointLua(const Transform& t, float x, float y, float z) {
    return t.TransformPoint({x, y, z});
}
Vector3 TransformLuaExtensions::TransformVectorLua(const Transform& t, float x, float y, float z) {
    return t.TransformVector({x, y, z});
}
Vector3 TransformLuaExtensions::TransformDirectionLua(const Transform& t, float x, float y, float z) {
    return t.TransformDirection({x, y, z});
}
Vector3 TransformLuaExtensions::InverseTransformPointLua(const Transform& t, float x, float y, float z) {
    return t.InverseTransformPoint({x, y, z});
}
Vector3 TransformLuaExtensions::InverseTransformVectorLua(const Transform& t, float x, float y, float z) {
    return t.InverseTransformVector({x, y, z});
}
Vector3 TransformLuaExtensions::InverseTransformDirectionLua(const Transform& t, float x, float y, float z) {
    return t.InverseTransformDirection({x, y, z});
}

// --- curves ---

namespace {
// Evaluates the curve at i / segments for i from 1 to segments: with 4 segments, at 0.25, 0.5,
// 0.75 and 1. The start is left out and the end is included exactly. Zero segments give an empty
// list, and the loop never divides by zero.
template <class Point>
std::vector<Vector3> Sampled(int segments, Point point) {
    // A negative count has to be stopped before the cast below, which would turn it into a huge
    // unsigned size.
    if (segments < 0) {
        throw std::invalid_argument("GetBezierPoints: the segment count must not be negative, got " +
                                    std::to_string(segments));
    }
    std::vector<Vector3> points(static_cast<std::size_t>(segments));
    for (int i = 1; i <= segments; ++i) {
        points[static_cast<std::size_t>(i - 1)] = point(static_cast<float>(i) / static_cast<float>(segments));
    }
    return points;
}

// Cubes in double and rounds once to float, so the last bit can differ from v * v * v in float.
float Cube(float v) { return static_cast<float>(std::pow(static_cast<double>(v), 3.0)); }
}  // namespace

std::vector<Vector3> TransformLuaExtensions::GetBezierPoints(Vector3 p0, Vector3 p1, Vector3 p2, int segments) {
    // Capturing by reference is fine because Sampled calls the lambda only before it returns.
    return Sampled(segments, [&](float t) { return CalculateBezierPoint(t, p0, p1, p2); });
}

std::vector<Vector3> TransformLuaExtensions::GetBezierPoints(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3,
                                                             int segments) {
    return Sampled(segments, [&](float t) { return CalculateBezierPoint(t, p0, p1, p2, p3); });
}

// Weighs the points by u², 2ut and t², which sum to 1. At t = 0.5 the weights are 0.25, 0.5 and
// 0.25, so values 0, 10 and 4 give 5 + 1 = 6. t is not clamped, so values outside 0 to 1 extend
// the curve past its ends.
Vector3 TransformLuaExtensions::CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = 1 - t;
    const float uu = u * u;
    const float tt = t * t;
    Vector3 p = uu * p0;
    p += 2 * u * t * p1;
    p += tt * p2;
    return p;
}

Vector3 TransformLuaExtensions::CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    // The axes are independent, so the cubic is evaluated as three scalar curves sharing one t.
    return {CalculateBezierValue(p0.x, p1.x, p2.x, p3.x, t), CalculateBezierValue(p0.y, p1.y, p2.y, p3.y, t),
            CalculateBezierValue(p0.z, p1.z, p2.z, p3.z, t)};
}

// The weights are u³, 3tu², 3t²u and t³. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, so 0,
// 0, 8 and 8 give 3 + 1 = 4.
float TransformLuaExtensions::CalculateBezierValue(float p0, float p1, float p2, float p3, float t) {
    const float u = 1 - t;
    const float uu = u * u;
    const float tt = t * t;
    float p = Cube(u) * p0;
    p += 3 * t * uu * p1;
    p += 3 * tt * u * p2;
    p += Cube(t) * p3;
    return p;
}

// --- the records' updates ---

void QuadBezierByState::ApplyDelta(float value) {
    // Progress is recorded even when the target is gone, so the tween's value keeps advancing
    // while the move is skipped.
    delta = value;
    if (Transform* moving = target.Get()) {
        // The curve runs from zero to endValue and is added to the fixed start, so each update
        // sets an absolute position and no error builds up. Any move made by other code in between
        // is overwritten.
        moving->SetPosition(begin_position +
                            TransformLuaExtensions::CalculateBezierPoint(delta, engine::kVector3Zero, c1, endValue));
    }
}

// Same scheme as the quadratic record, with c1 and c2 both measured from the start.
void CubicBezierByState::ApplyDelta(float value) {
    delta = value;
    if (Transform* moving = target.Get()) {
        moving->SetPosition(begin_position + TransformLuaExtensions::CalculateBezierPoint(delta, engine::kVector3Zero,
                                                                                          c1, c2, endValue));
    }
}

// Writes the local position, so a moving parent carries the whole curve along with it.
void LocalQuadBezierByState::ApplyDelta(float value) {
    delta = value;
    if (Transform* moving = target.Get()) {
        moving->SetLocalPosition(begin_localposition + TransformLuaExtensions::CalculateBezierPoint(
                                                           delta, engine::kVector3Zero, c1, endValue));
    }
}

// Start, controls and end are all in the parent's space, and the sum is written back in that
// space.
void LocalCubicBezierByState::ApplyDelta(float value) {
    delta = value;
    if (Transform* moving = target.Get()) {
        moving->SetLocalPosition(begin_localposition + TransformLuaExtensions::CalculateBezierPoint(
                                                           delta, engine::kVector3Zero, c1, c2, endValue));
    }
}

namespace {
// The end transform's position, or none after asking the record's tween to complete.
template <class State>
const Transform* EndOrKill(State& state) {
    // The end transform is looked up afresh on each update, because it may be destroyed while the
    // tween is running.
    const Transform* end = state.endTran.Get();
    if (!end) {
        // The lock can come back empty when the tween no longer exists; then there is nothing to
        // stop and the caller just skips its move.
        if (auto tween = state.tn.lock()) tween->Kill(true);
    }
    return end;
}
}  // namespace

// The end position is read on each update, so the curve reshapes itself to meet a moving target
// while its start and control stay fixed. At progress 1 the object is exactly where the end is at
// that moment.
void QuadBezierToTransformState::ApplyDelta(float value) {
    delta = value;
    const Transform* end = EndOrKill(*this);
    Transform* moving = target.Get();
    if (!end || !moving) return;
    moving->SetPosition(TransformLuaExtensions::CalculateBezierPoint(delta, begin_position, control, end->GetPosition()));
}

void CubicBezierToTransformState::ApplyDelta(float value) {
    delta = value;
    // Asked before the target is tested, so a missing end stops the tween whether or not the
    // moving object still exists.
    const Transform* end = EndOrKill(*this);
    Transform* moving = target.Get();
    if (!end || !moving) return;
    moving->SetPosition(
        TransformLuaExtensions::CalculateBezierPoint(delta, begin_position, control1, control2, end->GetPosition()));
}

void MoveToTransformState::ApplyDelta(float value) {
    delta = value;
    const Transform* end = EndOrKill(*this);
    Transform* moving = target.Get();
    if (!end || !moving) return;
    const Vector3 e = end->GetPosition();
    moving->SetPosition({begin_position.x + delta * (e.x - begin_position.x),
                         begin_position.y + delta * (e.y - begin_position.y),
                         begin_position.z + delta * (e.z - begin_position.z)});
}

}  // namespace components
