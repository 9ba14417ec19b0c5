#pragma once
// Passes particle collisions of the object to a Lua function, with the other scene object.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class ParticleCollisionExt : public engine::Behaviour {
public:
    // Plain form.
    static ParticleCollisionExt* GetOrAdd(engine::SceneObject& object);

    lua::Function collisionFunc;

    void OnParticleCollision(engine::SceneObject* other) override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
