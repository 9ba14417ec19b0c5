/*
 * Forwards the engine's 2D trigger hooks to the Lua function in the matching slot, each slot being
 * independent of the others.
 */
#include "src/Extends/Trigger2DExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

Trigger2DExt* Trigger2DExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<Trigger2DExt>(object); }

void Trigger2DExt::OnTriggerEnter2D(engine::Component* other) { Forwarder::Call(enterFunc, other); }
void Trigger2DExt::OnTriggerExit2D(engine::Component* other) { Forwarder::Call(exitFunc, other); }
void Trigger2DExt::OnTriggerStay2D(engine::Component* other) {
    // Stay can arrive again and again during an overlap; with no function set, it ends at this
    // test.
    if (stayFunc.IsSet()) Forwarder::CallLive(stayFunc, other);
}

std::string Trigger2DExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
