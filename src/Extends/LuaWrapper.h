#pragma once
// The object a Lua track is bound to: it carries the Lua table whose functions the track's clips
// call (LuaBehaviour). Scripts add it to a scene object, set the table and bind the component,
// not its object, to the track.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Table.h"

namespace LuaTimeline {

class LuaWrapper : public engine::Behaviour {
public:
    lua::Table luaTable;
};

}  // namespace LuaTimeline
