/*
 * Makes table handles from stack slots; Length pushes the referenced table just long enough to
 * measure it, so the stack ends level.
 */
#include "platform/lua/Table.h"

namespace lua {

Table Table::FromStack(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return Table();
    if (lua_type(L, idx) != LUA_TTABLE) detail::ThrowArgType(L, idx, "table");
    return Table(MakeCore(L, idx));
}

int Table::Length() const {
    lua_State* L = RequireState("table");
    lua_rawgeti(L, LUA_REGISTRYINDEX, core_->ref);
    int n = static_cast<int>(lua_objlen(L, -1));
    lua_pop(L, 1);
    return n;
}

}  // namespace lua
