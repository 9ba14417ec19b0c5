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
};

}  // namespace Extends
