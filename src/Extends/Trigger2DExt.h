#pragma once
// Passes 2D trigger overlaps of the object to Lua functions, with the other collider (nil when it
// is gone). The stay call skips the closed-state test, as TriggerExt's does.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class Trigger2DExt : public engine::Behaviour {
public:
    // Plain form.
    static Trigger2DExt* GetOrAdd(engine::SceneObject& object);

    lua::Function enterFunc;
    lua::Function exitFunc;
    lua::Function stayFunc;

    void OnTriggerEnter2D(engine::Component* other) override;
    void OnTriggerExit2D(engine::Component* other) override;
    void OnTriggerStay2D(engine::Component* other) override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
