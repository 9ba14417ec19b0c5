/*
 * Forwards the engine's update callbacks to the Lua state through Guarded, which skips a state
 * that is not open and turns a lua::Error into a failure report.
 */
#include "platform/lua/LuaLooper.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/FailureReport.h"
#include "platform/engine/core/World.h"
#include "platform/lua/Error.h"

namespace lua {

void LuaLooper::Register() { engine::ComponentRegistry::Register<LuaLooper>("LuaLooper"); }

// Only lua::Error is caught; other exceptions go on to the engine.
template <class F>
void LuaLooper::Guarded(const char* event, F&& dispatch) {
    if (!state_.IsOpen()) return;
    try {
        dispatch();
    } catch (const Error& error) {
        engine::LogFailure(std::string("FrameEvents.") + event + " dispatch", error);
    }
}

void LuaLooper::Update() {
    const engine::Clock& clock = GetWorld().GetClock();
    Guarded("Update", [&] { state_.DispatchUpdate(clock.deltaTime(), clock.unscaledDeltaTime()); });
}

void LuaLooper::FixedUpdate() {
    Guarded("FixedUpdate", [&] { state_.DispatchFixedUpdate(GetWorld().GetClock().fixedDeltaTime()); });
}

void LuaLooper::LateUpdate() {
    Guarded("LateUpdate", [&] { state_.DispatchLateUpdate(); });
    // Handles dropped this frame, on any thread, give their references back here.
    state_.Collect();
}

}  // namespace lua
