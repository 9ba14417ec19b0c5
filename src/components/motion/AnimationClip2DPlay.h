#pragma once
// Swaps a sprite renderer's sprite through the frames of one of its clips. Play(index) starts a
// clip from its beginning without showing frame 0; a negative index stops and puts back the
// sprite the renderer had when the component was created.
//
// Where the data is incomplete the frame does nothing: no clip at the index (none set, past the
// end, or a missing entry), or a looping clip without frames at the end of its pass.
#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "src/components/motion/AnimationClip2D.h"

namespace components {

class AnimationClip2DPlay : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<std::shared_ptr<AnimationClip2D>> animations;
    bool play = true;
    int nowPlayAnimation = 0;

    // An entry point for event lists (a control's click list, an animation event).
    void Play(int index);
    int GetNowPlayAnimation() const { return nowPlayAnimation; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<engine::Sprite> initialSprite_;
    int frameIndex_ = 0;
    float frameTimer_ = 0;
    float delayTimer_ = 0;
};

}  // namespace components
