#include "src/components/motion/AnimationClip2DPlay.h"

#include "platform/engine/core/World.h"

namespace components {

void AnimationClip2DPlay::Play(int index) {
    delayTimer_ = 0;
    nowPlayAnimation = index;
    frameIndex_ = 0;
    frameTimer_ = 0;
    if (index < 0) {
        if (spriteRenderer) spriteRenderer->SetSprite(initialSprite_);
        play = false;
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (at < animations.size() && animations[at]) delayTimer_ = animations[at]->firstDelayTime;
    // Also past the end: the player then stays idle, every frame stopping at the index check.
    play = true;
}

void AnimationClip2DPlay::Awake() {
    // In this order: a stored negative index clears the sprite before it is captured.
    Play(nowPlayAnimation);
    if (spriteRenderer) initialSprite_ = spriteRenderer->GetSprite();
}

void AnimationClip2DPlay::Update() {
    if (!play) return;
    const float deltaTime = GetWorld().GetClock().deltaTime();
    if (delayTimer_ > 0) {
        // Overshoot of the delay is not carried into the frame timer.
        delayTimer_ -= deltaTime;
        return;
    }
    if (nowPlayAnimation < 0 || !spriteRenderer) return;
    const auto at = static_cast<std::size_t>(nowPlayAnimation);
    if (at >= animations.size() || !animations[at]) return;
    const AnimationClip2D& clip = *animations[at];
    frameTimer_ += deltaTime;
    if (frameTimer_ < clip.frameDelayTime) return;
    frameTimer_ -= clip.frameDelayTime;
    ++frameIndex_;
    if (frameIndex_ >= static_cast<int>(clip.frames.size())) {
        if (!clip.loop) {
            play = false;
            return;
        }
        frameIndex_ = 0;
        delayTimer_ = clip.loopDelayTime;
    }
    if (static_cast<std::size_t>(frameIndex_) < clip.frames.size()) {
        spriteRenderer->SetSprite(clip.frames[static_cast<std::size_t>(frameIndex_)]);
    }
}

}  // namespace components
