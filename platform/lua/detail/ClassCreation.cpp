/*
 * Builds the record and the Lua tables behind each exported class or library, and finds those
 * records again by C++ type or by class table. A class gets a metatable for its instances and a
 * class table for its statics, both wired to index functions made by Lua factories kept in the
 * state's core. A base must be created before its derived classes, since its tables, chain and
 * metatable are read while the derived class is built. The core owns the records, and the closures
 * and tables made here refer to them by raw pointer.
 */
#include "platform/lua/Error.h"
#include "platform/lua/StackGuard.h"
#include "platform/lua/detail/ClassInfo.h"
#include "platform/engine/core/TypeName.h"
#include "platform/lua/detail/Metamethods.h"
#include "platform/lua/detail/Namespaces.h"

namespace lua::detail {

namespace {

// Field of a class table's metatable that leads back to its record.
const char* const kClassKey = "__gluaclass";

// A new table holding a copy of the table at ref (none: empty), as a registry reference.
int NewTableCopy(lua_State* L, int ref) {
    // The copy is shallow and taken once: a key added later to the source table does not show up
    // in it.
    lua_newtable(L);
    if (ref != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            // lua_next needs the key again for its next step, so it is duplicated and slipped
            // under the value. The stack is then copy, source, key, key, value, which puts the
            // copy at -5; rawset takes the upper key and the value.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -5);
        }
        lua_pop(L, 1);
    }
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void PushFactory(lua_State* L, const char* name) {
    // Leaves just the factory function, ready for its arguments to be pushed and lua_call to
    // follow.
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->factoriesRef);
    lua_getfield(L, -1, name);
    lua_remove(L, -2);
}

// The class table with the static index functions; left on the stack.
void PushClassTable(lua_State* L, ClassInfo* info, ClassInfo* base) {
    // Needs staticGetters and staticSetters to be set already, and the base's classTable if there
    // is a base. The metatable stays on top while its fields are filled, so -2 names it in each
    // setfield, and the last call pops it and leaves the class table.
    lua_newtable(L);
    int ct = lua_gettop(L);
    lua_newtable(L);
    PushFactory(L, "staticIndex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->staticGetters);
    // Inherited statics are reached through the base's class table, not copied; a root class or
    // library passes nil.
    if (base) lua_rawgeti(L, LUA_REGISTRYINDEX, base->classTable);
    else lua_pushnil(L);
    lua_call(L, 2, 1);
    lua_setfield(L, -2, "__index");
    PushFactory(L, "staticNewIndex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->staticSetters);
    lua_pushlightuserdata(L, info);
    lua_pushcclosure(L, &StaticBadSetThunk, 1);
    lua_call(L, 2, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushlightuserdata(L, info);
    lua_setfield(L, -2, kClassKey);
    lua_setmetatable(L, ct);
}

ClassInfo* Adopt(StateCore* core, std::unique_ptr<ClassInfo> owned) {
    // Taken before the move empties owned. The record lives on the heap, so the pointer stays
    // valid when the classes vector grows.
    ClassInfo* info = owned.get();
    core->classes.push_back(std::move(owned));
    return info;
}

}  // namespace

ClassInfo* CreateClass(lua_State* L, const ClassDescription& desc) {
    StateCore* core = StateCore::From(L);
    // Both checks come before any Lua table is made, so a refused class leaves nothing behind in
    // the registry or the globals.
    if (auto it = core->byType.find(*desc.type); it != core->byType.end())
        throw Error(engine::DemangledTypeName(*desc.type) + " is already exported to Lua as " + it->second->name);
    ClassInfo* base = nullptr;
    if (desc.baseType) {
        base = FindClass(L, *desc.baseType);
        if (!base)
            throw Error("the base class " + engine::DemangledTypeName(*desc.baseType) + " of " + desc.luaName + " must be exported first");
    }
    auto owned = std::make_unique<ClassInfo>();
    ClassInfo* info = owned.get();
    info->core = core;
    info->name = desc.luaName;
    info->type = desc.type;
    info->key = desc.key;
    info->base = base;
    info->engine = desc.engine;
    info->fromObject = desc.fromObject;
    info->isInstance = desc.isInstance;
    // The chain runs from the class itself to its root, and each up converts from the entry before
    // it. For C derived from B derived from A it holds C with null, B with C to B, and A with B to
    // A.
    info->chain.push_back({desc.key, nullptr});
    if (base) {
        info->chain.insert(info->chain.end(), base->chain.begin(), base->chain.end());
        // Entry 1 is a copy of the base's own first entry, whose up is null, so the step from this
        // class to its base is filled in here.
        info->chain[1].up = desc.upToBase;
    }

    StackGuard guard(L);
    // Instance tables start as copies of the base's, so an inherited member is found in one
    // lookup, and a derived class can replace an entry without touching its base.
    info->members = NewTableCopy(L, base ? base->members : LUA_NOREF);
    info->getters = NewTableCopy(L, base ? base->getters : LUA_NOREF);
    info->setters = NewTableCopy(L, base ? base->setters : LUA_NOREF);
    // These start empty even with a base, because PushClassTable links static lookups to the
    // base's class table.
    info->staticGetters = NewTableCopy(L, LUA_NOREF);
    info->staticSetters = NewTableCopy(L, LUA_NOREF);

    lua_newtable(L);
    // An absolute index, since the pushes below keep moving the top.
    int meta = lua_gettop(L);
    PushFactory(L, "instanceIndex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->members);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->getters);
    lua_pushlightuserdata(L, info);
    lua_pushcclosure(L, &MissingThunk, 1);
    lua_call(L, 3, 1);
    lua_setfield(L, meta, "__index");
    PushFactory(L, "instanceNewIndex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->setters);
    lua_pushlightuserdata(L, info);
    lua_pushcclosure(L, &BadSetThunk, 1);
    lua_call(L, 2, 1);
    lua_setfield(L, meta, "__newindex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->gcRef);
    lua_setfield(L, meta, "__gc");
    // All classes share one function. Lua 5.1 calls __eq only when both operands have the same
    // one, so this lets boxes with different class metatables be compared.
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->eqRef);
    lua_setfield(L, meta, "__eq");
    if (base) {
        // Taken from the base's metatable rather than the core's default, so a __tostring the base
        // has by now is inherited.
        lua_rawgeti(L, LUA_REGISTRYINDEX, base->meta);
        lua_getfield(L, -1, "__tostring");
        lua_remove(L, -2);
    } else {
        lua_rawgeti(L, LUA_REGISTRYINDEX, core->toStringRef);
    }
    lua_setfield(L, meta, "__tostring");
    // luaL_ref pops what it stores, so a duplicate is handed over and the metatable stays at its
    // index.
    lua_pushvalue(L, meta);
    info->meta = luaL_ref(L, LUA_REGISTRYINDEX);

    PushClassTable(L, info, base);
    lua_pushvalue(L, -1);
    info->classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    // Given as an absolute index to the class table, which is still on top after luaL_ref popped
    // its duplicate.
    PlaceGlobal(L, info->name, lua_gettop(L));

    // The record is entered into the core only after its tables exist and its name is placed, so
    // FindClass cannot return a half-built class.
    Adopt(core, std::move(owned));
    core->byType[*desc.type] = info;
    if (base) base->derived.push_back(info);
    // Emptied with each new class, so no entry made before this class existed is used after it.
    core->engineCache.clear();
    return info;
}

ClassInfo* CreateLibrary(lua_State* L, const std::string& luaName) {
    StateCore* core = StateCore::From(L);
    auto owned = std::make_unique<ClassInfo>();
    ClassInfo* info = owned.get();
    info->core = core;
    info->name = luaName;
    // A library has no C++ type and is not entered in byType, so FindClass never returns it. It
    // has no instance tables or metatable either, only statics.
    info->library = true;
    StackGuard guard(L);
    info->staticGetters = NewTableCopy(L, LUA_NOREF);
    info->staticSetters = NewTableCopy(L, LUA_NOREF);
    PushClassTable(L, info, nullptr);
    lua_pushvalue(L, -1);
    info->classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    PlaceGlobal(L, luaName, lua_gettop(L));
    return Adopt(core, std::move(owned));
}

ClassInfo* FindClass(lua_State* L, const std::type_info& type) {
    StateCore* core = StateCore::From(L);
    auto it = core->byType.find(type);
    return it == core->byType.end() ? nullptr : it->second;
}

ClassInfo* RequireClass(lua_State* L, const std::type_info& type) {
    ClassInfo* info = FindClass(L, type);
    if (!info) throw Error(engine::DemangledTypeName(type) + " is not exported to Lua");
    return info;
}

ClassInfo* ClassOfTable(lua_State* L, int idx) {
    // When there is no metatable nothing has been pushed, so this early return leaves the stack as
    // it was; past this point two values must be popped.
    if (lua_type(L, idx) != LUA_TTABLE || !lua_getmetatable(L, idx)) return nullptr;
    lua_getfield(L, -1, kClassKey);
    auto* info = lua_type(L, -1) == LUA_TLIGHTUSERDATA ? static_cast<ClassInfo*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, 2);
    // A library's table carries the same key but its record has no type, so it gives null here
    // just like an ordinary table.
    return info && info->type ? info : nullptr;
}

}  // namespace lua::detail
