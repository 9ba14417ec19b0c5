#pragma once
// Calls one Lua function on every physics step, without arguments.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class FixedUpdateExt : public engine::Behaviour {
public:
    // Waking form (see StartExt).
    static FixedUpdateExt* GetOrAdd(engine::SceneObject& object);

    lua::Function fixedUpdateFunc;

    void FixedUpdate() override;
};

}  // namespace Extends
