#pragma once
// Breathes its object's uniform local scale between 0 and maxScale with game time.
#include "platform/engine/core/Behaviour.h"

namespace components {

class NightAndDayMaskAnimator : public engine::Behaviour {
public:
    float maxScale = 1.0f;
    float speed = 0;  // radians per second

    void Start() override;
    void Update() override;
};

}  // namespace components
