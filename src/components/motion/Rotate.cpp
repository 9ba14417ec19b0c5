/*
 * Scales the turn by frame time, so the angular speed doesn't depend on frame rate.
 */
#include "src/components/motion/Rotate.h"

#include "platform/engine/core/World.h"

namespace components {

void Rotate::Update() {
    const float deltaTime = GetWorld().GetClock().deltaTime();
    GetTransform().Rotate(m_RotationSpeed * deltaTime);
}

}  // namespace components
