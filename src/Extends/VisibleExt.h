#pragma once
// Tells a Lua function when the object's rendering becomes visible or invisible to the cameras.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class VisibleExt : public engine::Behaviour {
public:
    // Waking form (see StartExt).
    static VisibleExt* GetOrAdd(engine::SceneObject& object);

    lua::Function invisibleFunc;
    lua::Function visibleFunc;

    void OnBecameInvisible() override;
    void OnBecameVisible() override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
