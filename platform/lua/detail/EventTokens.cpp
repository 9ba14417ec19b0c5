/*
 * Makes the token that stands for an event and checks the request that comes back when a script
 * assigns to the event member. A request is accepted only if it carries the shared request
 * metatable and holds this event's own token.
 */
#include "platform/lua/Error.h"
#include "platform/lua/Function.h"
#include "platform/lua/detail/Forms.h"

namespace lua::detail {

int MakeEventToken(lua_State* L, const std::string& fullName) {
    lua_createtable(L, 0, 1);
    lua_pushlstring(L, fullName.data(), fullName.size());
    lua_setfield(L, -2, "event");
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->tokenMetaRef);
    lua_setmetatable(L, -2);
    // luaL_ref pops the table and keeps it alive through the registry, so later reads can push
    // this same table.
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

Function TakeEventRequest(lua_State* L, int idx, int tokenRef, const std::string& fullName, bool* add) {
    StateCore* core = StateCore::From(L);
    bool ok = false;
    // lua_getmetatable pushes nothing when there is no metatable, so the pops stay inside this
    // branch. idx must be a positive index, since it is used again after pushes.
    if (lua_type(L, idx) == LUA_TTABLE && lua_getmetatable(L, idx)) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, core->requestMetaRef);
        ok = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
    }
    if (ok) {
        lua_getfield(L, idx, "token");
        // Tokens are compared by identity, so a request built from another event fails even though
        // its metatable is right.
        lua_rawgeti(L, LUA_REGISTRYINDEX, tokenRef);
        ok = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
    }
    if (!ok) {
        // For "Unit.Died" this gives "Died"; without a dot, rfind returns npos, npos + 1 wraps to
        // 0 and the whole name is kept.
        std::string name = fullName.substr(fullName.rfind('.') + 1);
        throw Error("event " + fullName + " may only be used on the left of an add or remove: obj." + name +
                    " = obj." + name + " + fn or obj." + name + " = obj." + name + " - fn");
    }
    lua_getfield(L, idx, "add");
    *add = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    lua_getfield(L, idx, "fn");
    Function fn = Function::FromStack(L, lua_gettop(L));
    lua_pop(L, 1);
    return fn;
}

}  // namespace lua::detail
