#pragma once
// The baseline the Lua-calling benchmarks measure against: the same Lua functions called with the
// C API alone (fetch each from the registry, call it protected, no arguments, no results).
#include <lua.hpp>

#include <chrono>
#include <vector>

namespace benchsupport {

inline void RawPcallPass(lua_State* L, const std::vector<int>& functions) {
    for (int ref : functions) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        if (lua_pcall(L, 0, 0, 0) != 0) lua_pop(L, 1);
    }
}

inline double SecondsPerRawPcallPass(lua_State* L, const std::vector<int>& functions, int rounds = 100) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) RawPcallPass(L, functions);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

}  // namespace benchsupport
