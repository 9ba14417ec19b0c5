#pragma once
// The string-to-string dictionary that scripts see as Dictionary_string_string: the type of the
// path maps of AppConst, and the string dictionary scripts hand to native calls. In C++ it is a
// std::shared_ptr<AppConst::PathMap>; Lua holds the same map, so a change made through either
// side is seen by the other. (A PathMap passed by value still crosses as a plain Lua table.)
#include "platform/lua/Class.h"
#include "src/AppFramework/AppConst.h"

#include <memory>

namespace AppFramework {

// The members of every binding dictionary (platform/lua/Collections.h), keys sorted; keys and
// values are strings.
void RegisterStringDictionaryLua(lua::State& state);

// A parameter that takes a dictionary (shared, not copied), a Lua table of strings (copied into
// a new dictionary) or nil (none).
struct StringDictionaryArg {
    std::shared_ptr<AppConst::PathMap> map;
};

}  // namespace AppFramework

template <>
struct lua::Traits<AppFramework::StringDictionaryArg> {
    static constexpr const char* kLuaType = "Dictionary_string_string | table<string, string> | nil";
    static bool Is(lua_State* L, int i) {
        return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TTABLE || lua::Is<std::shared_ptr<AppFramework::AppConst::PathMap>>(L, i);
    }
    static AppFramework::StringDictionaryArg Get(lua_State* L, int i) {
        using Map = AppFramework::AppConst::PathMap;
        if (lua_isnoneornil(L, i)) return {};
        if (lua_type(L, i) == LUA_TTABLE) return {std::make_shared<Map>(lua::Get<Map>(L, i))};
        if (lua::Is<std::shared_ptr<Map>>(L, i)) return {lua::Get<std::shared_ptr<Map>>(L, i)};
        lua::detail::ThrowArgType(L, i, "Dictionary_string_string or table");
    }
    static void Push(lua_State* L, const AppFramework::StringDictionaryArg& arg) { lua::Push(L, arg.map); }
};
