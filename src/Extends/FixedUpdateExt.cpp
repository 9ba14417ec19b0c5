#include "src/Extends/FixedUpdateExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

FixedUpdateExt* FixedUpdateExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAddWaking<FixedUpdateExt>(object); }

void FixedUpdateExt::FixedUpdate() { Forwarder::CallInFramePass(*this, fixedUpdateFunc); }

engine::Behaviour::DirectFrameCall FixedUpdateExt::DirectCall(FrameHook hook) const {
    return hook == FrameHook::FixedUpdate ? Forwarder::FramePassCall(fixedUpdateFunc) : DirectFrameCall{};
}

std::string FixedUpdateExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
