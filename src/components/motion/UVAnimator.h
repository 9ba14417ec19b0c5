#pragma once
// Scrolls the main texture of its renderer's own material (never the shared one) at a constant
// speed, in texture sizes per second, wrapping with the sign of the sum kept. Without a renderer
// on the object it does nothing.
#include "platform/engine/core/Behaviour.h"

namespace components {

class UVAnimator : public engine::Behaviour {
public:
    float USpeed = 0;
    float VSpeed = 0;

protected:
    void Update() override;
};

}  // namespace components
