#include "platform/lua/LuaLooper.h"

#include "platform/engine/World.h"

namespace lua {

void LuaLooper::Update() {
    if (!Running()) return;
    const engine::Clock& clock = GetWorld().GetClock();
    state_->DispatchUpdate(clock.deltaTime(), clock.unscaledDeltaTime());
}

void LuaLooper::FixedUpdate() {
    if (Running()) state_->DispatchFixedUpdate(GetWorld().GetClock().fixedDeltaTime());
}

void LuaLooper::LateUpdate() {
    if (!Running()) return;
    state_->DispatchLateUpdate();
    state_->Collect();
}

}  // namespace lua
