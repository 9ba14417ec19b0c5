#include "platform/engine/tween/TweenRunner.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/engine/core/FailureReport.h"

namespace engine {

namespace {
std::string Where(const Tween& tween) {
    const Object* target = tween.GetTarget();
    return target ? "tween of '" + target->GetName() + "'" : std::string("tween");
}
}  // namespace

TweenHooks TweenRunner::Install(World& world) {
    TweenRunner& runner = Of(world);
    if (runner.installed_) return runner.hooks_;
    runner.installed_ = true;
    runner.hooks_.frame = world.AddPhaseHook(FramePhase::Update, "tweens", [&runner] { runner.Step(TweenStep::Frame); });
    runner.hooks_.lateFrame =
        world.AddPhaseHook(FramePhase::Render, "late tweens", [&runner] { runner.Step(TweenStep::LateFrame); });
    runner.hooks_.fixedStep =
        world.AddPhaseHook(FramePhase::FixedStep, "fixed-step tweens", [&runner] { runner.Step(TweenStep::FixedStep); });
    return runner.hooks_;
}

std::shared_ptr<FloatTween> TweenRunner::Float(FloatTween::Getter getter, FloatTween::Setter setter, float endValue,
                                               float duration, bool snapping) {
    auto tween = std::make_shared<FloatTween>(std::move(getter), std::move(setter), endValue, duration, snapping);
    Add(tween);
    return tween;
}

std::shared_ptr<PathTween> TweenRunner::Path(Transform& transform, std::vector<Vector3> waypoints, float duration,
                                             const PathTween::Settings& settings) {
    auto tween = std::make_shared<PathTween>(transform, std::move(waypoints), duration, settings);
    Add(tween);
    return tween;
}

void TweenRunner::Add(std::shared_ptr<Tween> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

int TweenRunner::KillTarget(const Object& target, bool complete) {
    int killed = 0;
    // Index loop: a completion callback may start tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const std::shared_ptr<Tween> tween = tweens_[i];
        if (!tween->IsActive() || tween->GetTarget() != &target) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->IsActive(); }));
}

void TweenRunner::Step(TweenStep step) {
    const Clock& clock = world_.GetClock();
    const float scaled = clock.deltaTime();
    const float unscaled = step == TweenStep::FixedStep ? scaled : clock.unscaledDeltaTime();
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: the step may start tweens, moving the list.
        const std::shared_ptr<Tween> tween = tweens_[i];
        if (tween->GetStep() != step || !tween->IsPlaying()) continue;
        try {
            tween->Advance(tween->IgnoresTimeScale() ? unscaled : scaled);
        } catch (const std::exception& error) {
            LogFailure(Where(*tween), error);
        } catch (...) {
            LogFailure(Where(*tween), "unknown exception");
        }
    }
    Compact();
}

void TweenRunner::Compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) {
        if (tween->IsActive()) return false;
        tween->Release();
        return true;
    });
}

}  // namespace engine
