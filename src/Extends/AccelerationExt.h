#pragma once
// Calls one Lua function on every frame with the device's acceleration, as one vector.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class AccelerationExt : public engine::Behaviour {
public:
    // Plain form.
    static AccelerationExt* GetOrAdd(engine::SceneObject& object);

    lua::Function accelerationFunc;

    void Update() override;
};

}  // namespace Extends
