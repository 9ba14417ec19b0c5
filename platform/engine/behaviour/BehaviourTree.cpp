/*
 * Runs a tree of tasks as a component. Each Update wakes new tasks and ticks the root once through
 * RunTask, and Complete closes the run when the root finishes. Other engine events reach only
 * tasks marked running, through SendRunning. Task events are called inside Guard, so an exception
 * is reported and the tree goes on. epoch_ moves whenever the run is started, stopped, restarted
 * or given another root from outside the normal flow, which lets Update discard a result that such
 * a change made stale.
 */
#include "platform/engine/behaviour/BehaviourTree.h"

#include <algorithm>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"

namespace engine {

BehaviourTree::BehaviourTree() = default;
BehaviourTree::~BehaviourTree() = default;

namespace {
// Depth first, each parent ahead of its children; null tasks are skipped. The list holds shared
// pointers, so tasks stay alive if an event changes the tree while callers walk it.
void Collect(const std::shared_ptr<Task>& task, std::vector<std::shared_ptr<Task>>& out) {
    if (!task) return;
    out.push_back(task);
    for (const auto& child : task->Children()) Collect(child, out);
}
}  // namespace

std::vector<std::shared_ptr<Task>> BehaviourTree::Tasks() const {
    std::vector<std::shared_ptr<Task>> tasks;
    Collect(root_, tasks);
    return tasks;
}

void BehaviourTree::SetRoot(std::shared_ptr<Task> root) {
    if (root == root_) return;
    // Must run while root_ still names the old task, so its running tasks get their OnEnd.
    // Assigning the same root again returns earlier and interrupts nothing.
    EndRunning();
    root_ = std::move(root);
    ++epoch_;
}

void BehaviourTree::EnableBehaviour() {
    SetEnabled(true);
    // Resuming only lifts the pause: the tasks kept their running state, so they continue without
    // a new OnStart.
    if (paused_) {
        paused_ = false;
        SendAll("OnPause", [](Task& task) { task.Pause(false); });
        return;
    }
    // Leaves a run in progress alone, including one that OnEnable may have begun by this point.
    if (executionStatus_ == TaskStatus::Running) return;
    if (!woken_) {
        // Set before waking, so a task that enables the tree from its OnAwake does not start the
        // waking again.
        woken_ = true;
        WakeTasks();
    }
    executionStatus_ = TaskStatus::Running;
    ++epoch_;
}

// Pausing applies only to a running tree and keeps executionStatus_ at Running, so the tasks can
// pick up where they were. A full stop ends them and leaves the tree Inactive.
void BehaviourTree::DisableBehaviour(bool pause) {
    if (pause) {
        if (paused_ || executionStatus_ != TaskStatus::Running) return;
        paused_ = true;
        SendAll("OnPause", [](Task& task) { task.Pause(true); });
        return;
    }
    EndRunning();
    paused_ = false;
    executionStatus_ = TaskStatus::Inactive;
    ++epoch_;
}

// May be called from inside a task: the new epoch makes the Update in progress ignore the old
// root's result, so the status stays Running and the next Update starts the root afresh.
void BehaviourTree::Restart() {
    EndRunning();
    paused_ = false;
    ++epoch_;
    ResetForRestart();
}

std::shared_ptr<SharedVariable> BehaviourTree::GetVariable(std::string_view name) const {
    for (const auto& variable : variables) {
        if (variable && variable->name == name) return variable;
    }
    return nullptr;
}

// Renames the given variable, then replaces the first entry of that name or appends when there is
// none. Null entries in the list are passed over.
void BehaviourTree::SetVariable(std::string_view name, std::shared_ptr<SharedVariable> variable) {
    if (!variable) throw std::invalid_argument("BehaviourTree.SetVariable: the variable must not be nil");
    variable->name = std::string(name);
    for (auto& present : variables) {
        if (present && present->name == name) {
            present = std::move(variable);
            return;
        }
    }
    variables.push_back(std::move(variable));
}

// Start and the first Tick happen in the same call. A task that needs two frames gets OnStart and
// OnUpdate in the first, then OnUpdate and OnEnd in the second.
TaskStatus BehaviourTree::RunTask(Task& task) {
    if (!task.running_) {
        task.running_ = true;
        task.status_ = TaskStatus::Running;
        Guard(task, "OnStart", [&] { task.Start(); });
    }
    TaskStatus status = TaskStatus::Running;
    bool answered = false;
    Guard(task, "OnUpdate", [&] {
        status = task.Tick(*this);
        answered = true;
    });
    // If Tick threw there is no answer, so the task counts as Running and is ticked again next
    // time. If the task was ended during its own Tick, EndTask has already run and must not run
    // twice.
    if (!answered || !task.running_) return TaskStatus::Running;
    task.status_ = status;
    if (IsFinished(status)) EndTask(task, status);
    return status;
}

// Ends running children first, so OnEnd goes from the leaves upwards; interrupted children become
// Inactive whatever the parent's result.
void BehaviourTree::EndTask(Task& task, TaskStatus status) {
    for (const auto& child : task.Children()) {
        if (child && child->running_) EndTask(*child, TaskStatus::Inactive);
    }
    // Cleared before End, so stopping the tree from within OnEnd does not end this task again.
    task.running_ = false;
    task.status_ = status;
    Guard(task, "OnEnd", [&] { task.End(); });
}

// Acts on the first enabling only: a tree that has finished or been stopped does not start over
// just because its component is enabled again.
void BehaviourTree::OnEnable() {
    if (woken_) return;
    woken_ = true;
    WakeTasks();
    executionStatus_ = TaskStatus::Running;
}

void BehaviourTree::Update() {
    if (!Ticking()) return;
    // Repeated every frame so that tasks added since, or a new root, have their owner and OnAwake
    // before they run.
    WakeTasks();
    // Held here: a task may replace the root or stop the tree from inside its own events.
    const std::shared_ptr<Task> root = root_;
    if (!root) return;
    const unsigned epoch = epoch_;
    const TaskStatus status = RunTask(*root);
    // If a task swapped the root while running, epoch_ moved from, say, 4 to 5, and the old root's
    // Success must not complete the new run.
    if (epoch == epoch_ && IsFinished(status)) Complete(status);
}

void BehaviourTree::FixedUpdate() {
    SendRunning("OnFixedUpdate", [](Task& task) { task.FixedStep(); });
}

void BehaviourTree::LateUpdate() {
    SendRunning("OnLateUpdate", [](Task& task) { task.LateFrame(); });
}

void BehaviourTree::OnCollisionEnter(const Collision& collision) {
    SendRunning("OnCollisionEnter", [&](Task& task) { task.CollisionEnter(collision); });
}
void BehaviourTree::OnCollisionExit(const Collision& collision) {
    SendRunning("OnCollisionExit", [&](Task& task) { task.CollisionExit(collision); });
}
void BehaviourTree::OnCollisionEnter2D(const Collision2D& collision) {
    SendRunning("OnCollisionEnter2D", [&](Task& task) { task.CollisionEnter2D(collision); });
}
void BehaviourTree::OnCollisionExit2D(const Collision2D& collision) {
    SendRunning("OnCollisionExit2D", [&](Task& task) { task.CollisionExit2D(collision); });
}
void BehaviourTree::OnTriggerEnter(Component* other) {
    SendRunning("OnTriggerEnter", [&](Task& task) { task.TriggerEnter(other); });
}
void BehaviourTree::OnTriggerExit(Component* other) {
    SendRunning("OnTriggerExit", [&](Task& task) { task.TriggerExit(other); });
}
void BehaviourTree::OnTriggerEnter2D(Component* other) {
    SendRunning("OnTriggerEnter2D", [&](Task& task) { task.TriggerEnter2D(other); });
}
void BehaviourTree::OnTriggerExit2D(Component* other) {
    SendRunning("OnTriggerExit2D", [&](Task& task) { task.TriggerExit2D(other); });
}
void BehaviourTree::OnControllerColliderHit(const ControllerColliderHit& hit) {
    SendRunning("OnControllerColliderHit", [&](Task& task) { task.ControllerHit(hit); });
}

void BehaviourTree::WakeTasks() {
    for (const auto& task : Tasks()) {
        // The owner, scene object and transform are set before Awake, so the task can use them
        // there.
        if (task->owner_.Get() != this) {
            task->owner_ = this;
            task->sceneObject = &GetSceneObject();
            task->transform = &GetTransform();
        }
        if (task->awake_) continue;
        // Set before the call, so OnAwake is sent once per task even if it throws.
        task->awake_ = true;
        Guard(*task, "OnAwake", [&] { task->Awake(); });
    }
}

void BehaviourTree::SendAll(const char* event, const TaskEvent& call) {
    for (const auto& task : Tasks()) Guard(*task, event, [&] { call(*task); });
}

void BehaviourTree::SendRunning(const char* event, const TaskEvent& call) {
    if (!Ticking()) return;
    for (const auto& task : Tasks()) {
        // Tested just before each call, so a task ended by an earlier task's handler for this
        // event is skipped.
        if (task->running_) Guard(*task, event, [&] { call(*task); });
    }
}

void BehaviourTree::Guard(Task& task, const char* event, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        ReportHookException(task.Describe() + "." + event, error);
    } catch (...) {
        ReportHookException(task.Describe() + "." + event, "unknown exception");
    }
}

void BehaviourTree::EndRunning() {
    if (root_ && root_->running_) EndTask(*root_, TaskStatus::Inactive);
}

void BehaviourTree::Complete(TaskStatus status) {
    // Stored first, so tasks see the final status during OnBehaviorComplete.
    executionStatus_ = status;
    SendAll("OnBehaviorComplete", [](Task& task) { task.BehaviourComplete(); });
    if (restartWhenComplete) ResetForRestart();
}

// Every task gets OnReset before the first gets OnBehaviorRestart. Nothing is ticked here; the
// status set at the end lets a later Update start the root.
void BehaviourTree::ResetForRestart() {
    SendAll("OnReset", [](Task& task) { task.Reset(); });
    SendAll("OnBehaviorRestart", [](Task& task) { task.BehaviourRestart(); });
    executionStatus_ = TaskStatus::Running;
}

}  // namespace engine
