#include "src/Extends/CommonExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

CommonExt* CommonExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAddWaking<CommonExt>(object); }

void CommonExt::OnApplicationFocus(bool hasFocus) { Forwarder::Call(focusFunc, hasFocus); }
void CommonExt::OnApplicationPause(bool paused) { Forwarder::Call(pauseFunc, paused); }
void CommonExt::OnApplicationQuit() { Forwarder::Call(quitFunc); }

std::string CommonExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
