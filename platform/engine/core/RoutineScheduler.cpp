/*
 * Drives started routines through the frames. Start runs a routine up to its first wait, Suspend
 * records that wait on the task, and the two phases hand due tasks to Resume, which ends in
 * another Suspend or in Finish. A task awaiting a queue moves from the frame list to the parked
 * set at the next Compact, and WakeOne puts it on the woken list for the end-of-frame phase.
 * Finish leaves a frame-list entry in place, marked finished, for a later sweep, so index loops
 * stay valid while routines start and stop others.
 */
#include "platform/engine/core/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/FailureReport.h"
#include "platform/engine/core/RoutineQueue.h"
#include "platform/engine/core/RoutineTask.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"

namespace engine {

using detail::PendingWait;
using detail::RoutineTask;
using Place = RoutineTask::Place;

bool RoutineQueue::WakeOne() {
    while (!waiting_.empty()) {
        // A stopped routine leaves its entry behind. It locks to null or is turned down by Wake,
        // and the loop goes on to the next one.
        std::shared_ptr<RoutineTask> task = waiting_.front().lock();
        waiting_.pop_front();
        if (task && task->scheduler->Wake(*task)) {
            task->wokenBy = this;
            return true;
        }
    }
    return false;
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, std::string where) {
    if (!routine || routine.IsDone()) {
        throw std::invalid_argument("StartCoroutine needs a routine that has not run yet");
    }
    auto task = std::make_shared<RoutineTask>();
    task->root = std::move(routine);
    task->leaf = task->root.GetHandle();
    task->owner = &owner;
    task->where = std::move(where);
    task->scheduler = this;
    // The first co_await copies this pointer into its awaiter, so it must be set before Resume.
    task->root.GetHandle().promise().task = task.get();
    ++owner.routineCount_;
    // Listed before the first step runs, so that a StopAll called from inside that step finds the
    // task.
    tasks_.push_back(task);
    Resume(task);
    return RoutineHandle(task);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto task = handle.Task()) Cancel(*task);
}

std::vector<std::shared_ptr<RoutineTask>> RoutineScheduler::AllTasks() const {
    std::vector<std::shared_ptr<RoutineTask>> all(tasks_);
    all.insert(all.end(), woken_.begin(), woken_.end());
    all.insert(all.end(), parked_.begin(), parked_.end());
    return all;
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    // Index loop: stopping runs destructors of the routine's locals, which may start others.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        // A copy, not a reference: a routine started by one of those destructors can make tasks_
        // grow and move its storage.
        auto task = tasks_[i];
        if (!task->finished && task->owner.Get() == &owner) Cancel(*task);
    }
    if (woken_.empty() && parked_.empty()) return;
    // Works on a snapshot, since Finish reorders parked_ as it takes a task out.
    for (const auto& task : AllTasks()) {
        if (!task->finished && task->owner.Get() == &owner) Cancel(*task);
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        // A running task is passed over, because destroying a coroutine that is not suspended is
        // undefined.
        if (!task->running) Finish(*task);
    }
    for (const auto& task : AllTasks()) {
        if (!task->running) Finish(*task);
    }
    // parked_ needs no sweep: Finish removes a parked task from it directly.
    std::erase_if(tasks_, [](const auto& task) { return task->finished; });
    std::erase_if(woken_, [](const auto& task) { return task->finished; });
}

std::size_t RoutineScheduler::RunningCount() const {
    const auto all = AllTasks();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [](const auto& task) { return !task->finished; }));
}

void RoutineScheduler::Suspend(RoutineTask& task, std::coroutine_handle<> leaf, PendingWait wait) {
    const Clock& clock = world_.GetClock();
    task.leaf = leaf;
    task.waitFrame = clock.frameCount();
    // With game time at 10.0, a wait of 0.5 seconds gives 10.5, and the first next-frame phase
    // that reads 10.5 or more resumes the routine.
    if (wait.kind == PendingWait::Kind::ScaledSeconds) task.waitUntil = clock.time() + wait.seconds;
    if (wait.kind == PendingWait::Kind::RealSeconds) task.waitUntil = clock.realtimeSinceStartup() + wait.seconds;
    task.wait = std::move(wait);
    // Cleared by every suspension, so the place at the front is kept only if the very next wait is
    // on the same queue. A routine that awaits a frame in between goes to the back.
    RoutineQueue* wokenBy = std::exchange(task.wokenBy, nullptr);
    if (task.wait.kind != PendingWait::Kind::Queue) return;
    // Parked: the frame lists let go of it at their next compaction.
    task.parked = true;
    RoutineQueue& queue = *task.wait.queue;
    if (wokenBy == &queue) {
        queue.waiting_.push_front(task.weak_from_this());
    } else {
        queue.waiting_.push_back(task.weak_from_this());
    }
}

bool RoutineScheduler::Wake(RoutineTask& task) {
    if (task.finished || !task.parked) return false;
    task.parked = false;
    task.wakePending = true;
    // Replaces the queue wait, so the end-of-frame loop also picks up a task that Compact has not
    // yet taken off the frame list.
    task.wait = PendingWait(PendingWait::Kind::EndOfFrame);
    // One still on the frame list resumes from there if its place is still ahead, else here.
    woken_.push_back(task.shared_from_this());
    // By now woken_ holds a reference, so the task survives losing the one in parked_.
    if (task.place == Place::Parked) {
        Unpark(task);
        task.place = Place::Woken;
    }
    return true;
}

