#pragma once
// The texts scripts see when a bound member is called or indexed wrongly. Scripts and
// tests match them, so each is built in one place only.
#include "platform/lua/detail/ClassInfo.h"

#include <string>

namespace lua::detail {

// A call of e that no form accepts by argument count.
std::string ArityText(const MemberEntry& e, int argc);
// A call of e whose argument bad did not convert. matched: the types fitted a form but a
// value did not convert (a destroyed object), so the argument itself is named.
std::string BadArgumentText(const MemberEntry& e, const BadArgument& bad, bool matched);
// target: the quoted member name, or a word for an unnamed callee.
std::string BadArgumentText(int index, const std::string& target, const std::string& detail);
// A member used on nil or on a destroyed object.
std::string NilIndexText(const std::string& member);
std::string ReadOnlyText(const std::string& className, const std::string& member);
std::string NoMemberText(const std::string& className, const std::string& member);

// The Lua string key at idx, for the texts above; "?" for any other key.
const char* KeyText(lua_State* L, int idx);

inline void PushText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

}  // namespace lua::detail
