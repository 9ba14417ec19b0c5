#pragma once
// Runs the routines of one world: starts them, resumes them in the frame phases their waits
// name, and stops them with their Behaviour.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"

namespace engine {

class Behaviour;
class World;

namespace detail {
struct RoutineTask;
}

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once; the returned handle reads not running if it already ended.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Behaviour& owner);
    void StopEverything();

    // Frame phases: after the Update hooks (next-frame, timed, polled and handle waits), and
    // after rendering (end-of-frame waits).
    void RunNextFramePhase();
    void RunEndOfFramePhase();

    std::size_t RunningCount() const;

    void Suspend(detail::RoutineTask& task, std::coroutine_handle<> leaf, detail::PendingWait wait);

private:
    bool IsDue(detail::RoutineTask& task);
    void Resume(const std::shared_ptr<detail::RoutineTask>& task);
    void Finish(detail::RoutineTask& task);
    void Cancel(detail::RoutineTask& task);
    void Report(const detail::RoutineTask& task, const char* message) const;
    void Compact();

    World& world_;
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
};

}  // namespace engine
