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

    // Reports name the callback as the script set it.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
