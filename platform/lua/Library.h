#pragma once
// A static library: a Lua table of functions and values under a dotted name, no instances.
//   lua::Library(state, "Extends.ListExt").Static("New", &ListExt::New);
#include "platform/lua/State.h"
#include "platform/lua/detail/StaticMembers.h"

namespace lua {

class Library : public detail::StaticMembers<Library> {
public:
    Library(State& state, const std::string& luaName) : Library(state.LuaState(), luaName) {}
    Library(lua_State* L, const std::string& luaName) {
        L_ = L;
        info_ = detail::CreateLibrary(L, luaName);
    }
};

}  // namespace lua
