#pragma once
// Calls one Lua function on every physics step, without arguments.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class FixedUpdateExt final : public engine::Behaviour {
public:
    // Waking form (see StartExt).
    static FixedUpdateExt* GetOrAdd(engine::SceneObject& object);

    lua::Function fixedUpdateFunc;

    void FixedUpdate() override;
    // The same as FixedUpdate, straight from the frame pass.
    DirectFrameCall DirectCall(FrameHook hook) const override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
