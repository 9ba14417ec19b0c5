/*
 * Turns C++ objects into Lua userdata, keeping one userdata per object where it can. Engine
 * objects are looked up by instance id and shared objects by address, each in a registry table
 * with weak values, so a listing alone keeps nothing alive. On a miss a Box is built in fresh
 * userdata, given its class metatable and listed. PushFreshShared leaves out the listing, and
 * ListShared can add it later.
 */
#include "platform/lua/Error.h"
#include "platform/lua/detail/ClassInfo.h"
#include "platform/engine/core/TypeName.h"

namespace lua::detail {

namespace {

// The registered class that fits an engine object best: its own, else the most derived
// registered ancestor. Cached by dynamic type.
ClassInfo* ResolveEngine(StateCore* core, engine::Object* object, ClassInfo* fallback) {
    std::type_index type(typeid(*object));
    auto cached = core->engineCache.find(type);
    ClassInfo* best = nullptr;
    if (cached != core->engineCache.end()) {
        best = cached->second;
    } else {
        auto exact = core->byType.find(type);
        if (exact != core->byType.end() && exact->second->engine) {
            best = exact->second;
        } else {
            // The longest chain wins among the classes that accept the object: with fitting chains
            // of 2 and 3 entries, the one of 3 is taken. On a tie the class met first stays.
            for (const auto& c : core->classes)
                if (c->engine && c->isInstance && c->isInstance(object) && (!best || c->chain.size() > best->chain.size()))
                    best = c.get();
        }
        // A null result is cached too, so a type that fits nothing is not searched again. The
        // fallback is applied after this and stays out of the cache, because it belongs to the
        // single call.
        core->engineCache[type] = best;
    }
    if (!best) best = fallback;
    if (!best) throw Error("no Lua class is exported for " + engine::DemangledTypeName(typeid(*object)));
    return best;
}

}  // namespace

void PushEngineObject(lua_State* L, engine::Object* object, ClassInfo* fallback, std::shared_ptr<void> owner) {
    if (!object || object->IsDestroyed()) {
        lua_pushnil(L);
        return;
    }
    // An object owned through shared_ptr (an asset) is held by its userdata however it arrives.
    if (!owner) owner = object->SharedOwner();
    StateCore* core = StateCore::From(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->objectsRef);
    lua_pushnumber(L, static_cast<lua_Number>(object->GetInstanceID()));
    lua_rawget(L, -2);
    // The id alone is not enough: the box found must still refer to this very object, otherwise a
    // new one replaces its entry.
    if (Box* found = ToBox(L, -1); found && found->Object() == object) {
        // A box first made without an owner takes one over here, so from now on the userdata keeps
        // the object alive.
        if (owner && !found->owner) found->owner = std::move(owner);
        lua_remove(L, -2);
        return;
    }
    // The objects table is dropped too and fetched again below, because ResolveEngine may throw
    // and must not leave values on the stack.
    lua_pop(L, 2);
    ClassInfo* cls = ResolveEngine(core, object, fallback);
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->objectsRef);
    Box* box = new (lua_newuserdata(L, sizeof(Box))) Box();
    box->cls = cls;
    box->kind = BoxKind::Engine;
    box->liveness = object->Liveness();
    box->identity = box->liveness.get();
    box->owner = std::move(owner);
    // The metatable goes on once the box is filled in, so its metamethods never see a half-built
    // box.
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->meta);
    lua_setmetatable(L, -2);
    lua_pushnumber(L, static_cast<lua_Number>(object->GetInstanceID()));
    lua_pushvalue(L, -2);
    // The stack here is objects table, box, id, box, so -4 is the table; the remove that follows
    // leaves just the box.
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

void PushShared(lua_State* L, std::shared_ptr<void> owner, void* ptr, const void* identity, ClassInfo* cls) {
    StateCore* core = StateCore::From(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->sharedRef);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_rawget(L, -2);
    // The address alone does not settle it: the existing box must also have a class with a
    // non-negative depth for the requested one. Otherwise a second box is made and takes over the
    // entry for this address.
    if (Box* found = ToBox(L, -1); found && found->identity == identity && found->cls->Depth(cls->key) >= 0) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    Box* box = new (lua_newuserdata(L, sizeof(Box))) Box();
    box->cls = cls;
    box->kind = BoxKind::Shared;
    box->ptr = ptr;
    box->identity = identity;
    box->owner = std::move(owner);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->meta);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

// Makes a new userdata on every call, without looking for one that already holds the same pointer.
void PushFreshShared(lua_State* L, std::shared_ptr<void> owner, void* ptr, ClassInfo* cls) {
    Box* box = new (lua_newuserdata(L, sizeof(Box))) Box();
    box->cls = cls;
    box->kind = BoxKind::Shared;
    box->ptr = ptr;
    box->identity = ptr;
    box->owner = std::move(owner);
    box->listed = false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->meta);
    lua_setmetatable(L, -2);
}

void ListShared(lua_State* L, int idx, Box* box) {
    if (box->listed) return;
    // Made absolute before anything is pushed: with 5 values on the stack, -1 becomes 5 + (-1) + 1
    // = 5. Pseudo-indices do not survive this, so idx must name a real stack slot.
    const int at = idx > 0 ? idx : lua_gettop(L) + idx + 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->sharedRef);
    lua_pushlightuserdata(L, const_cast<void*>(box->identity));
    lua_pushvalue(L, at);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    box->listed = true;
}

}  // namespace lua::detail
