#pragma once
// Scheduler state of one started routine. Internal to the engine.
#include <coroutine>
#include <cstdint>
#include <string>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Routine.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

namespace detail {

struct RoutineTask {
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
};

}  // namespace detail
}  // namespace engine
