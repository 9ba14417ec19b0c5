#include "src/Extends/LateUpdateExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

LateUpdateExt* LateUpdateExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAddWaking<LateUpdateExt>(object); }

void LateUpdateExt::LateUpdate() { Forwarder::CallInFramePass(*this, lateUpdateFunc); }

std::string LateUpdateExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
