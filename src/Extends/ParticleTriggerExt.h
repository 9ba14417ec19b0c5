#pragma once
// Passes the particle-trigger notification of the object's particle system to a Lua function,
// without arguments: a script that needs the particles asks the system itself.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class ParticleTriggerExt : public engine::Behaviour {
public:
    // Plain form.
    static ParticleTriggerExt* GetOrAdd(engine::SceneObject& object);

    lua::Function triggerFunc;

    void OnParticleTrigger() override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
