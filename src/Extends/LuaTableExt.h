#pragma once
// One Lua table hung on a scene object, so a script finds it again from the object.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Table.h"

namespace Extends {

class LuaTableExt : public engine::Behaviour {
public:
    // Plain form.
    static LuaTableExt* GetOrAdd(engine::SceneObject& object);

    lua::Table table;
};

}  // namespace Extends
