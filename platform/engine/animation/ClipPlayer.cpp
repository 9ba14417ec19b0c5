/*
 * Finds a clip by name and hands it to the playback, which each step then advances by the time
 * scaled with `speed`; the object is registered with its world's AnimationSystem from OnEnable to
 * OnDisable.
 */
#include "platform/engine/animation/ClipPlayer.h"

#include <stdexcept>

namespace engine {

void ClipPlayer::Play(const std::string& name) {
    // Null entries are skipped, and of two clips with the same name the first in the list plays.
    for (const auto& clip : clips) {
        if (clip && clip->GetName() == name) {
            playback_.Start(clip);
            return;
        }
    }
    throw std::invalid_argument("ClipPlayer on '" + GetSceneObject().GetName() + "' has no clip named '" + name + "'");
}

std::string ClipPlayer::GetClipName() const { return playback_.clip() ? playback_.clip()->GetName() : std::string(); }

void ClipPlayer::StepAnimation(float seconds) {
    if (HasStarted()) playback_.Advance(GetSceneObject(), seconds * speed);
}

void ClipPlayer::OnEnable() { AnimationSystem::Of(GetSceneObject().GetWorld()).Add(*this, *this); }

void ClipPlayer::Start() {
    if (!playOnStart.empty()) Play(playOnStart);
}

void ClipPlayer::OnDisable() { AnimationSystem::Of(GetSceneObject().GetWorld()).Remove(*this); }

}  // namespace engine
