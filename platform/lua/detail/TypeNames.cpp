/*
 * Supplies the type names used in error messages and signatures, preferring the exported Lua name
 * over the C++ one.
 */
#include "platform/lua/ArgumentError.h"
#include "platform/lua/detail/ClassInfo.h"

#include "platform/engine/core/TypeName.h"

namespace lua::detail {

std::string TypeNameAt(lua_State* L, int idx) {
    // A box whose object is gone reads as, say, "destroyed Camera", which tells it apart from a
    // wrong type.
    if (Box* b = ToBox(L, idx)) return (b->IsDead() ? "destroyed " : "") + b->cls->name;
    return luaL_typename(L, idx);
}

void ThrowArgType(lua_State* L, int idx, const std::string& expected) {
    throw ArgumentError(idx, expected + " expected, got " + TypeNameAt(L, idx));
}

std::string ClassNameOf(lua_State* L, const std::type_info& type) {
    ClassInfo* info = FindClass(L, type);
    return info ? info->name : engine::DemangledTypeName(type);
}

}  // namespace lua::detail
