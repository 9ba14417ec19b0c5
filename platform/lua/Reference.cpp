/*
 * Manages registry references behind shared handles. MakeCore takes a registry slot and records it
 * with the state; Dispose and Release give it back, at once or deferred, and the reading methods
 * fetch the value by its number. All copies share one core, so its released flag unsets them
 * together.
 */
#include "platform/lua/Reference.h"

#include "platform/lua/Error.h"

namespace lua {

std::shared_ptr<detail::RefCore> Reference::MakeCore(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return nullptr;
    detail::StateCore* state = detail::StateCore::From(L);
    // luaL_ref pops what it stores, so a copy is pushed to leave the caller's stack unchanged.
    lua_pushvalue(L, idx);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    auto core = std::make_shared<detail::RefCore>(state->shared_from_this(), ref);
    state->handles[ref] = core;
    return core;
}

Reference Reference::FromStack(lua_State* L, int idx) { return Reference(MakeCore(L, idx)); }

void Reference::Dispose() {
    // Stopping at a second call matters because luaL_ref reuses freed numbers: freeing one twice
    // could drop another handle's value.
    if (!core_ || core_->released) return;
    core_->released = true;
    // A new epoch makes Function::CallIfAliveInRun discard its cached target, which would
    // otherwise keep calling a freed number.
    core_->state->handleEpoch.fetch_add(1, std::memory_order_relaxed);
    if (core_->state->CanUnrefNow())
        core_->state->Unref(core_->ref);
    else
        core_->state->DeferUnref(core_->ref);
}

void Reference::Release() {
    if (!core_ || core_->released) return;
    core_->released = true;
    core_->state->handleEpoch.fetch_add(1, std::memory_order_relaxed);
    core_->state->DeferUnref(core_->ref);
}

void Reference::ThrowUnusable(const char* what) const {
    if (!IsSet()) throw Error(std::string("attempt to use a disposed Lua ") + what);
    throw Error(std::string("attempt to use a Lua ") + what + " of a closed Lua state");
}

void Reference::PushTo(lua_State* L) const {
    if (!IsSet()) {
        lua_pushnil(L);
        return;
    }
    if (!core_->state->IsOpen()) throw Error("attempt to use a Lua value of a closed Lua state");
    // Reference numbers mean something only in their own registry; in another state the same
    // number could fetch an unrelated value.
    if (detail::StateCore::From(L) != core_->state.get()) throw Error("a Lua value was pushed into another Lua state");
    lua_rawgeti(L, LUA_REGISTRYINDEX, core_->ref);
}

int Reference::Type() const {
    lua_State* L = LuaState();
    if (!L || !IsSet()) return LUA_TNIL;
    lua_rawgeti(L, LUA_REGISTRYINDEX, core_->ref);
    int type = lua_type(L, -1);
    lua_pop(L, 1);
    return type;
}

bool Reference::SameValue(const Reference& other) const {
    // With at least one side unset, the two are equal only if both are.
    if (!IsSet() || !other.IsSet()) return IsSet() == other.IsSet();
    if (core_ == other.core_) return true;
    if (core_->state != other.core_->state) return false;
    lua_State* L = LuaState();
    if (!L) return false;
    // Two handles made separately on one value have different numbers, so the values themselves
    // must be compared.
    lua_rawgeti(L, LUA_REGISTRYINDEX, core_->ref);
    lua_rawgeti(L, LUA_REGISTRYINDEX, other.core_->ref);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

}  // namespace lua
