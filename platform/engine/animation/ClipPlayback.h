#pragma once
// One clip playing on an object: its time, the channels its curves write (found once per clip),
// and the events each step passes. Shared by the clip player and the state animator.
//
// A step of `seconds` moves the clip time forward, writes every curve and the sprite track at the
// new time, then raises the events passed in time order: those after the previous time up to and
// including the new one, time 0 included on the first step after Start. A looping clip raises its
// events on every pass (at most kMaxPassesPerStep passes per step; further ones are skipped); a
// clip that does not loop holds its last pose and stops. A channel whose object, component or
// field is missing is skipped with one console warning per Start.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimClip.h"
#include "platform/engine/core/ComponentField.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

class ClipPlayback {
public:
    static constexpr int kMaxPassesPerStep = 1000;

    // Plays `clip` from time 0; null stops.
    void Start(std::shared_ptr<AnimClip> clip);
    void Stop() { playing_ = false; }

    bool IsPlaying() const { return playing_; }
    const std::shared_ptr<AnimClip>& clip() const { return clip_; }
    // Seconds within the current pass.
    float time() const { return time_; }
    // Jumps to `seconds` of the current pass (clamped to [0, length]); the next step raises the
    // events after it.
    void SetTime(float seconds);

    // One step on `root`, the animated object; `seconds` below 0 counts as 0.
    void Advance(SceneObject& root, float seconds);

private:
    enum class Channel { Field, PositionX, PositionY, PositionZ, EulerX, EulerY, EulerZ, ScaleX, ScaleY, ScaleZ };
    struct Binding {
        const Curve* curve;
        Channel channel;
        Ref<Transform> transform;
        Ref<Component> component;
        const ComponentField* field = nullptr;
    };

    void Resolve(SceneObject& root);
    // The events passed from time_ (exclusive unless startInclusive_) to `until` (inclusive).
    void Collect(float until, std::vector<const ClipEvent*>& out) const;
    void Apply(SceneObject& root) const;

    std::shared_ptr<AnimClip> clip_;
    bool playing_ = false;
    float time_ = 0;
    bool startInclusive_ = true;  // the next window includes its start
    bool atPassEnd_ = false;      // a looping clip reached its end: the next step starts a pass
    bool resolved_ = false;
    std::vector<Binding> bindings_;
};

// Calls the event's operation on every component of `object` that registers it as callable and
// takes the event's kind of parameter or nothing (then it is called without); an event without a
// parameter passes an operation taking a value that kind's empty one ("", 0, none). A failure of one call is
// reported and the others go on; an event nobody receives logs an error naming the operation,
// the clip and the object.
void RaiseClipEvent(SceneObject& object, const AnimClip& clip, const ClipEvent& event);

}  // namespace engine
