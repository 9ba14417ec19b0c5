/*
 * Builds the error texts for failed calls, reads and writes of bound members. The call texts first
 * ask WholeCallText whether the call must be reported as a whole, and go on to name a count or an
 * argument only when it returns nothing.
 */
#include "platform/lua/detail/ErrorTexts.h"

#include <optional>

namespace lua::detail {

namespace {

std::string CountText(int n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

// Constructors and overload sets report any failure as a whole, since which form was
// meant is unknown; none when the failure is to be told in detail.
std::optional<std::string> WholeCallText(const MemberEntry& e, bool matched) {
    if (e.kind == MemberKind::Constructor) return "invalid arguments to ctor method: " + e.fullName;
    // With two forms and no match the whole call is blamed; with one form, or a type match, the
    // caller gets nullopt and writes the detailed text.
    if (e.forms.size() > 1 && !matched) return "invalid arguments to method: " + e.fullName;
    return std::nullopt;
}

}  // namespace

std::string ArityText(const MemberEntry& e, int argc) {
    // Passing false means an overload set never reaches the count text below.
    if (auto whole = WholeCallText(e, false)) return *whole;
    return "no form of " + e.fullName + " takes " + CountText(argc);
}

std::string BadArgumentText(const MemberEntry& e, const BadArgument& bad, bool matched) {
    if (auto whole = WholeCallText(e, matched)) return *whole;
    return BadArgumentText(bad.index, "'" + e.fullName + "'", bad.detail);
}

std::string BadArgumentText(int index, const std::string& target, const std::string& detail) {
    return "bad argument #" + std::to_string(index) + " to " + target + " (" + detail + ")";
}

std::string NilIndexText(const std::string& member) { return "attempt to index " + member + " on a nil value"; }

std::string ReadOnlyText(const std::string& className, const std::string& member) {
    return className + "." + member + " is read-only";
}

std::string NoMemberText(const std::string& className, const std::string& member) {
    return className + " has no member named '" + member + "'";
}

// The type test comes first because lua_tostring would turn a number key into a string in place.
const char* KeyText(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING ? lua_tostring(L, idx) : "?"; }

}  // namespace lua::detail
