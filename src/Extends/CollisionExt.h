#pragma once
// Passes 3D collisions of the object to Lua functions, with the collision record.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/physics/Collision.h"
#include "platform/lua/Function.h"

namespace Extends {

class CollisionExt : public engine::Behaviour {
public:
    // Plain form.
    static CollisionExt* GetOrAdd(engine::SceneObject& object);

    lua::Function enterFunc;
    lua::Function stayFunc;
    lua::Function exitFunc;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
