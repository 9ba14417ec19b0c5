#pragma once
// Turns its object in its own space at a constant speed, degrees per second about x, y and z.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"

namespace components {

class Rotate : public engine::Behaviour {
public:
    engine::Vector3 m_RotationSpeed{0, 0, 0};

    void Update() override;
};

}  // namespace components
