#pragma once
// A state behaviour that sets an animator float parameter to a random number in [0, 1] on each
// entry of its state. On an animator without that parameter the animator warns and nothing changes.
#include <string>

#include "platform/engine/animation/AnimGraph.h"

namespace components {

class RandomAnimBehaviour : public engine::StateBehaviour {
public:
    std::string randomName = "randomIndex";

    void OnStateEnter(engine::StateAnimator& animator) override;
};

}  // namespace components
