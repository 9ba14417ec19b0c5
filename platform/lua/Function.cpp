/*
 * Implements the step-wise protected call and its failure path. BeginPCall records the stack top
 * in the shared core, then pushes the message handler and the function; PCall, ResultCount and
 * EndPCall all work from that recorded top. The tops form a stack, so calls through one handle or
 * its copies can nest, provided they end in reverse order.
 */
#include "platform/lua/Function.h"

#include "platform/lua/Error.h"

namespace lua {

namespace detail {

void PushMessageHandler(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->tracebackRef);
}

void ThrowCallFailure(lua_State* L, int base) {
    StateCore* core = StateCore::From(L);
    std::string message;
    // The text is copied before the stack is cut back, after which Lua may collect the string.
    if (const char* text = lua_tostring(L, -1)) message = text;
    else message = std::string("(error object is a ") + luaL_typename(L, -1) + " value)";
    std::string traceback;
    // Swapping also empties the stored traceback, so a later failure cannot report this one.
    traceback.swap(core->lastTraceback);
    lua_settop(L, base - 1);
    throw Error(message, traceback);
}

}  // namespace detail

Function Function::FromStack(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return Function();
    if (lua_type(L, idx) != LUA_TFUNCTION) detail::ThrowArgType(L, idx, "function");
    return Function(MakeCore(L, idx));
}

void Function::BeginPCall() const {
    lua_State* L = RequireState("function");
    core_->callTops.push_back(lua_gettop(L));
    detail::PushMessageHandler(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, core_->ref);
}

void Function::PCall(int nresults) const {
    if (core_->callTops.empty()) throw Error("PCall without BeginPCall");
    lua_State* L = RequireState("function");
    int top = core_->callTops.back();
    // With a recorded top of 3, the handler is at 4 and the function at 5; two arguments raise the
    // top to 7, giving 7 - 3 - 2 = 2.
    int nargs = lua_gettop(L) - top - 2;
    if (lua_pcall(L, nargs, nresults, top + 1) == 0) return;
    // The record goes before the throw, as the caller will not reach EndPCall.
    core_->callTops.pop_back();
    detail::ThrowCallFailure(L, top + 1);
}

int Function::ResultCount() const {
    if (!core_ || core_->callTops.empty() || !core_->state->IsOpen()) return 0;
    return lua_gettop(core_->state->L) - core_->callTops.back() - 1;
}

void Function::EndPCall() const {
    if (!core_ || core_->callTops.empty()) return;
    int top = core_->callTops.back();
    core_->callTops.pop_back();
    if (core_->state->IsOpen()) lua_settop(core_->state->L, top);
}

}  // namespace lua
