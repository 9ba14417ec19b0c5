#include "platform/lua/ArgumentError.h"
#include "platform/lua/detail/ClassInfo.h"

#include <cxxabi.h>

#include <cstdlib>

namespace lua::detail {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && text ? text : type.name();
    std::free(text);
    return result;
}

std::string TypeNameAt(lua_State* L, int idx) {
    if (Box* b = ToBox(L, idx)) return (b->IsDead() ? "destroyed " : "") + b->cls->name;
    return luaL_typename(L, idx);
}

void ThrowArgType(lua_State* L, int idx, const std::string& expected) {
    throw ArgumentError(idx, expected + " expected, got " + TypeNameAt(L, idx));
}

std::string ClassNameOf(lua_State* L, const std::type_info& type) {
    ClassInfo* info = FindClass(L, type);
    return info ? info->name : Demangle(type);
}

}  // namespace lua::detail
