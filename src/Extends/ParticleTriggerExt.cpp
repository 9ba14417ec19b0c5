#include "src/Extends/ParticleTriggerExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

ParticleTriggerExt* ParticleTriggerExt::GetOrAdd(engine::SceneObject& object) {
    return Forwarder::GetOrAdd<ParticleTriggerExt>(object);
}

void ParticleTriggerExt::OnParticleTrigger() { Forwarder::Call(triggerFunc); }

std::string ParticleTriggerExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
