/*
 * Places the object from absolute clock time plus a speed and phase that Start draws at random, so
 * several objects swing out of step.
 */
#include "src/components/motion/DungeonCharacterAnimator.h"

#include <cmath>

#include "platform/engine/core/Random.h"
#include "platform/engine/core/World.h"

namespace components {

void DungeonCharacterAnimator::Start() {
    phase_ = engine::Random::Range(0.0f, 3.0f);
    angularSpeed_ = engine::Random::Range(1.0f, 1.7f);
}

void DungeonCharacterAnimator::Update() {
    const float angle = static_cast<float>(GetWorld().GetClock().time()) * angularSpeed_ + phase_;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.GetPosition();
    transform.SetPosition({3 * std::cos(angle), position.y, position.z});
    // x falls while the sine of the angle is positive, the first half turn: angle 7 leaves 0.72,
    // so +0.5.
    const float facing = std::fmod(angle, 6.2831855f) < 3.1415927f ? 0.5f : -0.5f;
    transform.SetLocalScale({facing, 0.5f, 0.5f});
}

}  // namespace components
