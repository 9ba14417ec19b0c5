#include "src/Extends/AccelerationExt.h"

#include "platform/engine/core/Input.h"
#include "platform/lua/ValueTypes.h"
#include "src/Extends/Forwarder.h"

namespace Extends {

AccelerationExt* AccelerationExt::GetOrAdd(engine::SceneObject& object) {
    return Forwarder::GetOrAdd<AccelerationExt>(object);
}

void AccelerationExt::Update() {
    // Read only when a call will be made.
    if (!accelerationFunc.IsAlive()) return;
    Forwarder::CallLive(accelerationFunc, engine::Input::acceleration());
}

std::string AccelerationExt::HookName(std::string_view) const {
    return "Onacceleration_Lua";
}

}  // namespace Extends
