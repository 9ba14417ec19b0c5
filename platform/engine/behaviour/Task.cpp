/*
 * Holds the answers of the composite tasks and the rules for building their trees. A composite
 * runs each child through tree.RunTask, which starts and ends it, and turns the child's status
 * into its own. Sequence, Selector and Parallel keep their progress between ticks and clear it in
 * Start.
 */
#include "platform/engine/behaviour/Task.h"

#include <stdexcept>

#include "platform/engine/behaviour/BehaviourTree.h"
#include "platform/engine/behaviour/TaskRegistry.h"

namespace engine {

BehaviourTree* Task::Owner() const { return owner_.Get(); }

const std::vector<std::shared_ptr<Task>>& Task::Children() const {
    // One shared empty list, so that a leaf can return a reference too.
    static const std::vector<std::shared_ptr<Task>> none;
    return none;
}

std::string Task::Describe() const { return TaskRegistry::NameOf(*this); }

TaskStatus Task::Tick(BehaviourTree&) { return Update(); }

namespace {
// Searches depth first and compares addresses, not contents. It ends because AddChild lets no
// cycle form.
bool Holds(const Task& tree, const Task& task) {
    if (&tree == &task) return true;
    for (const auto& child : tree.Children()) {
        if (child && Holds(*child, task)) return true;
    }
    return false;
}
}  // namespace

// All checks come before the push, so a refused child leaves the list as it was.
void CompositeTask::AddChild(std::shared_ptr<Task> child) {
    const std::string where = TaskRegistry::NameOf(*this) + ".AddChild";
    if (!child) throw std::invalid_argument(where + ": the child must not be nil");
    if (children_.size() >= MaxChildren()) {
        throw std::invalid_argument(where + ": takes at most " + std::to_string(MaxChildren()) + " child");
    }
    // A task inside its own subtree would run forever.
    if (Holds(*child, *this)) throw std::invalid_argument(where + ": a task cannot hold itself");
    children_.push_back(std::move(child));
}

// The largest std::size_t, which means no limit.
std::size_t CompositeTask::MaxChildren() const { return static_cast<std::size_t>(-1); }

TaskStatus Sequence::Tick(BehaviourTree& tree) {
    // Goes on to the next child within the same tick. If child 0 succeeds and child 1 is still
    // running, current_ stays 1 and the next tick resumes there without running child 0 again.
    while (current_ < children_.size()) {
        const TaskStatus status = tree.RunTask(*children_[current_]);
        if (status == TaskStatus::Failure) return TaskStatus::Failure;
        if (status != TaskStatus::Success) return TaskStatus::Running;
        ++current_;
    }
    return TaskStatus::Success;
}

TaskStatus Selector::Tick(BehaviourTree& tree) {
    while (current_ < children_.size()) {
        const TaskStatus status = tree.RunTask(*children_[current_]);
        if (status == TaskStatus::Success) return TaskStatus::Success;
        // Only a failure moves on; any other status keeps the same child for the next tick.
        if (status != TaskStatus::Failure) return TaskStatus::Running;
        ++current_;
    }
    return TaskStatus::Failure;
}

TaskStatus Parallel::Tick(BehaviourTree& tree) {
    // Keeps the marks already set and adds unfinished ones for children added since Start.
    done_.resize(children_.size(), false);
    bool all = true;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Running a finished child again would start it anew.
        if (done_[i]) continue;
        const TaskStatus status = tree.RunTask(*children_[i]);
        if (status == TaskStatus::Failure) return TaskStatus::Failure;  // the tree ends the others
        if (status == TaskStatus::Success) done_[i] = true;
        else all = false;
    }
    return all ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus Inverter::Tick(BehaviourTree& tree) {
    if (children_.empty()) return TaskStatus::Failure;
    switch (tree.RunTask(*children_.front())) {
        case TaskStatus::Success: return TaskStatus::Failure;
        case TaskStatus::Failure: return TaskStatus::Success;
        default: return TaskStatus::Running;
    }
}

}  // namespace engine
