/*
 * Binds the scripting side of Behaviour: the enabled state, coroutines and delayed calls. Lua
 * functions given to Invoke and InvokeRepeating are wrapped by Caller, and the id that comes back
 * can be handed to CancelInvoke.
 */
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"
#include "platform/lua/engine/LuaRoutine.h"

namespace lua::bindings {

namespace {
using engine::Behaviour;

// Delayed calls run a Lua function; one that fails is reported by the engine's hook guard
// and the others still run.
std::function<void()> Caller(Function fn) {
    // The closure owns the function. IsAlive is tested when the delay runs out, not when the call
    // is scheduled, so a function that is no longer alive by then is skipped.
    return [fn = std::move(fn)] {
        if (fn.IsAlive()) fn.Call();
    };
}
}  // namespace

void RegisterBehaviour(State& state) {
    lua::Class<Behaviour, engine::Component>(state, "Behaviour")
        .Property("enabled", &Behaviour::IsEnabled, &Behaviour::SetEnabled)
        .Property("isActiveAndEnabled", &Behaviour::IsActiveAndEnabled)
        .Method("StartCoroutine", &LuaRoutine::Start)
        .Method("StopCoroutine", [](Behaviour& b, const engine::RoutineHandle& handle) { b.StopCoroutine(handle); })
        .Method("StopAllCoroutines", &Behaviour::StopAllCoroutines)
        .Method("Invoke",
                [](Behaviour& b, Function fn, float delay) {
                    // The id travels as a double, Lua's number type, and CancelInvoke casts it
                    // back to InvokeId. Whole numbers stay exact in a double up to 2^53.
                    return static_cast<double>(b.Invoke(Caller(std::move(fn)), delay));
                })
        .Method("InvokeRepeating",
                [](Behaviour& b, Function fn, float delay, float repeat) {
                    return static_cast<double>(b.InvokeRepeating(Caller(std::move(fn)), delay, repeat));
                })
        .Method("CancelInvoke", [](Behaviour& b) { b.CancelInvoke(); })
        .Method("CancelInvoke",
                [](Behaviour& b, double id) { b.CancelInvoke(static_cast<Behaviour::InvokeId>(id)); })
        .Method("IsInvoking", &Behaviour::IsInvoking);
}

void RegisterLuaRoutine(State& state) {
    lua::Class<engine::RoutineHandle>(state, "Routine").Property("isRunning", &engine::RoutineHandle::IsRunning);
    // The waits are registered on the raw lua_State, outside the Class binding of the routine
    // handle.
    LuaRoutine::RegisterWaits(state.LuaState());
}

}  // namespace lua::bindings
