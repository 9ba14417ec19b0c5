#pragma once
// Names a routine started with StartCoroutine, to stop it or wait for it. Weak: it never keeps
// the routine alive, and reads as not running once the routine has ended or was stopped.
#include <memory>

namespace engine {

namespace detail {
struct RoutineTask;
}

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& other) const {
        return !task_.owner_before(other.task_) && !other.task_.owner_before(task_);
    }

    std::shared_ptr<detail::RoutineTask> Task() const { return task_.lock(); }

private:
    std::weak_ptr<detail::RoutineTask> task_;
};

}  // namespace engine
