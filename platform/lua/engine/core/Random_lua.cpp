#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/engine/core/Random.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
// Lua has one number type: whole bounds ask for an integer in [min, max), any fraction for a
// float in [min, max].
int Range(lua_State* L) {
    if (lua_gettop(L) != 2 || lua_type(L, 1) != LUA_TNUMBER || lua_type(L, 2) != LUA_TNUMBER)
        throw std::invalid_argument("Random.Range expects two numbers (min, max)");
    lua_Number lo = lua_tonumber(L, 1), hi = lua_tonumber(L, 2);
    if (std::floor(lo) == lo && std::floor(hi) == hi && std::fabs(lo) < 2147483648.0 && std::fabs(hi) < 2147483648.0)
        lua_pushnumber(L, engine::Random::Range(static_cast<int>(lo), static_cast<int>(hi)));
    else
        lua_pushnumber(L, engine::Random::Range(static_cast<float>(lo), static_cast<float>(hi)));
    return 1;
}
}  // namespace

void RegisterRandom(State& state) {
    lua::Library(state, "Random")
        .Raw("Range", &Range)
        .StaticProperty("value", &engine::Random::value)
        .Static("InitState", [](double seed) { engine::Random::InitState(static_cast<std::uint32_t>(static_cast<std::int64_t>(seed))); });
}

}  // namespace lua::bindings
