/*
 * Derives the scale from absolute clock time, with Start hiding the object until the first update.
 */
#include "src/components/motion/NightAndDayMaskAnimator.h"

#include <cmath>

#include "platform/engine/core/World.h"

namespace components {

void NightAndDayMaskAnimator::Start() { GetTransform().SetLocalScale({0, 0, 0}); }

void NightAndDayMaskAnimator::Update() {
    const auto gameTime = static_cast<float>(GetWorld().GetClock().time());
    // The quarter-turn shift puts the sine at -1 at time 0, so the scale starts from 0.
    const float s = maxScale * (std::sin(gameTime * speed - 1.5707964f) + 1) * 0.5f;
    GetTransform().SetLocalScale({s, s, s});
}

}  // namespace components
