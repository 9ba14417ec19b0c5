#pragma once
// A routine: a C++20 coroutine that runs step-wise over frames on a Behaviour.
//
//   engine::Routine Blink(int times) {
//       for (int i = 0; i < times; ++i) co_await engine::WaitForSeconds{0.5f};
//   }
//   behaviour.StartCoroutine(Blink(3));   // first step runs inside this call
//
// A routine does nothing until started (or awaited from another routine). See RoutineWait.h for
// what it can await. Member-function routines are safe: a routine stops for good when its
// Behaviour is destroyed or its object deactivated. A lambda routine must not capture what dies
// before it (the lambda object itself usually does).
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "platform/engine/core/RoutineHandle.h"
#include "platform/engine/core/RoutineWait.h"

namespace engine {

class AsyncOperation;
class RoutineQueue;

namespace detail {
struct RoutineTask;

// One suspension, recorded on the task so the scheduler knows when to resume it.
struct PendingWait {
    enum class Kind { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Condition, Operation, OtherRoutine, Queue };
    PendingWait() = default;
    explicit PendingWait(Kind k) : kind(k) {}

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;  // true when the wait is over
    AsyncOperation* operation = nullptr;
    std::shared_ptr<AsyncOperation> keepOperation;
    std::weak_ptr<RoutineTask> other;
    RoutineQueue* queue = nullptr;
};

// Records the wait on the task; defined with the scheduler.
void Suspend(RoutineTask& task, std::coroutine_handle<> leaf, PendingWait wait);

struct WaitAwaiter {
    RoutineTask* task;
    PendingWait wait;
    bool ready;

    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<> leaf) { Suspend(*task, leaf, std::move(wait)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept {
                auto next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        detail::WaitAwaiter await_transform(WaitForNextFrame);
        detail::WaitAwaiter await_transform(WaitForEndOfFrame);
        detail::WaitAwaiter await_transform(WaitForSeconds wait);
        detail::WaitAwaiter await_transform(WaitForSecondsRealtime wait);
        detail::WaitAwaiter await_transform(WaitUntil wait);
        detail::WaitAwaiter await_transform(WaitWhile wait);
        detail::WaitAwaiter await_transform(AsyncOperation& operation);
        detail::WaitAwaiter await_transform(std::shared_ptr<AsyncOperation> operation);
        detail::WaitAwaiter await_transform(const RoutineHandle& other);
        detail::WaitAwaiter await_transform(RoutineQueue& queue);

        // Awaiting a routine runs it nested on the same task; its exception is rethrown in the awaiter.
        struct NestedAwaiter;
        NestedAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }
    // Destroys the coroutine frame (and every nested one it holds).
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct Routine::promise_type::NestedAwaiter {
    Routine child;
    detail::RoutineTask* task;

    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        child.handle_.promise().task = task;
        child.handle_.promise().continuation = parent;
        return child.handle_;
    }
    void await_resume() const {
        if (child.handle_ && child.handle_.promise().exception) {
            std::rethrow_exception(child.handle_.promise().exception);
        }
    }
};

inline Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return {std::move(child), task};
}

}  // namespace engine
