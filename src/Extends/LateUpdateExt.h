#pragma once
// Calls one Lua function on every frame after all frame updates, without arguments.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class LateUpdateExt : public engine::Behaviour {
public:
    // Waking form (see StartExt).
    static LateUpdateExt* GetOrAdd(engine::SceneObject& object);

    lua::Function lateUpdateFunc;

    void LateUpdate() override;
};

}  // namespace Extends
