/*
 * Resolves the type a script names and tests components against it. FromValue accepts a string or
 * a class table and keeps both a text and, where one is found, the exported class. Matches relies
 * on the class when there is one and on type names otherwise, so a string without an exported
 * class still works.
 */
#include "platform/lua/engine/ComponentType.h"

#include <stdexcept>

#include "platform/lua/StackGuard.h"

namespace lua {

namespace {
std::string LastSegment(const std::string& name) {
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// The exported class at a dotted global path, if there is one. Raw reads only, so a
// name cannot run script code.
TypeRef ClassAt(lua_State* L, const std::string& path) {
    StackGuard guard(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::size_t start = 0;
    while (true) {
        std::size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Checked before each read, as lua_rawget needs a table; a missing or non-table segment
        // yields an empty TypeRef.
        if (!lua_istable(L, -1)) return TypeRef();
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return TypeRef(detail::ClassOfTable(L, -1));
}
}  // namespace

ComponentType ComponentType::FromValue(const Value& value) {
    lua_State* L = value.LuaState();
    ComponentType result;
    // A Value without a state has nothing to push, so it is reported as nil.
    if (!L) throw std::invalid_argument("a component type name or class expected, got nil");
    StackGuard guard(L);
    value.PushTo(L);
    // Tests the exact type because lua_isstring would accept numbers as well.
    if (lua_type(L, -1) == LUA_TSTRING) {
        result.text_ = lua_tostring(L, -1);
        // May stay empty, which is no error: Matches then compares names.
        result.type_ = ClassAt(L, result.text_);
    } else if (detail::ClassInfo* info = detail::ClassOfTable(L, -1)) {
        result.type_ = TypeRef(info);
        result.text_ = info->name;
    } else {
        throw std::invalid_argument(std::string("a component type name or class expected, got ") +
                                    luaL_typename(L, -1));
    }
    return result;
}

bool ComponentType::Matches(const engine::Component& component) const {
    if (component.IsDestroyed()) return false;
    if (type_) return type_.IsInstance(&component);
    // With "AppFramework.LuaManager", a component whose type name is "LuaManager" matches through
    // the last segment.
    return component.TypeName() == text_ || component.TypeName() == LastSegment(text_);
}

std::vector<std::string> ComponentType::RegistryNames() const {
    std::vector<std::string> names{text_};
    // A name without a dot equals its last segment and is listed once.
    if (std::string last = LastSegment(text_); last != text_) names.push_back(last);
    return names;
}

}  // namespace lua
