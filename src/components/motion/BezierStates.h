#pragma once
// The state of one progress tween of TransformLuaExtensions: the tween's float runs from 0 to 1
// through GetDelta and ApplyDelta, and ApplyDelta places `target` on the curve at that progress.
// A record holds its transforms weakly and lives as long as its tween (the tween's getter and
// setter share it). Fields in the order the records are specified.
#include <memory>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/tween/Tween.h"

namespace components {

// Offsets from the begin position: the curve (0, c1, [c2,] endValue) is added to it.
struct CubicBezierByState {
    float delta = 0;
    engine::Vector3 c1, c2, endValue;
    engine::Ref<engine::Transform> target;
    engine::Vector3 begin_position;

    float GetDelta() const { return delta; }
    void ApplyDelta(float value);
};

struct QuadBezierByState {
    float delta = 0;
    engine::Vector3 c1, endValue;
    engine::Ref<engine::Transform> target;
    engine::Vector3 begin_position;

    float GetDelta() const { return delta; }
    void ApplyDelta(float value);
};

struct LocalCubicBezierByState {
    float delta = 0;
    engine::Vector3 c1, c2, endValue;
    engine::Ref<engine::Transform> target;
    engine::Vector3 begin_localposition;

    float GetDelta() const { return delta; }
    void ApplyDelta(float value);
};

struct LocalQuadBezierByState {
    float delta = 0;
    engine::Vector3 c1, endValue;
    engine::Ref<engine::Transform> target;
    engine::Vector3 begin_localposition;

    float GetDelta() const { return delta; }
    void ApplyDelta(float value);
};

// The end point is endTran's world position at each update; once endTran is gone, the next
// update kills the record's own tween `tn` with completion and moves nothing.
struct CubicBezierToTransformState {
    float delta = 0;
    engine::Ref<engine::Transform> endTran;
    std::weak_ptr<engine::Tween> tn;
    engine::Vector3 begin_position;
    engine::Vector3 control1, control2;
    engine::Ref<engine::Transform> target;

    float GetDelta() const { return delta; }
    void ApplyDelta(float value);
};

struct QuadBezierToTransformState {
    float delta = 0;
    engine::Ref<engine::Transform> endTran;
    std::weak_ptr<engine::Tween> tn;
    engine::Vector3 begin_position;
    engine::Vector3 control;
    engine::Ref<engine::Transform> target;

    float GetDelta() const { return delta; }
    void ApplyDelta(float value);
};

// A straight line from the begin position toward endTran, not clamped: progress past 1 runs on
// beyond it.
struct MoveToTransformState {
    float delta = 0;
    engine::Ref<engine::Transform> endTran;
    std::weak_ptr<engine::Tween> tn;
    engine::Ref<engine::Transform> target;
    engine::Vector3 begin_position;

    float GetDelta() const { return delta; }
    void ApplyDelta(float value);
};

}  // namespace components
