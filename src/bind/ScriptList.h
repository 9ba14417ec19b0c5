#pragma once
// A list argument a component keeps by reference: a native list (List_...) is kept as it is, so
// later changes through it are seen; a Lua array becomes a new native list, its elements as they
// are (exported records stay shared, not copied); nil gives none. ScriptListName<T> names the
// argument in the API listing.
#include <memory>
#include <vector>

#include "platform/lua/Stack.h"

namespace bind {

template <class T>
struct ScriptList {
    std::shared_ptr<std::vector<T>> list;
};

template <class T>
struct ScriptListName;

}  // namespace bind

template <class T>
struct lua::Traits<bind::ScriptList<T>> {
    using Native = std::shared_ptr<std::vector<T>>;
    static constexpr const char* kLuaType = bind::ScriptListName<T>::kLuaType;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE || Traits<Native>::Is(L, i); }
    static bind::ScriptList<T> Get(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TTABLE) return {std::make_shared<std::vector<T>>(Traits<std::vector<T>>::Get(L, i))};
        return {Traits<Native>::Get(L, i)};
    }
    static void Push(lua_State* L, const bind::ScriptList<T>& value) { Traits<Native>::Push(L, value.list); }
};
