/*
 * Runs one Lua function per frame, either through the Update hook or through a direct call handed
 * to the frame pass.
 */
#include "src/Extends/UpdateExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

UpdateExt* UpdateExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAddWaking<UpdateExt>(object); }

void UpdateExt::Update() { Forwarder::CallInFramePass(*this, updateFunc); }

engine::Behaviour::DirectFrameCall UpdateExt::DirectCall(FrameHook hook) const {
    // Any other hook gets an empty DirectFrameCall, as this class has a function for Update only.
    return hook == FrameHook::Update ? Forwarder::FramePassCall(updateFunc) : DirectFrameCall{};
}

std::string UpdateExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
