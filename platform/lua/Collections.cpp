#include "platform/lua/Collections.h"

#include "platform/lua/detail/ErrorTexts.h"

namespace lua::detail {

namespace {

bool IsEntryKey(lua_State* L, const EntryAccess& access) {
    return lua_type(L, 2) == (access.stringKeys ? LUA_TSTRING : LUA_TNUMBER);
}

// Runs one of the access functions; what it throws becomes the Lua error.
int Guarded(lua_State* L, int (*fn)(lua_State*, const std::string&)) {
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(3)));
    try {
        return fn(L, cls->name);
    } catch (const ArgumentError& e) {
        PushText(L, cls->name + ": " + e.Detail());
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return lua_error(L);
}

// Whether the class's own lookup (upvalue 4 for __newindex, 1 for __index) finds a member.
bool NamesMember(lua_State* L, int indexUpvalue) {
    lua_pushvalue(L, lua_upvalueindex(indexUpvalue));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    const bool found = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return found;
}

// Upvalues: the class's __index, the access, the class.
int EntryIndex(lua_State* L) {
    const auto* access = static_cast<const EntryAccess*>(lua_touserdata(L, lua_upvalueindex(2)));
    const bool entry = IsEntryKey(L, *access);
    if (!entry || access->stringKeys) {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 2, 1);
        if (!entry || !lua_isnil(L, -1)) return 1;
        lua_pop(L, 1);
    }
    return Guarded(L, access->get);
}

// Upvalues: the class's __newindex, the access, the class, the class's __index.
int EntryNewIndex(lua_State* L) {
    const auto* access = static_cast<const EntryAccess*>(lua_touserdata(L, lua_upvalueindex(2)));
    bool entry = IsEntryKey(L, *access);
    if (entry && access->stringKeys) entry = !NamesMember(L, 4);
    if (!entry) {
        lua_settop(L, 3);
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        lua_call(L, 3, 0);
        return 0;
    }
    lua_settop(L, 3);
    return Guarded(L, access->set);
}

// Upvalues: none, the access, the class.
int EntryCount(lua_State* L) {
    const auto* access = static_cast<const EntryAccess*>(lua_touserdata(L, lua_upvalueindex(2)));
    return Guarded(L, access->count);
}

}  // namespace

void InstallEntryAccess(lua_State* L, const std::type_info& type, const EntryAccess* access) {
    ClassInfo* cls = RequireClass(L, type);
    StackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->meta);
    const int meta = lua_gettop(L);
    lua_getfield(L, meta, "__index");
    const int index = lua_gettop(L);
    lua_pushvalue(L, index);
    lua_pushlightuserdata(L, const_cast<EntryAccess*>(access));
    lua_pushlightuserdata(L, cls);
    lua_pushcclosure(L, &EntryIndex, 3);
    lua_setfield(L, meta, "__index");
    lua_getfield(L, meta, "__newindex");
    lua_pushlightuserdata(L, const_cast<EntryAccess*>(access));
    lua_pushlightuserdata(L, cls);
    lua_pushvalue(L, index);
    lua_pushcclosure(L, &EntryNewIndex, 4);
    lua_setfield(L, meta, "__newindex");
    lua_pushnil(L);
    lua_pushlightuserdata(L, const_cast<EntryAccess*>(access));
    lua_pushlightuserdata(L, cls);
    lua_pushcclosure(L, &EntryCount, 3);
    lua_setfield(L, meta, "__len");
}

std::size_t CheckedIndex(const std::string& where, int index, std::size_t count, bool end) {
    if (index < 0 || static_cast<std::size_t>(index) > count || (!end && static_cast<std::size_t>(index) == count)) {
        throw OutOfRangeError(where, index, count);
    }
    return static_cast<std::size_t>(index);
}

const std::string& CheckedKey(const std::string& where, const std::optional<std::string>& key) {
    if (!key) throw NullArgumentError(where, "key");
    return *key;
}

}  // namespace lua::detail
