/*
 * Turns what a routine co_awaits, nested routines aside, into a PendingWait and a ready flag. When
 * the flag is true the coroutine runs straight on; otherwise WaitAwaiter hands the record to
 * detail::Suspend, which passes it to the task's scheduler. The promise's task pointer has to be
 * set before the first await: Start does that for a root routine, NestedAwaiter for a child.
 */
#include "platform/engine/core/Routine.h"

#include <stdexcept>

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/RoutineQueue.h"
#include "platform/engine/core/RoutineScheduler.h"
#include "platform/engine/core/RoutineTask.h"

namespace engine {

using Kind = detail::PendingWait::Kind;

void detail::Suspend(RoutineTask& task, std::coroutine_handle<> leaf, PendingWait wait) {
    task.scheduler->Suspend(task, leaf, std::move(wait));
}

bool RoutineHandle::IsRunning() const {
    auto task = task_.lock();
    return task && !task->finished;
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitForNextFrame) {
    return {task, detail::PendingWait(Kind::NextFrame), false};
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return {task, detail::PendingWait(Kind::EndOfFrame), false};
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    detail::PendingWait pending(Kind::ScaledSeconds);
    pending.seconds = wait.seconds;
    return {task, std::move(pending), false};
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    detail::PendingWait pending(Kind::RealSeconds);
    pending.seconds = wait.seconds;
    return {task, std::move(pending), false};
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    if (!wait.condition) throw std::invalid_argument("WaitUntil needs a condition");
    const bool ready = wait.condition();
    detail::PendingWait pending(Kind::Condition);
    // Moved only after the call above, which still needs the condition in place.
    pending.condition = std::move(wait.condition);
    return {task, std::move(pending), ready};
}

detail::WaitAwaiter Routine::promise_type::await_transform(WaitWhile wait) {
    if (!wait.condition) throw std::invalid_argument("WaitWhile needs a condition");
    const bool ready = !wait.condition();
    detail::PendingWait pending(Kind::Condition);
    // Stored negated, because the scheduler takes true as the end of the wait: while the caller's
    // condition gives true, this gives false and the routine stays suspended.
    pending.condition = [condition = std::move(wait.condition)] { return !condition(); };
    return {task, std::move(pending), ready};
}

detail::WaitAwaiter Routine::promise_type::await_transform(AsyncOperation& operation) {
    detail::PendingWait pending(Kind::Operation);
    // Only the address is kept, so the caller's operation must outlive the wait.
    pending.operation = &operation;
    return {task, std::move(pending), operation.isDone()};
}

detail::WaitAwaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) {
    if (!operation) throw std::invalid_argument("a routine cannot wait for an empty operation");
    detail::PendingWait pending(Kind::Operation);
    pending.operation = operation.get();
    const bool ready = operation->isDone();
    // Shares ownership, so the raw pointer above stays valid while suspended. The move empties the
    // parameter, hence isDone is read first.
    pending.keepOperation = std::move(operation);
    return {task, std::move(pending), ready};
}

detail::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    detail::PendingWait pending(Kind::OtherRoutine);
    // Null for an empty handle or a task already gone; such a handle is not running either, so the
    // wait is ready at once.
    pending.other = other.Task();
    return {task, std::move(pending), !other.IsRunning()};
}

detail::WaitAwaiter Routine::promise_type::await_transform(RoutineQueue& queue) {
    detail::PendingWait pending(Kind::Queue);
    pending.queue = &queue;
    return {task, std::move(pending), false};
}

}  // namespace engine
