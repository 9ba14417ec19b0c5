/*
 * Places class tables in the Lua globals under dotted names. PlaceGlobal splits off the last
 * segment, gets the enclosing table from PushNamespace, and stores the value there. PushNamespace
 * walks one segment at a time from the globals table and leaves just the last table on the stack.
 * All access is raw, so no metamethod of a namespace table runs.
 */
#include "platform/lua/detail/Namespaces.h"

#include "platform/lua/Error.h"
#include "platform/lua/detail/ClassInfo.h"

#include <vector>

namespace lua::detail {

namespace {

// "A.B.C" gives A, B and C; an empty path gives one empty part, never an empty list.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

// idx must not be relative to the top, because the pushes below would shift it.
void PlaceGlobal(lua_State* L, const std::string& path, int idx) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) lua_pushvalue(L, LUA_GLOBALSINDEX);
    else PushNamespace(L, path.substr(0, dot), true);
    std::string leaf = dot == std::string::npos ? path : path.substr(dot + 1);
    lua_pushlstring(L, leaf.data(), leaf.size());
    lua_rawget(L, -2);
    // Entries of the old table are copied over the value's own, so on a shared key the old entry
    // wins. The raw equality test skips a value already stored here.
    if (lua_type(L, -1) == LUA_TTABLE && !lua_rawequal(L, -1, idx)) {
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            // The key is duplicated because lua_rawset consumes one copy and lua_next needs the
            // other.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, idx);
        }
    }
    lua_pop(L, 1);
    lua_pushlstring(L, leaf.data(), leaf.size());
    lua_pushvalue(L, idx);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void PushNamespace(lua_State* L, const std::string& path, bool create) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const std::string& part : Split(path)) {
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        if (lua_isnil(L, -1) && create) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, part.data(), part.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        if (lua_type(L, -1) != LUA_TTABLE) {
            // Both the table and the offending value are popped before the throw, which leaves the
            // stack as it was on entry.
            lua_pop(L, 2);
            throw Error("cannot export into " + path + ": " + part + " is not a table");
        }
        lua_remove(L, -2);
    }
}

}  // namespace lua::detail
