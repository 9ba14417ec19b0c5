#pragma once
// Calls one Lua function on every frame, without arguments.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class UpdateExt : public engine::Behaviour {
public:
    // Waking form (see StartExt).
    static UpdateExt* GetOrAdd(engine::SceneObject& object);

    lua::Function updateFunc;

    void Update() override;
};

}  // namespace Extends
