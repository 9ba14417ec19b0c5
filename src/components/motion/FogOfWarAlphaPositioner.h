#pragma once
// Keeps its object over the followed transform in world x and y, at its own world z. Without a
// transform to follow it stays where it is.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Transform.h"

namespace components {

class FogOfWarAlphaPositioner : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> dungeonCharacter;

    void Update() override;
};

}  // namespace components
