#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/tween/PathTween.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::Tween;
using Handle = std::shared_ptr<Tween>;

// Every setting hands the tween back, so scripts chain them.
Handle Self(Tween& tween) { return tween.shared_from_this(); }

Tween::EaseFunction EaseOf(Function function) {
    if (!function) return {};
    return [function](float progress) {
        const Value eased = function.Call<Value>(progress);
        if (eased.Type() != LUA_TNUMBER) throw std::runtime_error("the ease function returned no number");
        return eased.As<float>();
    };
}

std::function<void()> ActionOf(Function function) {
    if (!function) return {};
    return [function] {
        if (function.IsAlive()) function.Call();
    };
}

engine::World& WorldOf(const engine::Object& target) {
    if (const auto* object = dynamic_cast<const engine::SceneObject*>(&target)) return object->GetWorld();
    if (const auto* component = dynamic_cast<const engine::Component*>(&target)) {
        return component->GetSceneObject().GetWorld();
    }
    return engine::World::Current();
}

int KillTarget(engine::Object* target, bool complete) {
    if (!target) return 0;
    return engine::TweenRunner::Of(WorldOf(*target)).KillTarget(*target, complete);
}

std::optional<std::vector<engine::Vector3>> Waypoints(const Tween& tween) {
    if (const auto* path = dynamic_cast<const engine::PathTween*>(&tween)) return path->GetWaypoints();
    return std::nullopt;
}
}  // namespace

void RegisterTween(State& state) {
    using engine::Ease;
    using engine::LoopKind;
    using engine::PathFacing;
    using engine::PathKind;
    using engine::TweenStep;
    lua::Enum<Ease>(state, "Ease")
        .Value("Linear", Ease::Linear)
        .Value("InSine", Ease::InSine)
        .Value("OutSine", Ease::OutSine)
        .Value("InOutSine", Ease::InOutSine)
        .Value("InQuad", Ease::InQuad)
        .Value("OutQuad", Ease::OutQuad)
        .Value("InOutQuad", Ease::InOutQuad)
        .Value("InCubic", Ease::InCubic)
        .Value("OutCubic", Ease::OutCubic)
        .Value("InOutCubic", Ease::InOutCubic)
        .Value("InBack", Ease::InBack)
        .Value("OutBack", Ease::OutBack)
        .Value("InOutBack", Ease::InOutBack);
    lua::Enum<LoopKind>(state, "LoopKind")
        .Value("Restart", LoopKind::Restart)
        .Value("BackAndForth", LoopKind::BackAndForth)
        .Value("Incremental", LoopKind::Incremental);
    lua::Enum<TweenStep>(state, "TweenStep")
        .Value("Frame", TweenStep::Frame)
        .Value("LateFrame", TweenStep::LateFrame)
        .Value("FixedStep", TweenStep::FixedStep);
    lua::Enum<PathKind>(state, "PathKind")
        .Value("Linear", PathKind::Linear)
        .Value("CatmullRom", PathKind::CatmullRom)
        .Value("CubicBezier", PathKind::CubicBezier);
    lua::Enum<PathFacing>(state, "PathFacing")
        .Value("Ignore", PathFacing::Ignore)
        .Value("Full3D", PathFacing::Full3D)
        .Value("TopDown2D", PathFacing::TopDown2D)
        .Value("SideScroller2D", PathFacing::SideScroller2D);
    lua::Class<Tween>(state, "Tween")
        .Method("SetEase", [](Tween& t, Ease ease) { return Self(t.SetEase(ease)); })
        .Method("SetEase", [](Tween& t, Function ease) { return Self(t.SetEase(EaseOf(std::move(ease)))); })
        .Method("SetDelay", [](Tween& t, float seconds) { return Self(t.SetDelay(seconds)); })
        .Method("SetLoops", [](Tween& t, int count) { return Self(t.SetLoops(count)); })
        .Method("SetLoops", [](Tween& t, int count, LoopKind kind) { return Self(t.SetLoops(count, kind)); })
        .Method("OnComplete", [](Tween& t, Function callback) { return Self(t.OnComplete(ActionOf(std::move(callback)))); })
        .Method("SetSpeedBased", [](Tween& t) { return Self(t.SetSpeedBased()); })
        .Method("SetSpeedBased", [](Tween& t, bool speedBased) { return Self(t.SetSpeedBased(speedBased)); })
        .Method("SetStep", [](Tween& t, TweenStep step) { return Self(t.SetStep(step)); })
        .Method("SetStep", [](Tween& t, TweenStep step, bool ignoreTimeScale) { return Self(t.SetStep(step, ignoreTimeScale)); })
        .Method("SetTarget", [](Tween& t, engine::Object* target) { return Self(t.SetTarget(target)); })
        .Method("Pause", [](Tween& t) { return Self(t.Pause()); })
        .Method("Resume", [](Tween& t) { return Self(t.Resume()); })
        .Method("Kill", [](Tween& t) { t.Kill(); })
        .Method("Kill", [](Tween& t, bool complete) { t.Kill(complete); })
        .Property("target", [](const Tween& t) { return t.GetTarget(); })
        .Property("isActive", &Tween::IsActive)
        .Property("isPlaying", &Tween::IsPlaying)
        .Property("duration", &Tween::GetDuration)
        .Property("delay", &Tween::GetDelay)
        .Property("loops", &Tween::GetLoops)
        .Property("waypoints", &Waypoints)
        .Static("KillTarget", [](engine::Object* target) { return KillTarget(target, false); })
        .Static("KillTarget", &KillTarget);
}

}  // namespace lua::bindings
