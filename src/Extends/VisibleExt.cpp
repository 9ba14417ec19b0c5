/*
 * Forwards the two visibility hooks to their own Lua slots, so a script may set either one alone.
 */
#include "src/Extends/VisibleExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

VisibleExt* VisibleExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAddWaking<VisibleExt>(object); }

void VisibleExt::OnBecameInvisible() { Forwarder::Call(invisibleFunc); }
void VisibleExt::OnBecameVisible() { Forwarder::Call(visibleFunc); }

std::string VisibleExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
