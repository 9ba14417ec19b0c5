#pragma once
// The tweens of one world (World::Extension), stepped by its frame: frame-step tweens after
// Update, late-frame ones after LateUpdate, fixed-step ones at each fixed step, each with the
// frame's scaled delta time or, when a tween ignores the time scale, the unscaled one. A
// fixed-step tween always advances by the fixed step (fixed steps follow game time, so a time
// scale of 0 holds them whatever the tween says). Tweens step in the order they were started; one
// started during a step runs from the next. A tween whose step is changed after its first step
// moves to its new step's list at the next pass of its old one. A tween that fails is reported on the console as
// "Exception in tween of '<target>': <message>" (or "Lua error in ...") and ends; the others go on.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/core/World.h"
#include "platform/engine/tween/FloatTween.h"
#include "platform/engine/tween/PathTween.h"
#include "platform/engine/tween/Tween.h"

namespace engine {

struct TweenHooks {
    World::HookId frame = 0;
    World::HookId lateFrame = 0;
    World::HookId fixedStep = 0;
};

class TweenRunner {
public:
    explicit TweenRunner(World& world) : world_(world) {}
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner& Of(World& world) { return world.Extension<TweenRunner>(); }
    // Hooks the runner into the world's frame. Once per world: a second call adds nothing and
    // returns the same hooks. Install it before the physics and render hooks, so that what the
    // tweens move is simulated and drawn in the same step.
    static TweenHooks Install(World& world);

    // Starts a tween and returns it.
    std::shared_ptr<FloatTween> Float(FloatTween::Getter getter, FloatTween::Setter setter, float endValue,
                                      float duration, bool snapping = false);
    std::shared_ptr<PathTween> Path(Transform& transform, std::vector<Vector3> waypoints, float duration,
                                    const PathTween::Settings& settings);
    void Add(std::shared_ptr<Tween> tween);

    // Kills every running tween whose target is `target` (Tween::Kill); returns how many.
    int KillTarget(const Object& target, bool complete = false);
    // Tweens that have not ended.
    std::size_t ActiveCount() const;

    // One step of the tweens of that kind, with the world clock's delta times.
    void Step(TweenStep step);

private:
    using List = std::vector<std::shared_ptr<Tween>>;
    // Drops the ended tweens of the list and hands those now set to another step to its list.
    void Sort(TweenStep step);
    List& ListOf(TweenStep step) { return lists_[static_cast<std::size_t>(step)]; }
    // Hands the tweens started since the last pass to the lists of their steps.
    void TakeStarted();

    World& world_;
    // One list per step, so a pass touches only its own tweens; started ones wait in `started_`
    // until the next pass, so their settings decide the list.
    std::array<List, 3> lists_;
    List started_;
    TweenHooks hooks_;
    bool installed_ = false;
};

}  // namespace engine
