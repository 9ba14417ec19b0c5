#pragma once
// The untyped value of a shared variable (std::any) as scripts see it: nil for nothing, Lua
// booleans, numbers (as double) and strings, Lua functions and tables as their handles, and any
// other value as a lua::Value. Included wherever a bound member takes or returns std::any.
#include <any>

#include "platform/lua/Stack.h"

namespace lua {

template <>
struct Traits<std::any> {
    static constexpr const char* kLuaType = "any";
    static bool Is(lua_State*, int) { return true; }
    static std::any Get(lua_State* L, int idx);
    // lua::Error for a value no script can hold.
    static void Push(lua_State* L, const std::any& value);
};

// The kind of value an std::any holds, as cast errors name it: the Lua type ("a function",
// "a table", "nothing" for nil).
std::string DescribeLuaAny(const std::any& value);

}  // namespace lua
