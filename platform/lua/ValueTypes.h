/*
 * Connects the value types to the generic Push, Get and Is of Traits.h. Each type has a push and a
 * get function, and its Traits specialisation inherits the three operations from ValueTypeTraits,
 * which forwards to that pair and to IsValueTable.
 */
#pragma once
// Engine value types as the base script's Lua tables (fields x, y, z ... and the type's
// metatable). Reading takes the fields of any table, so plain {x = 1, y = 2} works too;
// overloads pick a value type only for a table of that type or a plain table.
#include "platform/engine/core/Math.h"
#include "platform/lua/Traits.h"
#include "platform/lua/detail/StateCore.h"

namespace lua {

namespace detail {
// Gives false rather than throwing for a value that is not a table, so overloads can be probed
// with it.
bool IsValueTable(lua_State* L, int idx, ValueTypeId id);
// Each push leaves one new table on top holding a copy, so later changes a script makes to it do
// not reach the C++ value.
void PushVector2(lua_State* L, const engine::Vector2& v);
void PushVector3(lua_State* L, const engine::Vector3& v);
void PushVector4(lua_State* L, const engine::Vector4& v);
void PushQuaternion(lua_State* L, const engine::Quaternion& v);
void PushColor(lua_State* L, const engine::Color& v);
void PushRect(lua_State* L, const engine::Rect& v);
void PushRay(lua_State* L, const engine::Ray& v);
void PushBounds(lua_State* L, const engine::Bounds& v);
// The getters throw when the value at idx is not a table, nil included; missing fields fall back
// to defaults.
engine::Vector2 GetVector2(lua_State* L, int idx);
engine::Vector3 GetVector3(lua_State* L, int idx);
engine::Vector4 GetVector4(lua_State* L, int idx);
engine::Quaternion GetQuaternion(lua_State* L, int idx);
engine::Color GetColor(lua_State* L, int idx);
engine::Rect GetRect(lua_State* L, int idx);
engine::Ray GetRay(lua_State* L, int idx);
engine::Bounds GetBounds(lua_State* L, int idx);
}  // namespace detail

// The compiler checks PushF and GetF against T, but not Id: a mismatched Id would still compile,
// and Is would then test for another type's metatable.
template <class T, detail::ValueTypeId Id, void (*PushF)(lua_State*, const T&), T (*GetF)(lua_State*, int)>
struct ValueTypeTraits {
    // Id indexes the names, so a new type needs its entry at the same position.
    static constexpr const char* kLuaType = detail::kValueTypeNames[Id];
    static bool Is(lua_State* L, int i) { return detail::IsValueTable(L, i, Id); }
    static T Get(lua_State* L, int i) { return GetF(L, i); }
    static void Push(lua_State* L, const T& v) { PushF(L, v); }
};

// The primary Traits template is only declared, so code converting one of these types must see
// this header, or it does not compile.
template <>
struct Traits<engine::Vector2>
    : ValueTypeTraits<engine::Vector2, detail::kVector2, &detail::PushVector2, &detail::GetVector2> {};
template <>
struct Traits<engine::Vector3>
    : ValueTypeTraits<engine::Vector3, detail::kVector3, &detail::PushVector3, &detail::GetVector3> {};
template <>
struct Traits<engine::Vector4>
    : ValueTypeTraits<engine::Vector4, detail::kVector4, &detail::PushVector4, &detail::GetVector4> {};
template <>
struct Traits<engine::Quaternion>
    : ValueTypeTraits<engine::Quaternion, detail::kQuaternion, &detail::PushQuaternion, &detail::GetQuaternion> {};
template <>
struct Traits<engine::Color> : ValueTypeTraits<engine::Color, detail::kColor, &detail::PushColor, &detail::GetColor> {};
template <>
struct Traits<engine::Rect> : ValueTypeTraits<engine::Rect, detail::kRect, &detail::PushRect, &detail::GetRect> {};
template <>
struct Traits<engine::Ray> : ValueTypeTraits<engine::Ray, detail::kRay, &detail::PushRay, &detail::GetRay> {};
template <>
struct Traits<engine::Bounds>
    : ValueTypeTraits<engine::Bounds, detail::kBounds, &detail::PushBounds, &detail::GetBounds> {};

}  // namespace lua
