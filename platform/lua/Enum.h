#pragma once
// An enumeration as a Lua table of numbers: lua::Enum<Mode>(state, "NS.Mode").Value("Single", Mode::Single).
// Enum parameters and results cross as numbers.
#include "platform/lua/State.h"
#include "platform/lua/detail/ClassInfo.h"

namespace lua {

template <class E>
class Enum {
    static_assert(std::is_enum_v<E>, "lua::Enum needs an enumeration type");

public:
    Enum(State& state, const std::string& luaName) : Enum(state.LuaState(), luaName) {}
    Enum(lua_State* L, const std::string& luaName) : L_(L), info_(detail::CreateLibrary(L, luaName)) {
        info_->enumType = &typeid(E);
    }

    Enum& Value(const std::string& name, E value) {
        lua::Push(L_, value);
        detail::SetConstant(info_, name);
        return *this;
    }

private:
    lua_State* L_;
    detail::ClassInfo* info_;
};

}  // namespace lua
