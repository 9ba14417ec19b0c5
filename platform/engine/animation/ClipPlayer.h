#pragma once
// Plays one clip at a time from its list of clips, by name, on its own object (ClipPlayback says
// how a step writes curves, the sprite and events). `playOnStart` names the clip started at
// Start; empty starts none.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimClip.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/animation/ClipPlayback.h"
#include "platform/engine/core/Behaviour.h"

namespace engine {

class ClipPlayer : public Behaviour, public Animated {
public:
    std::vector<std::shared_ptr<AnimClip>> clips;
    std::string playOnStart;
    float speed = 1;

    // Starts the clip of that name from its beginning; std::invalid_argument when the list has none.
    void Play(const std::string& name);
    void Stop() { playback_.Stop(); }
    bool IsPlaying() const { return playback_.IsPlaying(); }
    // The clip played last, or "".
    std::string GetClipName() const;
    float GetTime() const { return playback_.time(); }
    void SetTime(float seconds) { playback_.SetTime(seconds); }
    float GetSpeed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    void StepAnimation(float seconds) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    ClipPlayback playback_;
};

}  // namespace engine
