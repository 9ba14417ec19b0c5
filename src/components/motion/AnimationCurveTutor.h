#pragma once
// Holds one curve for scripts to read; new ones run straight from (0, 0) to (1, 1).
#include "platform/engine/animation/Curve.h"
#include "platform/engine/core/Behaviour.h"

namespace components {

class AnimationCurveTutor : public engine::Behaviour {
public:
    engine::Curve curve = engine::Curve::Linear(0, 0, 1, 1);
};

}  // namespace components
