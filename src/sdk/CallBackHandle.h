#pragma once
// One handle variable of a callback class, and the queued call that reads it at drain time.
// Scripts write the variable on the main thread while SDK threads read it, so every read and
// write is one atomic exchange of the whole reference. The queued action holds the object, the
// argument and which variable to read, never the callable: a handle replaced before the drain
// gets the event, one emptied drops it.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/MainThreadDispatcher.h"
#include "platform/lua/Error.h"
#include "platform/lua/Stack.h"

namespace MySdk {

template <class Arg>
class CallBackHandle {
public:
    using Callable = std::function<void(Arg)>;

    std::shared_ptr<const Callable> Load() const { return slot_.load(); }
    bool IsSet() const { return Load() != nullptr; }

    // What scripts read and write: an empty function stands for nil.
    Callable Get() const {
        auto held = Load();
        return held ? *held : Callable();
    }
    void Set(Callable callable) {
        slot_.store(callable ? std::make_shared<const Callable>(std::move(callable)) : nullptr);
    }

private:
    std::atomic<std::shared_ptr<const Callable>> slot_;
};

// Runs on the main thread: the variable as it is now, with the event's argument. A Lua error
// leaves with the variable's name before its message, so the one report the drain writes says
// which handler failed.
template <class Arg>
void InvokeHandle(const CallBackHandle<Arg>& handle, const Arg& arg, const char* name) {
    const auto callable = handle.Load();
    if (!callable) return;
    if (const auto* made = callable->template target<lua::LuaCallable<void(Arg)>>(); made && !made->fn.IsAlive()) return;
    try {
        (*callable)(arg);
    } catch (const lua::Error& error) {
        throw lua::Error(std::string(name) + ": " + error.what(), error.Traceback());
    }
}

// Any thread. An event that finds the variable empty is dropped for good.
template <class Self, class Arg>
void QueueHandle(Self& self, CallBackHandle<Arg> Self::*handle, Arg arg, const char* name) {
    if (!(self.*handle).IsSet()) return;
    engine::MainThreadDispatcher::Enqueue(
        [object = self.shared_from_this(), handle, arg = std::move(arg), name] { InvokeHandle((*object).*handle, arg, name); });
}

}  // namespace MySdk
