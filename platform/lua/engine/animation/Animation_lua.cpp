/*
 * Exports keyed curves and two animation behaviours to Lua. CurvePoint is a plain record of four
 * numbers, and Curve holds a list of them that scripts change through AddKey, MoveKey and
 * RemoveKey. ClipPlayer and StateAnimator name engine::Behaviour as their base, so Behaviour has
 * to be registered in the state before RegisterAnimation runs.
 */
#include <string>
#include <vector>

#include "platform/engine/animation/ClipPlayer.h"
#include "platform/engine/animation/Curve.h"
#include "platform/engine/animation/StateAnimator.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
// Lua indices of keys are 0-based, as the engine's other lists are.
std::size_t KeyIndex(int index) {
    // Without this test the cast would turn -1 into the largest size_t value. Indices from 0 up
    // pass through unchanged.
    if (index < 0) throw std::out_of_range("key index " + std::to_string(index) + " is out of range");
    return static_cast<std::size_t>(index);
}
}  // namespace

void RegisterAnimation(State& state) {
    using engine::ClipPlayer;
    using engine::Curve;
    using engine::CurvePoint;
    using engine::StateAnimator;
    // The constructors differ in their argument count: CurvePoint(1, 2) has time 1, value 2 and
    // both slopes 0.
    lua::Class<CurvePoint>(state, "CurvePoint")
        .Constructor<>()
        .Constructor([](float time, float value) { return CurvePoint{time, value, 0, 0}; })
        .Constructor([](float time, float value, float inSlope, float outSlope) {
            return CurvePoint{time, value, inSlope, outSlope};
        })
        .Variable("time", &CurvePoint::time)
        .Variable("value", &CurvePoint::value)
        .Variable("inSlope", &CurvePoint::inSlope)
        .Variable("outSlope", &CurvePoint::outSlope);
    // keys comes from a lambda whose deduced return type is a value, so a script gets no reference
    // to the curve's own member. length is converted to int.
    lua::Class<Curve>(state, "Curve")
        .Constructor<>()
        .Constructor([](std::vector<CurvePoint> keys) { return Curve(std::move(keys)); })
        .Static("Linear", &Curve::Linear)
        .Method("Evaluate", &Curve::Evaluate)
        .Method("AddKey", [](Curve& curve, const CurvePoint& key) { return curve.AddKey(key); })
        .Method("MoveKey", [](Curve& curve, int index, const CurvePoint& key) { return curve.MoveKey(KeyIndex(index), key); })
        .Method("RemoveKey", [](Curve& curve, int index) { curve.RemoveKey(KeyIndex(index)); })
        .Property("keys", [](const Curve& curve) { return curve.keys(); })
        .Property("length", [](const Curve& curve) { return static_cast<int>(curve.length()); });
    // time and speed can be set by scripts; isPlaying and clipName have getters only.
    lua::Class<ClipPlayer, engine::Behaviour>(state, "ClipPlayer")
        .Method("Play", &ClipPlayer::Play)
        .Method("Stop", &ClipPlayer::Stop)
        .Property("isPlaying", &ClipPlayer::IsPlaying)
        .Property("clipName", &ClipPlayer::GetClipName)
        .Property("time", &ClipPlayer::GetTime, &ClipPlayer::SetTime)
        .Property("speed", &ClipPlayer::GetSpeed, &ClipPlayer::SetSpeed);
    // speed is bound straight to the data member, while stateName and normalizedTime have getters
    // only.
    lua::Class<StateAnimator, engine::Behaviour>(state, "StateAnimator")
        .Method("SetFloat", &StateAnimator::SetFloat)
        .Method("GetFloat", &StateAnimator::GetFloat)
        .Method("SetInt", &StateAnimator::SetInt)
        .Method("GetInt", &StateAnimator::GetInt)
        .Method("SetBool", &StateAnimator::SetBool)
        .Method("GetBool", &StateAnimator::GetBool)
        .Method("SetTrigger", &StateAnimator::SetTrigger)
        .Method("ResetTrigger", &StateAnimator::ResetTrigger)
        .Method("PlayState", &StateAnimator::PlayState)
        .Property("stateName", &StateAnimator::GetStateName)
        .Property("normalizedTime", &StateAnimator::GetNormalizedTime)
        .Variable("speed", &StateAnimator::speed);
}

}  // namespace lua::bindings
