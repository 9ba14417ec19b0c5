/*
 * Draws a fresh random value on state entry, so a graph reading that parameter can vary between
 * entries.
 */
#include "src/components/motion/RandomAnimBehaviour.h"

#include "platform/engine/animation/StateAnimator.h"
#include "platform/engine/core/Random.h"

namespace components {

void RandomAnimBehaviour::OnStateEnter(engine::StateAnimator& animator) {
    animator.SetFloat(randomName, engine::Random::Range(0.0f, 1.0f));
}

}  // namespace components
