#pragma once
// Passes 2D collisions of the object to Lua functions, with the collision record.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/physics/Collision2D.h"
#include "platform/lua/Function.h"

namespace Extends {

class Collision2DExt : public engine::Behaviour {
public:
    // Plain form.
    static Collision2DExt* GetOrAdd(engine::SceneObject& object);

    lua::Function enterFunc;
    lua::Function stayFunc;
    lua::Function exitFunc;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
