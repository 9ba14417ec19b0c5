#pragma once
// Makes the binder that the Lua host binds with; the first scene carries it so that it is
// created before the LuaManager.
#include "platform/engine/core/Behaviour.h"

namespace AppFramework {

class NewLuaBinder : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace AppFramework
