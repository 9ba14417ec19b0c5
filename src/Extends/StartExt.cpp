/*
 * Runs a list of Lua listeners for start, enable and disable. Each list begins with a shared
 * do-nothing listener; scripts then add to and remove from the lists, and the engine hooks run
 * them.
 */
#include "src/Extends/StartExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

namespace {
// One do-nothing listener per kind of list, shared by every instance.
const ListenerList::ListenerPtr& NothingOnStart() {
    // Built at the first call and kept for the life of the program, so constructing another
    // StartExt makes no new placeholder.
    static const auto listener = ListenerList::MakeDoNothing();
    return listener;
}
const ListenerList::ListenerPtr& NothingOnEnable() {
    static const auto listener = ListenerList::MakeDoNothing();
    return listener;
}
const ListenerList::ListenerPtr& NothingOnDisable() {
    static const auto listener = ListenerList::MakeDoNothing();
    return listener;
}
}  // namespace

StartExt::StartExt()
    : mStartListeners(NothingOnStart()), mOnEnableListeners(NothingOnEnable()), mOnDisableListeners(NothingOnDisable()) {}

StartExt* StartExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAddWaking<StartExt>(object); }

void StartExt::Start() { mStartListeners.Run(); }
void StartExt::OnEnable() { mOnEnableListeners.Run(); }
void StartExt::OnDisable() { mOnDisableListeners.Run(); }

// The three hooks handled here are reported by list name; any other hook falls through to the base
// class's naming.
std::string StartExt::HookName(std::string_view hook) const {
    if (hook == "Start") return "mStartListeners listener";
    if (hook == "OnEnable") return "mOnEnableListeners listener";
    if (hook == "OnDisable") return "mOnDisableListeners listener";
    return Behaviour::HookName(hook);
}

}  // namespace Extends
