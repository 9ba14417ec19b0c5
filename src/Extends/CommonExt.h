#pragma once
// Carries the application's pause, focus and quit events to one Lua function each.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class CommonExt : public engine::Behaviour {
public:
    // Waking form (see StartExt).
    static CommonExt* GetOrAdd(engine::SceneObject& object);

    lua::Function focusFunc;  // gets true when the application has focus
    lua::Function pauseFunc;  // gets true when paused, false when resumed
    lua::Function quitFunc;

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
