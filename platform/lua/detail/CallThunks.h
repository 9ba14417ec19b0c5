#pragma once
// The C functions through which Lua calls an exported member.
#include "platform/lua/detail/ClassInfo.h"

namespace lua::detail {

// Whether members of this kind are used on an object passed first.
bool TakesSelf(MemberKind kind);
// Pushes the function Lua calls for entry: its one form directly, or a choice among its
// overloads by argument count and types.
void PushMemberFunction(lua_State* L, MemberEntry* entry);

}  // namespace lua::detail
