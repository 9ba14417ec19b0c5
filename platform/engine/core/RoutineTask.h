#pragma once
// Scheduler state of one started routine. Internal to the engine.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Routine.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

namespace detail {

struct RoutineTask : std::enable_shared_from_this<RoutineTask> {
    // Where the scheduler keeps it: its frame list, the parked set (waiting in a RoutineQueue,
    // out of the frame loops) or the woken list (due at the end of the end-of-frame phase).
    enum class Place { Frame, Parked, Woken };

    Routine root;                  // owns the outermost frame and, through it, the nested ones
    std::coroutine_handle<> leaf;  // innermost suspended frame: the one to resume
    Ref<Behaviour> owner;
    std::string where;             // its name in failure reports; empty: the default
    RoutineScheduler* scheduler = nullptr;
    PendingWait wait;
    double waitUntil = 0;          // for timed waits, on the clock the wait counts
    std::int64_t waitFrame = 0;    // frame in which it suspended
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    Place place = Place::Frame;
    std::size_t parkedAt = 0;               // its index in the parked set
    bool parked = false;                    // waiting in a queue, not yet woken
    bool wakePending = false;               // woken, not yet resumed
    RoutineQueue* wokenBy = nullptr;        // parking again there keeps its place at the front
};

}  // namespace detail
}  // namespace engine
