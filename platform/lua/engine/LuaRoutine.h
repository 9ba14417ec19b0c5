#pragma once
// Routines written in Lua: a Lua function (or a coroutine made by coroutine.create) runs as
// an engine routine on a Behaviour. Each coroutine.yield names what to wait for:
//   nothing or nil                  the next frame
//   WaitForSeconds(s)               s seconds of game time
//   WaitForSecondsRealtime(s)       s seconds of real time
//   WaitForEndOfFrame()             the end of this frame
//   WaitUntil(fn) / WaitWhile(fn)   fn() polled once a frame
//   an operation, a sent web request or another Routine   until it is done
// The first step runs inside Start. A Lua error ends the routine and is reported on the
// console with its traceback; the routine also ends quietly once the state is closed.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/RoutineHandle.h"
#include "platform/lua/Value.h"

namespace lua {

class LuaRoutine {
public:
    // body: a Lua function or a suspended, not yet started coroutine. std::invalid_argument
    // for anything else; std::logic_error when the owner's object is inactive.
    static engine::RoutineHandle Start(engine::Behaviour& owner, const Value& body);

    // The wait constructors above, as globals of the state.
    static void RegisterWaits(lua_State* L);

private:
    LuaRoutine() = delete;
};

}  // namespace lua
