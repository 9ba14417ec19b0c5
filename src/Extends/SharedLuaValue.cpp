/*
 * Turns a Lua handle into text by running Lua's tostring on it, and describes a std::any for the
 * cast error of SharedLuaValue::SetValue.
 */
#include "src/Extends/SharedLuaValue.h"

#include "platform/lua/StackGuard.h"
#include "platform/lua/Stack.h"
#include "platform/lua/engine/behaviour/AnyValue.h"

namespace Extends {

std::string HandleText(const lua::Reference& handle) {
    if (!handle.IsAlive()) return "null";
    lua_State* L = handle.LuaState();
    // Must come before the pushes: the global and the handle's value both go onto the stack below.
    lua::StackGuard guard(L);
    // Looked up at each call, so a script that replaces the global tostring changes this text.
    lua_getglobal(L, "tostring");
    const lua::Function tostring = lua::Function::FromStack(L, -1);
    lua::Value value;
    handle.PushTo(L);
    value = lua::Value::FromStack(L, -1);
    return tostring.Call<std::string>(value);
}

std::string DescribeHandleValue(const std::any& value) { return lua::DescribeLuaAny(value); }

}  // namespace Extends
