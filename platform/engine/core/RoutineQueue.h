#pragma once
// Routines waiting their turn for something other routines hand back (a slot, say). Inside an
// engine::Routine, `co_await queue;` parks the routine at the back of the queue; while parked
// the frame loops never visit it, so thousands can wait at no cost per frame. WakeOne resumes the
// routine longest in the queue where a wait for the end of the frame would: in the end-of-frame
// phase of the frame (the running one when woken during it), after the routines due there, in
// the order woken. A woken routine that parks again before anything else keeps its place at the
// front. A stopped routine simply leaves the queue. Main thread only.
#include <deque>
#include <memory>

namespace engine {

namespace detail {
struct RoutineTask;
}

class RoutineQueue {
public:
    RoutineQueue() = default;
    RoutineQueue(const RoutineQueue&) = delete;
    RoutineQueue& operator=(const RoutineQueue&) = delete;

    // False when no routine waits.
    bool WakeOne();

private:
    friend class RoutineScheduler;

    std::deque<std::weak_ptr<detail::RoutineTask>> waiting_;
};

}  // namespace engine
