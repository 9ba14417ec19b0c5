/*
 * Holds the C functions that Lua calls for boxed objects and pushed callables: collection,
 * equality, printing, and the fallbacks for keys that have no accessor. InstallSharedMetamethods
 * stores the shared ones in the registry once per state, and must run before SetCallableMeta,
 * which reads one of those references. The write fallbacks that name a class find its ClassInfo in
 * their first upvalue.
 */
#include "platform/lua/detail/Metamethods.h"

#include "platform/lua/detail/ClassInfo.h"
#include "platform/lua/detail/ErrorTexts.h"
#include "platform/lua/detail/Invoke.h"

namespace lua::detail {

namespace {

// Whether the table at registry reference ref holds the key at idx.
bool HasKey(lua_State* L, int ref, int idx) {
    // idx has to be positive, since pushing the table shifts negative indexes. The raw read keeps
    // metamethods out of the test.
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushvalue(L, idx);
    lua_rawget(L, -2);
    bool found = !lua_isnil(L, -1);
    lua_pop(L, 2);
    return found;
}

int BoxGc(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b) return 0;
    StateCore* core = StateCore::From(L);
    // A counter rather than a flag, so that nested finalizers keep it above zero until the
    // outermost is done.
    ++core->finalizing;
    // Lua owns the userdata memory, so only the destructor is run and nothing is freed here.
    b->~Box();
    b->magic = 0;
    --core->finalizing;
    return 0;
}

int BoxEq(lua_State* L) {
    Box* a = ToBox(L, 1);
    Box* b = ToBox(L, 2);
    // Compares the identity of the boxed objects, so two separate userdata for one object are
    // equal. If either side is not a box the result is false.
    lua_pushboolean(L, a && b && a->identity == b->identity);
    return 1;
}

int BoxToString(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b) {
        lua_pushstring(L, "userdata");
        return 1;
    }
    if (b->kind == BoxKind::Engine) {
        engine::Object* o = b->Object();
        // The box can outlive its engine object, in which case there is no name to ask for.
        if (!o) lua_pushstring(L, "null");
        else lua_pushfstring(L, "%s (%s)", o->GetName().c_str(), b->cls->name.c_str());
    } else {
        lua_pushstring(L, b->cls->name.c_str());
    }
    return 1;
}

int CallableGc(lua_State* L) {
    auto* header = static_cast<CallableHeader*>(lua_touserdata(L, 1));
    if (!header || !header->destroy) return 0;
    StateCore* core = StateCore::From(L);
    ++core->finalizing;
    header->destroy(header);
    // Clearing the pointer makes a second run return at the check above instead of destroying the
    // function twice.
    header->destroy = nullptr;
    --core->finalizing;
    return 0;
}

}  // namespace

// An unknown key on a live object reads as nil, which lets scripts probe for members; on nil or a
// destroyed object it is an error.
int MissingThunk(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b || b->IsDead()) {
        PushText(L, NilIndexText(KeyText(L, 2)));
        return lua_error(L);
    }
    lua_pushnil(L);
    return 1;
}

int BadSetThunk(lua_State* L) {
    auto* info = static_cast<ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    Box* b = ToBox(L, 1);
    const char* key = KeyText(L, 2);
    if (!b || b->IsDead()) {
        PushText(L, NilIndexText(key));
        return lua_error(L);
    }
    // This runs when no setter was found, so a getter under the same key means the property can be
    // read but not written.
    PushText(L, HasKey(L, info->getters, 2) ? ReadOnlyText(info->name, key) : NoMemberText(info->name, key));
    return lua_error(L);
}

int StaticBadSetThunk(lua_State* L) {
    auto* info = static_cast<ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (HasKey(L, info->staticGetters, 2)) {
        PushText(L, ReadOnlyText(info->name, KeyText(L, 2)));
        return lua_error(L);
    }
    // Cutting the stack to table, key and value puts the pair on top for rawset. The raw write
    // stores a new field in the class table without calling __newindex, which would lead back
    // here.
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

void InstallSharedMetamethods(lua_State* L) {
    StateCore* core = StateCore::From(L);
    lua_pushcfunction(L, &BoxGc);
    core->gcRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, &BoxEq);
    core->eqRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, &BoxToString);
    core->toStringRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_newtable(L);
    lua_pushcfunction(L, &CallableGc);
    lua_setfield(L, -2, "__gc");
    core->callableMetaRef = luaL_ref(L, LUA_REGISTRYINDEX);
}

void SetCallableMeta(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->callableMetaRef);
    lua_setmetatable(L, -2);
}

}  // namespace lua::detail
