/*
 * Runs the frame functions whose registry references sit in the shared StateCore. Each dispatcher
 * checks that the state is open, pushes its arguments and passes their count to DispatchFrame,
 * which consumes them.
 */
#include "platform/lua/StateRef.h"

#include "platform/lua/Function.h"

namespace lua {

using detail::StateCore;

namespace {
// Runs frame function which (0 update, 1 late, 2 fixed) with the nargs values on top.
void DispatchFrame(StateCore* core, int which, int nargs) {
    lua_State* L = core->L;
    int ref = core->frameRefs[which];
    // Slot of the first argument: with top 5 and nargs 2, base is 4. The inserts below then give
    // handler 4, function 5, arguments 6 and 7.
    int base = lua_gettop(L) - nargs + 1;
    if (ref == LUA_NOREF) {
        // The arguments are already pushed, so they must go even when nothing runs.
        lua_settop(L, base - 1);
        return;
    }
    detail::PushMessageHandler(L);
    lua_insert(L, base);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_insert(L, base + 1);
    detail::ProtectedCall(L, base, nargs, 0);
    lua_settop(L, base - 1);
}
}  // namespace

void StateRef::DispatchUpdate(float deltaTime, float unscaledDeltaTime) const {
    if (!IsOpen()) return;
    lua_pushnumber(core_->L, deltaTime);
    lua_pushnumber(core_->L, unscaledDeltaTime);
    DispatchFrame(core_.get(), 0, 2);
}

void StateRef::DispatchLateUpdate() const {
    if (IsOpen()) DispatchFrame(core_.get(), 1, 0);
}

void StateRef::DispatchFixedUpdate(float fixedDeltaTime) const {
    if (!IsOpen()) return;
    lua_pushnumber(core_->L, fixedDeltaTime);
    DispatchFrame(core_.get(), 2, 1);
}

void StateRef::Collect() const {
    if (IsOpen()) core_->ReleasePending();
}

}  // namespace lua
