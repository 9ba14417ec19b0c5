#pragma once
// One running tween: it changes a value over time toward an end. A TweenRunner steps it; the
// kinds (FloatTween, PathTween) say what the value is. Every setting returns the tween, so calls
// chain, and may be changed while it runs.
//
// Defaults: ease OutQuad, no delay, one loop (Restart), no completion callback, the duration in
// seconds (not speed-based), stepped each frame after Update on scaled time, no target, playing.
//
// Time: the delay passes first, once (time left over goes into the first loop); then the tween
// reads where it starts from (Begin) and runs its loops. Speed-based, the duration is read as
// units per second of the kind's length, measured at that start. A tween with nothing to run
// (a duration of 0 or less, an empty path, a speed of 0 or less) completes at its first step
// without setting any value.
// Loops: a count of -1 runs endlessly. Restart starts every loop from the start value;
// BackAndForth runs every second loop backwards; Incremental moves each loop on by the change of
// one loop.
// Ends: a tween ends when its last loop is over (the end value is set, then the completion
// callback runs), when killed, or, once given a target, at the first step after that target was
// destroyed (without completion, touching nothing). Kill(true) completes it: the end value of its
// last loop (of the current one when endless) is set once and the callback runs once; a setter or
// a callback that asks to kill it again changes nothing. A kill asked for while the tween is
// setting its own value takes effect once that step is over.
// Failures: an exception from a getter, setter or ease function inside a step ends the tween
// without completion and reaches the runner, which reports it; one from the completion callback
// is reported once the tween has ended. Outside a step (Kill from a script) they reach the caller.
#include <functional>
#include <memory>

#include "platform/engine/core/Object.h"
#include "platform/engine/tween/Ease.h"

namespace engine {

enum class LoopKind { Restart, BackAndForth, Incremental };
// Where a runner steps the tween: after Update, after LateUpdate, or at each fixed step.
enum class TweenStep { Frame, LateFrame, FixedStep };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using EaseFunction = std::function<float(float)>;

    explicit Tween(float duration);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // Progress in [0, 1] to eased progress; an empty function goes back to the named ease.
    Tween& SetEase(EaseFunction ease);
    Tween& SetDelay(float seconds);
    // count -1 (any negative): endless; 0 counts as 1.
    Tween& SetLoops(int count, LoopKind kind = LoopKind::Restart);
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetStep(TweenStep step, bool ignoreTimeScale = false);
    Tween& SetTarget(Object* target);
    Tween& Pause();
    Tween& Resume();
    void Kill(bool complete = false);

    Object* GetTarget() const { return target_.Get(); }
    TweenStep GetStep() const { return step_; }
    bool IgnoresTimeScale() const { return ignoreTimeScale_; }
    float GetDuration() const { return duration_; }
    float GetDelay() const { return delay_; }
    int GetLoops() const { return loops_; }
    LoopKind GetLoopKind() const { return loopKind_; }
    bool IsSpeedBased() const { return speedBased_; }
    // Not yet ended.
    bool IsActive() const { return !ended_; }
    bool IsPlaying() const { return !ended_ && !paused_; }

    // One step of `seconds` (already scaled or not, as the runner decides). The runner calls it.
    void Advance(float seconds);
    // Lets go of the functions it holds (a script's closures), once it has ended.
    void Release();

protected:
    // Reads where the tween starts from, at its first step after the delay.
    virtual void Begin() = 0;
    // Whether there is anything to change once begun.
    virtual bool HasWork() const = 0;
    // The length the speed-based duration divides (units), known once begun.
    virtual float Length() const = 0;
    // Sets the value for eased progress `eased` within loop number `loop` (0 first).
    virtual void Apply(float eased, int loop) = 0;
    // Drops the kind's own functions (Release).
    virtual void ReleaseValue() {}

    // Whether loop number `loop` runs backwards (BackAndForth), and how many loop moves
    // Incremental adds before it.
    bool Backwards(int loop) const { return loopKind_ == LoopKind::BackAndForth && loop % 2 == 1; }
    int Increments(int loop) const { return loopKind_ == LoopKind::Incremental ? loop : 0; }

private:
    void Run(float seconds);
    float EasedAt(float progress) const;
    // Sets the value at `seconds` into loop `loop`.
    void ApplyAt(int loop, float seconds);
    void ApplyEnd();
    void StartRunning();
    void End(bool complete, bool setEnd);
    int LastLoop() const;

    Ease ease_ = Ease::OutQuad;
    EaseFunction easeFunction_;
    std::function<void()> onComplete_;
    Ref<Object> target_;
    bool hasTarget_ = false;
    float duration_;
    float runDuration_ = 0;
    float delay_ = 0;
    float delayLeft_ = 0;
    float elapsed_ = 0;  // within the current loop
    int loops_ = 1;
    int loop_ = 0;
    LoopKind loopKind_ = LoopKind::Restart;
    TweenStep step_ = TweenStep::Frame;
    bool ignoreTimeScale_ = false;
    bool speedBased_ = false;
    bool paused_ = false;
    bool begun_ = false;
    bool ended_ = false;
    bool stepping_ = false;
    bool killAsked_ = false;
    bool completeAsked_ = false;
};

}  // namespace engine
