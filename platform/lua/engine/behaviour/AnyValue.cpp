/*
 * Converts between Lua values and std::any, and names such values for messages. Get and Push are
 * not exact mirrors: Get turns every number into a double, while Push also accepts the other
 * numeric types and the object references that C++ code may store. So a std::int32_t 5 pushed to
 * Lua reads back as the double 5.
 */
#include "platform/lua/engine/behaviour/AnyValue.h"

#include <cstdint>
#include <string>

#include "platform/engine/behaviour/SharedVariable.h"

namespace lua {

std::any Traits<std::any>::Get(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return lua_toboolean(L, idx) != 0;
        case LUA_TNUMBER: return static_cast<double>(lua_tonumber(L, idx));
        case LUA_TSTRING: return lua::Get<std::string>(L, idx);
        case LUA_TFUNCTION: return Function::FromStack(L, idx);
        case LUA_TTABLE: return Table::FromStack(L, idx);
        // Userdata and threads, among others, are kept as a generic Value.
        default: return Value::FromStack(L, idx);
    }
}

void Traits<std::any>::Push(lua_State* L, const std::any& value) {
    if (!value.has_value()) return lua_pushnil(L);
    if (const auto* v = std::any_cast<bool>(&value)) return lua::Push(L, *v);
    if (const auto* v = std::any_cast<double>(&value)) return lua::Push(L, *v);
    if (const auto* v = std::any_cast<float>(&value)) return lua::Push(L, *v);
    if (const auto* v = std::any_cast<std::int32_t>(&value)) return lua::Push(L, *v);
    // Exact up to 2^53 only: 9007199254740993 arrives as 9007199254740992.
    if (const auto* v = std::any_cast<std::int64_t>(&value)) return lua::Push(L, static_cast<double>(*v));
    if (const auto* v = std::any_cast<std::string>(&value)) return lua::Push(L, *v);
    if (const auto* v = std::any_cast<Function>(&value)) return lua::Push(L, *v);
    if (const auto* v = std::any_cast<Table>(&value)) return lua::Push(L, *v);
    if (const auto* v = std::any_cast<Value>(&value)) return lua::Push(L, *v);
    // any_cast needs the exact stored type, so a Ref to a derived class does not match here and
    // falls through to the throw.
    if (const auto* v = std::any_cast<engine::Ref<engine::Object>>(&value)) return lua::Push(L, *v);
    throw Error("a value of type " + engine::DescribeAny(value) + " cannot cross to Lua");
}

std::string DescribeLuaAny(const std::any& value) {
    if (const auto* v = std::any_cast<Value>(&value)) {
        if (v->IsNil()) return "nothing";
        lua_State* L = v->LuaState();
        // With the state closed there is no lua_State to ask for a type name.
        return L ? std::string("a ") + lua_typename(L, v->Type()) : "a value of a closed Lua state";
    }
    if (value.type() == typeid(Function)) return "a function";
    if (value.type() == typeid(Table)) return "a table";
    return engine::DescribeAny(value);
}

}  // namespace lua
