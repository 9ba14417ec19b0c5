#pragma once
// The process-wide queue through which other threads (SDK stand-ins, native callbacks) hand
// work to the main thread. The frame loop calls Drain once per frame.
#include <cstddef>
#include <functional>

namespace engine {

class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    // Any thread. An empty action throws std::invalid_argument.
    static void Enqueue(Action action);

    // Main thread. Runs queued actions in arrival order until the queue is empty, so actions
    // pushed while draining (by the actions themselves or by other threads) run in this same
    // drain. An action that throws ends the drain: the exception leaves Drain, and the actions
    // behind it stay queued, in order, for the next drain. Returns how many actions ran
    // (the throwing one not counted).
    static std::size_t Drain();

    static std::size_t Pending();
    // Drops every queued action; for tests.
    static void Clear();
};

}  // namespace engine
