#pragma once
// What every forwarder shares: finding or adding it on a scene object, the one way it calls a Lua
// function when its event comes, and the name its failures are reported under.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/lua/Function.h"

namespace Extends {

class Forwarder {
public:
    // The object's T, added when it has none.
    template <class T>
    static T* GetOrAdd(engine::SceneObject& object) {
        if (T* existing = object.GetComponent<T>()) return existing;
        return object.AddComponent<T>();
    }

    // As GetOrAdd, but a T added to an object that is not active in the hierarchy is created and
    // enabled at once (and disabled again), so it is ready to take listeners before the object is
    // ever shown. The object ends where it was: same parent, sibling index, local values and
    // active flag.
    template <class T>
    static T* GetOrAddWaking(engine::SceneObject& object) {
        if (T* existing = object.GetComponent<T>()) return existing;
        T* added = object.AddComponent<T>();
        if (!object.IsActiveInHierarchy()) Wake(object);
        return added;
    }

    // The call protocol: nothing when the handle is unset or its state closed; otherwise one
    // protected call with the arguments and no results. A Lua error leaves as lua::Error.
    template <class... A>
    static void Call(const lua::Function& fn, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            fn.CallIfAlive();  // the frame forwarders' path: once per object and frame
        } else {
            if (!fn.IsAlive()) return;
            CallLive(fn, args...);
        }
    }

    // Call for the frame forwarders: the calls of one frame pass share one message handler.
    static void CallInFramePass(engine::Behaviour& self, const lua::Function& fn) {
        fn.CallIfAliveInRun([&] { return StartFramePassRun(self, fn); });
    }
    // The same as the direct call (engine::Behaviour::DirectCall) of a forwarder whose hook does
    // just that with its member fn.
    static engine::Behaviour::DirectFrameCall FramePassCall(const lua::Function& fn) {
        return {[](engine::Behaviour& self, const void* data) {
                    CallInFramePass(self, *static_cast<const lua::Function*>(data));
                },
                &fn};
    }

    // The same without the closed-state test: a live handle of a closed state fails with the
    // binding layer's error instead of being skipped.
    template <class... A>
    static void CallLive(const lua::Function& fn, const A&... args) {
        // One protected call with a message handler; the stack is restored whether it returns or
        // fails, and an argument that cannot cross fails before the call.
        fn.Call(args...);
    }

    // What a forwarder's hook is called in reports: the slot a script set for it, "<hook>_Lua".
    static std::string SlotName(std::string_view hook) { return std::string(hook) + "_Lua"; }

private:
    // Where a run of frame-pass calls starts: true once its end is arranged, false outside a pass.
    static bool StartFramePassRun(engine::Behaviour& self, const lua::Function& fn);

    // Moves the object to the root, active, and back, so the engine runs the creation and enable
    // steps of its new components.
    static void Wake(engine::SceneObject& object);
};

}  // namespace Extends