// Fills the gap with the last entry, at a cost that does not grow with the set. Taking out index 1
// of 4 moves the task at index 3 to 1, sets its parkedAt to 1 and drops the last slot. The order
// of parked_ is therefore lost; turns are kept by the queue itself.
void RoutineScheduler::Unpark(RoutineTask& task) {
    const std::size_t at = task.parkedAt;
    if (at + 1 != parked_.size()) {
        parked_[at] = std::move(parked_.back());
        parked_[at]->parkedAt = at;
    }
    parked_.pop_back();
}

bool RoutineScheduler::IsDue(RoutineTask& task) {
    const Clock& clock = world_.GetClock();
    // Nothing is due in the frame it suspended in: a wait of 0 seconds made in frame 7 resumes in
    // frame 8 at the earliest.
    if (task.waitFrame >= clock.frameCount()) return false;
    switch (task.wait.kind) {
        case PendingWait::Kind::NextFrame: return true;
        case PendingWait::Kind::EndOfFrame: return false;
        case PendingWait::Kind::ScaledSeconds: return clock.time() >= task.waitUntil;
        case PendingWait::Kind::RealSeconds: return clock.realtimeSinceStartup() >= task.waitUntil;
        case PendingWait::Kind::Condition: return task.wait.condition();
        case PendingWait::Kind::Operation: return task.wait.operation->isDone();
        case PendingWait::Kind::OtherRoutine: {
            // A null lock means the other task is gone altogether, which counts as ended.
            auto other = task.wait.other.lock();
            return !other || other->finished;
        }
        case PendingWait::Kind::Queue: return false;
    }
    return false;
}

void RoutineScheduler::RunNextFramePhase() {
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto task = tasks_[i];
        if (task->finished || task->running || !task->leaf) continue;
        bool due = false;
        // A polled condition is the routine's own code and may throw. That ends this routine
        // alone, and the loop goes on to the others.
        try {
            due = IsDue(*task);
        } catch (const std::exception& error) {
            Report(*task, error);
            Finish(*task);
        } catch (...) {
            Report(*task, "unknown exception");
            Finish(*task);
        }
        if (due) Resume(task);
    }
    Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    // The count is fixed up front. Otherwise a routine started during this loop that awaits the
    // end of the frame would be resumed again in the same phase.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto task = tasks_[i];
        if (task->finished || task->running || !task->leaf) continue;
        if (task->wait.kind == PendingWait::Kind::EndOfFrame) Resume(task);
    }
    // Then the routines woken from queues, also those woken meanwhile; each joins the frame list.
    for (std::size_t i = 0; i < woken_.size(); ++i) {
        auto task = woken_[i];
        // A task woken while still on the frame list may have been resumed by the loop above,
        // which cleared wakePending; this keeps it from running twice.
        if (task->finished || task->running || !task->leaf || !task->wakePending) continue;
        const bool onFrameList = task->place == Place::Frame;
        task->place = Place::Frame;
        Resume(task);
        // Added only if it was not listed already, as a second entry would have it visited twice
        // in a phase.
        if (!onFrameList && !task->finished) tasks_.push_back(task);
    }
    woken_.clear();
    Compact();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineTask>& task) {
    // Leaf and wait are emptied before resuming, not after, because the routine's next suspension
    // fills them in from inside resume().
    auto leaf = std::exchange(task->leaf, {});
    task->wait = {};
    task->wakePending = false;
    task->running = true;
    leaf.resume();
    task->running = false;
    if (task->root.IsDone()) {
        // Copied out first: Finish destroys the coroutine frame that holds the promise and its
        // exception.
        auto error = task->root.GetHandle().promise().exception;
        Finish(*task);
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Report(*task, e);
            } catch (...) {
                Report(*task, "unknown exception");
            }
        }
    } else if (task->stopRequested) {
        Finish(*task);
    }
}

void RoutineScheduler::Cancel(RoutineTask& task) {
    if (task.finished) return;
    // A routine stopping itself (or its owner) finishes once it next suspends.
    if (task.running) {
        task.stopRequested = true;
    } else {
        Finish(task);
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (task.finished) return;
    // Set before anything is torn down. Destructors run by the Reset below may call back into the
    // scheduler, and a second Finish or Cancel then returns at once.
    task.finished = true;
    task.parked = task.wakePending = false;
    // Kept alive by the caller's reference while it leaves the parked set.
    if (task.place == Place::Parked) {
        Unpark(task);
        task.place = Place::Frame;
    }
    if (Behaviour* owner = task.owner.Get(); owner && owner->routineCount_ > 0) --owner->routineCount_;
    task.leaf = {};
    task.wait = {};
    task.root.Reset();  // runs the destructors of the routine's locals, nested routines included
}

std::string RoutineScheduler::Where(const RoutineTask& task) const {
    if (!task.where.empty()) return task.where;
    std::string where = "routine of ";
    if (const Behaviour* owner = task.owner.Get()) {
        where.append(owner->TypeName()).append(" on '").append(owner->GetSceneObject().GetName()).append("'");
    } else {
        where.append("a destroyed component");
    }
    return where;
}

void RoutineScheduler::Report(const RoutineTask& task, const std::exception& error) const {
    LogFailure(Where(task), error);
}

void RoutineScheduler::Report(const RoutineTask& task, const char* message) const { LogFailure(Where(task), message); }

// Called after a phase's loop has ended, when entries can be taken out. A task still waiting in a
// queue moves to parked_ and notes its index for Unpark; one already woken has parked false and
// stays.
void RoutineScheduler::Compact() {
    std::erase_if(tasks_, [this](const auto& task) {
        if (task->finished) return true;
        if (!task->parked || task->place != Place::Frame) return false;
        task->place = Place::Parked;
        task->parkedAt = parked_.size();
        parked_.push_back(task);
        return true;
    });
}

}  // namespace engine
