/*
 * Keeps a world's running tweens and steps them from phase hooks. New tweens wait in started_
 * until the next Step of whichever kind, when TakeStarted hands them to the list for their
 * TweenStep. Step advances one list, and Sort then drops its ended tweens and moves those whose
 * step was changed.
 */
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
    // A second set of hooks would advance the tweens twice in each phase.
    if (runner.installed_) return runner.hooks_;
    runner.installed_ = true;
    // The hooks hold a reference to the runner, so it must outlive them.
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
    // Queued rather than placed at once, so that SetStep chained on the returned tween still
    // decides its list.
    if (tween) started_.push_back(std::move(tween));
}

void TweenRunner::TakeStarted() {
    if (started_.empty()) return;
    List started = std::move(started_);
    started_.clear();
    for (auto& tween : started) ListOf(tween->GetStep()).push_back(std::move(tween));
}

int TweenRunner::KillTarget(const Object& target, bool complete) {
    int killed = 0;
    for (List* list : {&started_, &lists_[0], &lists_[1], &lists_[2]}) {
        // Index loop: a completion callback may start tweens.
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A copy, because a callback that starts a tween can reallocate the list and leave a
            // reference into it dangling.
            const std::shared_ptr<Tween> tween = (*list)[i];
            if (!tween->IsActive() || tween->GetTarget() != &target) continue;
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::size_t TweenRunner::ActiveCount() const {
    std::size_t active = 0;
    for (const List* list : {&started_, &lists_[0], &lists_[1], &lists_[2]}) {
        // Ended tweens stay listed until a Sort, so the list sizes alone would count too many.
        active += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const auto& tween) { return tween->IsActive(); }));
    }
    return active;
}

void TweenRunner::Step(TweenStep step) {
    const Clock& clock = world_.GetClock();
    const float scaled = clock.deltaTime();
    // In a fixed step a tween gets the same time whether or not it ignores the time scale.
    const float unscaled = step == TweenStep::FixedStep ? scaled : clock.unscaledDeltaTime();
    TakeStarted();
    List& list = ListOf(step);
    // Taken after TakeStarted, so tweens started since the last step are included, while one
    // started during this pass waits in started_ for a later step.
    const std::size_t count = list.size();
    bool unsorted = false;
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed on each turn: a step may start tweens, moving the list. Nothing leaves the list
        // before the pass is over, so the tween lives through its step.
        Tween* tween = list[i].get();
        if (!tween->IsPlaying() || tween->GetStep() != step) {
            // A paused tween is skipped but keeps its place; only an ended one, or one now set to
            // another step, calls for a Sort.
            unsorted = unsorted || !tween->IsActive() || tween->GetStep() != step;
            continue;
        }
        // Caught tween by tween, so a failure ends that one and the rest of the list still runs.
        try {
            tween->Advance(tween->IgnoresTimeScale() ? unscaled : scaled);
        } catch (const std::exception& error) {
            LogFailure(Where(*tween), error);
        } catch (...) {
            LogFailure(Where(*tween), "unknown exception");
        }
        unsorted = unsorted || !tween->IsActive() || tween->GetStep() != step;
    }
    if (unsorted) Sort(step);
}

void TweenRunner::Sort(TweenStep step) {
    List& list = ListOf(step);
    List moved;
    std::erase_if(list, [&](std::shared_ptr<Tween>& tween) {
        if (!tween->IsActive()) {
            // A script may still hold the tween, so its functions are dropped here rather than
            // left to the destructor.
            tween->Release();
            return true;
        }
        if (tween->GetStep() == step) return false;
        moved.push_back(std::move(tween));
        return true;
    });
    for (auto& tween : moved) ListOf(tween->GetStep()).push_back(std::move(tween));
}

}  // namespace engine
