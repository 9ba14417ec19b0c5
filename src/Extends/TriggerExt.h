#pragma once
// Passes 3D trigger overlaps of the object to Lua functions, with the other collider (nil when it
// is gone). The stay call does not test whether the handle's state is still open: a live handle
// of a closed state fails there with the binding layer's error, which the engine reports.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class TriggerExt : public engine::Behaviour {
public:
    // Plain form.
    static TriggerExt* GetOrAdd(engine::SceneObject& object);

    lua::Function enterFunc;
    lua::Function exitFunc;
    lua::Function stayFunc;

    void OnTriggerEnter(engine::Component* other) override;
    void OnTriggerExit(engine::Component* other) override;
    void OnTriggerStay(engine::Component* other) override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
