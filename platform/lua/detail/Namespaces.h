#pragma once
// Placement of class tables under dotted global names.
#include <lua.hpp>

#include <string>

namespace lua::detail {

// Stores the value at idx under a dotted global name. A namespace table already there
// (made for a nested name) is merged into the value, so "A.B" may follow "A.B.C".
void PlaceGlobal(lua_State* L, const std::string& path, int idx);

}  // namespace lua::detail
