#pragma once
// Swings its object along world x on a circle of radius 3 seen edge-on, facing (x scale ±0.5)
// the way it moves.
#include "platform/engine/core/Behaviour.h"

namespace components {

class DungeonCharacterAnimator : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    float phase_ = 0;         // radians
    float angularSpeed_ = 0;  // radians per second
};

}  // namespace components
