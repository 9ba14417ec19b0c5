#pragma once
// Metamethods of class tables and instances beyond the shared ones InstallSharedMetamethods
// sets up. Each takes its ClassInfo as upvalue 1 where it needs one.
#include <lua.hpp>

namespace lua::detail {

// Instance read of a key that is neither a method nor a property.
int MissingThunk(lua_State* L);
// Instance write of a key without a setter.
int BadSetThunk(lua_State* L);
// Class table write: read-only statics fail, anything else is stored as a Lua field.
int StaticBadSetThunk(lua_State* L);

}  // namespace lua::detail
