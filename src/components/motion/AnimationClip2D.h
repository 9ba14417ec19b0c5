#pragma once
// One flip-book clip for AnimationClip2DPlay, a data asset ("AnimationClip2D").
#include <memory>
#include <vector>

#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/Sprite.h"

namespace components {

class AnimationClip2D : public engine::DataAsset {
public:
    float firstDelayTime = 0;
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    float frameDelayTime = 0.1f;
    bool loop = true;
    float loopDelayTime = 1.0f;
};

}  // namespace components
