#pragma once
// Calls one Lua function on every frame, without arguments.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class UpdateExt final : public engine::Behaviour {
public:
    // Waking form (see StartExt).
    static UpdateExt* GetOrAdd(engine::SceneObject& object);

    lua::Function updateFunc;

    void Update() override;
    // The same as Update, straight from the frame pass.
    DirectFrameCall DirectCall(FrameHook hook) const override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
