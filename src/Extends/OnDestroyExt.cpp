#include "src/Extends/OnDestroyExt.h"

#include <exception>

#include "src/Extends/Forwarder.h"

namespace Extends {

namespace {
const ListenerList::ListenerPtr& NothingOnDestroy() {
    static const auto listener = ListenerList::MakeDoNothing();
    return listener;
}
}  // namespace

OnDestroyExt::OnDestroyExt() : mOnDestroyListeners(NothingOnDestroy()) {}

OnDestroyExt* OnDestroyExt::GetOrAdd(engine::SceneObject& object) {
    return Forwarder::GetOrAddWaking<OnDestroyExt>(object);
}

void OnDestroyExt::OnDestroy() {
    // Caught here rather than by the engine so that nothing of the failure travels further than
    // the console line; the later listeners are skipped.
    try {
        mOnDestroyListeners.Run();
    } catch (const std::exception& error) {
        ReportHookException("OnDestroy", error);
    } catch (...) {
        ReportHookException("OnDestroy", "unknown exception");
    }
}

std::string OnDestroyExt::HookName(std::string_view hook) const {
    if (hook == "OnDestroy") return "mOnDestroyListeners listener";
    return Behaviour::HookName(hook);
}

}  // namespace Extends
