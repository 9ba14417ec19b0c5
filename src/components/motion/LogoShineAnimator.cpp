/*
 * Runs the sweep as one endless coroutine launched from Start, moving x by speed times frame time
 * and suspending between steps.
 */
#include "src/components/motion/LogoShineAnimator.h"

#include "platform/engine/core/RoutineWait.h"
#include "platform/engine/core/World.h"

namespace components {

void LogoSpecularityAnimator::Start() { StartCoroutine(Sweep(), "logo sweep"); }

engine::Routine LogoSpecularityAnimator::Sweep() {
    engine::Transform& transform = GetTransform();
    for (;;) {
        engine::Vector3 position = transform.GetPosition();
        position.x = startX;
        transform.SetPosition(position);
        // The test precedes the step, so the last step may pass endX and the object rests there
        // during the delay.
        while (transform.GetPosition().x < endX) {
            position = transform.GetPosition();
            position.x += GetWorld().GetClock().deltaTime() * speed;
            transform.SetPosition(position);
            co_await engine::WaitForNextFrame{};
        }
        co_await engine::WaitForSeconds{delay};
    }
}

}  // namespace components
