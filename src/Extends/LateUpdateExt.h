#pragma once
// Calls one Lua function on every frame after all frame updates, without arguments.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class LateUpdateExt final : public engine::Behaviour {
public:
    // Waking form (see StartExt).
    static LateUpdateExt* GetOrAdd(engine::SceneObject& object);

    lua::Function lateUpdateFunc;

    void LateUpdate() override;
    // The same as LateUpdate, straight from the frame pass.
    DirectFrameCall DirectCall(FrameHook hook) const override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
