#pragma once
// Runs the routines of one world: starts them, resumes them in the frame phases their waits
// name, and stops them with their Behaviour.
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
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
    // A routine that fails is reported under `where` (empty: "routine of <Type> on '<object>'").
    RoutineHandle Start(Behaviour& owner, Routine routine, std::string where = {});
    void Stop(const RoutineHandle& handle);
    void StopAll(Behaviour& owner);
    void StopEverything();

    // Frame phases: after the Update hooks (next-frame, timed, polled and handle waits), and
    // after rendering (end-of-frame waits).
    void RunNextFramePhase();
    void RunEndOfFramePhase();

    std::size_t RunningCount() const;

    void Suspend(detail::RoutineTask& task, std::coroutine_handle<> leaf, detail::PendingWait wait);
    // RoutineQueue::WakeOne: false when the task is not parked.
    bool Wake(detail::RoutineTask& task);

private:
    bool IsDue(detail::RoutineTask& task);
    void Resume(const std::shared_ptr<detail::RoutineTask>& task);
    void Finish(detail::RoutineTask& task);
    void Cancel(detail::RoutineTask& task);
    void Report(const detail::RoutineTask& task, const std::exception& error) const;
    void Report(const detail::RoutineTask& task, const char* message) const;
    std::string Where(const detail::RoutineTask& task) const;
    void Compact();
    void Unpark(detail::RoutineTask& task);
    // Every task in every place, for the stops.
    std::vector<std::shared_ptr<detail::RoutineTask>> AllTasks() const;

    World& world_;
    // The tasks the frame phases visit, in start order (a woken one goes to the end).
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
    // Waiting in a queue, unordered; and woken, in the order woken.
    std::vector<std::shared_ptr<detail::RoutineTask>> parked_;
    std::vector<std::shared_ptr<detail::RoutineTask>> woken_;
};

}  // namespace engine
