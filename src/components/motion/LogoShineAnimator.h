#pragma once
// Sweeps its object along world x from startX until it reaches endX, waits `delay` seconds and
// starts again, as a routine that ends with the object's deactivation.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Routine.h"

namespace components {

class LogoSpecularityAnimator : public engine::Behaviour {
public:
    float startX = 0;
    float endX = 0;
    float speed = 0;  // units per second
    float delay = 0;  // seconds

    void Start() override;

private:
    engine::Routine Sweep();
};

}  // namespace components
