/*
 * Drives a tween through its delay, loops and ending, and leaves the value itself to the derived
 * kind. Advance guards Run, which counts down the delay, calls StartRunning, finds the current
 * loop and has ApplyAt pass eased progress to Apply. Run and Kill both finish through End.
 * StartRunning must come before any Apply, since it fetches the start value and works out the run
 * time.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/engine/tween/CheckedEnum.h"

namespace engine {

Tween::Tween(float duration) : duration_(duration) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    ease_ = CheckedEnum(ease, Ease::InOutBack, "ease");
    // EasedAt prefers the function, so it has to go before the named ease can take effect.
    easeFunction_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
    easeFunction_ = std::move(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds;
    // Before the start this begins the wait again: a delay of 2 set after 1.5 s have passed still
    // waits 2 s.
    if (!begun_) delayLeft_ = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopKind kind) {
    loopKind_ = CheckedEnum(kind, LoopKind::Incremental, "loop kind");
    loops_ = count < 0 ? -1 : std::max(count, 1);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    speedBased_ = speedBased;
    return *this;
}

Tween& Tween::SetStep(TweenStep step, bool ignoreTimeScale) {
    step_ = CheckedEnum(step, TweenStep::FixedStep, "tween step");
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    target_ = Ref<Object>(target);
    // Tells a target that has since been destroyed from one that was never given.
    hasTarget_ = target != nullptr;
    return *this;
}

Tween& Tween::Pause() {
    paused_ = true;
    return *this;
}

Tween& Tween::Resume() {
    paused_ = false;
    return *this;
}

void Tween::Kill(bool complete) {
    if (ended_) return;
    if (stepping_) {
        killAsked_ = true;
        // Once completion is asked for, a later plain Kill in the same step does not withdraw it.
        completeAsked_ = completeAsked_ || complete;
        return;
    }
    // Completing must not reach a destroyed target.
    const bool targetGone = hasTarget_ && !target_;
    End(complete && !targetGone, complete && !targetGone);
}

void Tween::Advance(float seconds) {
    if (ended_ || paused_) return;
    try {
        Run(seconds);
    } catch (...) {
        // A failing getter, setter, ease or callback ends the tween; the runner reports it.
        stepping_ = false;
        ended_ = true;
        throw;
    }
}

void Tween::Run(float seconds) {
    if (hasTarget_ && !target_) {
        End(false, false);
        return;
    }
    if (!begun_) {
        delayLeft_ -= seconds;
        if (delayLeft_ > 0) return;
        // With 0.25 s of delay left, a step of 0.4 s gives 0.15 s to the first loop.
        seconds = -delayLeft_;
        delayLeft_ = 0;
        StartRunning();
        if (!HasWork() || !(runDuration_ > 0)) {
            End(true, false);
            return;
        }
    }
    elapsed_ += seconds;
    const int last = LastLoop();
    if (elapsed_ >= runDuration_ && loop_ < last) {
        // Three loops of 1 s with 2.5 s elapsed: whole is 2, so loop_ goes from 0 to 2 and 0.5 s
        // remains. The cap at the last loop is applied in double, before the cast, so a huge count
        // cannot overflow int.
        const double whole = std::floor(static_cast<double>(elapsed_) / runDuration_);
        const int more = static_cast<int>(std::min(whole, static_cast<double>(last - loop_)));
        loop_ += more;
        elapsed_ -= static_cast<float>(more) * runDuration_;
    }
    const bool finishing = loops_ >= 0 && loop_ == last && elapsed_ >= runDuration_;
    stepping_ = true;
    ApplyAt(loop_, finishing ? runDuration_ : elapsed_);
    stepping_ = false;
    if (killAsked_) {
        // The step may already have set the end value.
        End(completeAsked_, completeAsked_ && !finishing);
    } else if (finishing) {
        End(true, false);
    }
}

void Tween::Release() {
    easeFunction_ = nullptr;
    onComplete_ = nullptr;
    ReleaseValue();
}

float Tween::EasedAt(float progress) const { return easeFunction_ ? easeFunction_(progress) : EaseValue(ease_, progress); }

void Tween::ApplyAt(int loop, float seconds) {
    float progress = runDuration_ > 0 ? std::clamp(seconds / runDuration_, 0.0f, 1.0f) : 1.0f;
    // Reversed before easing, so the way back retraces the same curve.
    if (Backwards(loop)) progress = 1 - progress;
    Apply(EasedAt(progress), loop);
}

void Tween::ApplyEnd() {
    // Kill(true) can come during the delay, before a start value has been read.
    if (!begun_) StartRunning();
    if (!HasWork() || !(runDuration_ > 0)) return;
    ApplyAt(loops_ < 0 ? loop_ : LastLoop(), runDuration_);
}

void Tween::StartRunning() {
    begun_ = true;
    Begin();
    if (!speedBased_) {
        runDuration_ = duration_;
    } else {
        // A length of 10 at speed 4 runs for 2.5 s. Begin has to come first, as the length is
        // measured from the start.
        runDuration_ = duration_ > 0 ? Length() / duration_ : 0.0f;
    }
}

void Tween::End(bool complete, bool setEnd) {
    // Ended first: a setter or callback asking to kill it again finds it ended.
    ended_ = true;
    if (setEnd) ApplyEnd();
    if (complete && onComplete_) {
        // Moved out first, so a callback that calls OnComplete does not replace the function being
        // run.
        const auto callback = std::move(onComplete_);
        onComplete_ = nullptr;
        callback();
    }
}

int Tween::LastLoop() const { return loops_ < 0 ? INT_MAX : loops_ - 1; }

}  // namespace engine
