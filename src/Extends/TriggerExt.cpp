/*
 * Forwards the engine's 3D trigger hooks to three separate Lua slots, which scripts fill through
 * the OnTrigger members of the scene object.
 */
#include "src/Extends/TriggerExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

TriggerExt* TriggerExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<TriggerExt>(object); }

void TriggerExt::OnTriggerEnter(engine::Component* other) { Forwarder::Call(enterFunc, other); }
void TriggerExt::OnTriggerExit(engine::Component* other) { Forwarder::Call(exitFunc, other); }
void TriggerExt::OnTriggerStay(engine::Component* other) {
    // CallLive is reached only with a set slot, so the unset case has to be caught here.
    if (stayFunc.IsSet()) Forwarder::CallLive(stayFunc, other);
}

std::string TriggerExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
