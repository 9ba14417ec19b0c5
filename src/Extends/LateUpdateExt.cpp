#include "src/Extends/LateUpdateExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

LateUpdateExt* LateUpdateExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAddWaking<LateUpdateExt>(object); }

void LateUpdateExt::LateUpdate() { Forwarder::CallInFramePass(*this, lateUpdateFunc); }

engine::Behaviour::DirectFrameCall LateUpdateExt::DirectCall(FrameHook hook) const {
    return hook == FrameHook::LateUpdate ? Forwarder::FramePassCall(lateUpdateFunc) : DirectFrameCall{};
}

std::string LateUpdateExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
