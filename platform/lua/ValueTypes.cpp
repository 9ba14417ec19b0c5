/*
 * Copies engine value types to and from Lua tables field by field. A Push function fills a fresh
 * table and adds the metatable recorded in the StateCore. A Get function checks only that it has a
 * table and reads fields by name, whatever the metatable, so GetVector2 accepts a Vector3 table
 * and takes its x and y. Telling types apart is left to IsValueTable.
 */
#include "platform/lua/ValueTypes.h"

#include "platform/lua/detail/ClassInfo.h"

namespace lua::detail {

namespace {

// Turns a relative index into a slot number that later pushes cannot shift: with five values on
// the stack, -1 becomes 5. Positive indices and pseudo-indices pass through unchanged.
int Absolute(lua_State* L, int idx) { return idx > 0 || idx <= LUA_REGISTRYINDEX ? idx : lua_gettop(L) + idx + 1; }

void RequireTable(lua_State* L, int idx, ValueTypeId id) {
    if (lua_type(L, idx) != LUA_TTABLE) ThrowArgType(L, idx, kValueTypeNames[id]);
}

float Field(lua_State* L, int idx, const char* key, float missing = 0) {
    lua_getfield(L, idx, key);
    // Only nil takes the default; lua_tonumber turns other unconvertible values into 0, so w =
    // false reads as 0 even where missing is 1. The string "2" reads as 2.
    float v = lua_isnil(L, -1) ? missing : static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return v;
}

// The target table must be on top; the pushed number moves it to -2, and lua_setfield pops the
// number again.
void SetField(lua_State* L, const char* key, float v) {
    lua_pushnumber(L, v);
    lua_setfield(L, -2, key);
}

// The value type's metatable onto the table on top, once the base script has run.
void SetMeta(lua_State* L, ValueTypeId id) {
    int ref = StateCore::From(L)->valueMeta[id];
    // Without a reference the table stays plain, and IsValueTable then accepts it for any id.
    if (ref == LUA_NOREF) return;
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_setmetatable(L, -2);
}

// A missing or non-table field gives the default vector instead of throwing, unlike a wrong
// argument passed straight to GetVector3.
engine::Vector3 SubVector3(lua_State* L, int idx, const char* key) {
    lua_getfield(L, idx, key);
    engine::Vector3 v{};
    if (lua_type(L, -1) == LUA_TTABLE) v = GetVector3(L, lua_gettop(L));
    lua_pop(L, 1);
    return v;
}

}  // namespace

bool IsValueTable(lua_State* L, int idx, ValueTypeId id) {
    if (lua_type(L, idx) != LUA_TTABLE) return false;
    // lua_getmetatable pushes nothing when there is none, so this return leaves the stack level.
    if (!lua_getmetatable(L, idx)) return true;
    int ref = StateCore::From(L)->valueMeta[id];
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    // Compares the two metatables by identity, without running __eq.
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

void PushVector2(lua_State* L, const engine::Vector2& v) {
    lua_createtable(L, 0, 2);
    SetField(L, "x", v.x);
    SetField(L, "y", v.y);
    SetMeta(L, kVector2);
}

void PushVector3(lua_State* L, const engine::Vector3& v) {
    lua_createtable(L, 0, 3);
    SetField(L, "x", v.x);
    SetField(L, "y", v.y);
    SetField(L, "z", v.z);
    SetMeta(L, kVector3);
}

void PushVector4(lua_State* L, const engine::Vector4& v) {
    lua_createtable(L, 0, 4);
    SetField(L, "x", v.x);
    SetField(L, "y", v.y);
    SetField(L, "z", v.z);
    SetField(L, "w", v.w);
    SetMeta(L, kVector4);
}

void PushQuaternion(lua_State* L, const engine::Quaternion& v) {
    lua_createtable(L, 0, 4);
    SetField(L, "x", v.x);
    SetField(L, "y", v.y);
    SetField(L, "z", v.z);
    SetField(L, "w", v.w);
    SetMeta(L, kQuaternion);
}

void PushColor(lua_State* L, const engine::Color& v) {
    lua_createtable(L, 0, 4);
    SetField(L, "r", v.r);
    SetField(L, "g", v.g);
    SetField(L, "b", v.b);
    SetField(L, "a", v.a);
    SetMeta(L, kColor);
}

void PushRect(lua_State* L, const engine::Rect& v) {
    lua_createtable(L, 0, 4);
    SetField(L, "x", v.x);
    SetField(L, "y", v.y);
    SetField(L, "width", v.width);
    SetField(L, "height", v.height);
    SetMeta(L, kRect);
}

void PushRay(lua_State* L, const engine::Ray& v) {
    lua_createtable(L, 0, 2);
    PushVector3(L, v.origin);
    // The finished vector is on top and the ray below it; storing it brings the ray back to the
    // top, where SetMeta needs it.
    lua_setfield(L, -2, "origin");
    PushVector3(L, v.direction);
    lua_setfield(L, -2, "direction");
    SetMeta(L, kRay);
}

void PushBounds(lua_State* L, const engine::Bounds& v) {
    lua_createtable(L, 0, 2);
    PushVector3(L, v.center);
    lua_setfield(L, -2, "center");
    PushVector3(L, v.extents);
    lua_setfield(L, -2, "extents");
    SetMeta(L, kBounds);
}

engine::Vector2 GetVector2(lua_State* L, int idx) {
    idx = Absolute(L, idx);
    RequireTable(L, idx, kVector2);
    return {Field(L, idx, "x"), Field(L, idx, "y")};
}

engine::Vector3 GetVector3(lua_State* L, int idx) {
    idx = Absolute(L, idx);
    RequireTable(L, idx, kVector3);
    return {Field(L, idx, "x"), Field(L, idx, "y"), Field(L, idx, "z")};
}

engine::Vector4 GetVector4(lua_State* L, int idx) {
    idx = Absolute(L, idx);
    RequireTable(L, idx, kVector4);
    return {Field(L, idx, "x"), Field(L, idx, "y"), Field(L, idx, "z"), Field(L, idx, "w")};
}

engine::Quaternion GetQuaternion(lua_State* L, int idx) {
    idx = Absolute(L, idx);
    RequireTable(L, idx, kQuaternion);
    // A missing w reads as 1, so {} gives (0, 0, 0, 1), the identity rotation.
    return {Field(L, idx, "x"), Field(L, idx, "y"), Field(L, idx, "z"), Field(L, idx, "w", 1)};
}

engine::Color GetColor(lua_State* L, int idx) {
    idx = Absolute(L, idx);
    RequireTable(L, idx, kColor);
    // A missing alpha reads as 1, so {r = 1} gives opaque red, (1, 0, 0, 1).
    return {Field(L, idx, "r"), Field(L, idx, "g"), Field(L, idx, "b"), Field(L, idx, "a", 1)};
}

engine::Rect GetRect(lua_State* L, int idx) {
    idx = Absolute(L, idx);
    RequireTable(L, idx, kRect);
    return {Field(L, idx, "x"), Field(L, idx, "y"), Field(L, idx, "width"), Field(L, idx, "height")};
}

engine::Ray GetRay(lua_State* L, int idx) {
    idx = Absolute(L, idx);
    RequireTable(L, idx, kRay);
    return {SubVector3(L, idx, "origin"), SubVector3(L, idx, "direction")};
}

engine::Bounds GetBounds(lua_State* L, int idx) {
    idx = Absolute(L, idx);
    RequireTable(L, idx, kBounds);
    return {SubVector3(L, idx, "center"), SubVector3(L, idx, "extents")};
}

}  // namespace lua::detail
