/*
 * Holds the plain functions behind the byte-array conversions, so that the templates in the header
 * only have to forward to them.
 */
#include "platform/lua/Stack.h"

namespace lua::detail {

void PushBytes(lua_State* L, const void* data, std::size_t size) {
    lua_pushlstring(L, static_cast<const char*>(data), size);
}

bool IsBytes(lua_State* L, int idx) {
    int type = lua_type(L, idx);
    return type == LUA_TSTRING || type == LUA_TTABLE || type == LUA_TNIL || type == LUA_TNONE;
}

std::vector<std::uint8_t> GetBytes(lua_State* L, int idx) {
    std::vector<std::uint8_t> out;
    switch (lua_type(L, idx)) {
        case LUA_TNIL:
        case LUA_TNONE:
            return out;
        case LUA_TSTRING: {
            std::size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            // The length comes from Lua, so NUL bytes inside the string are kept.
            out.assign(reinterpret_cast<const std::uint8_t*>(s), reinterpret_cast<const std::uint8_t*>(s) + n);
            return out;
        }
        case LUA_TTABLE:
            // Only the low eight bits stay: 256 becomes 0 and -1 becomes 255.
            for (auto v : Traits<std::vector<double>>::Get(L, idx)) out.push_back(static_cast<std::uint8_t>(ToInt32(v)));
            return out;
        default:
            ThrowArgType(L, idx, "string");
    }
}

}  // namespace lua::detail
