#pragma once
// The component that runs one tree of tasks on its object. The order of events is the one
// docs/lua-api.md ("Behaviour trees") gives; in short: every task wakes once, in tree order,
// when the tree is first enabled (tasks added later wake before the next tick); each frame the
// tree ticks from the root; fixed steps, late frames and the object's contacts go to the running
// tasks; pausing and resuming go to every task; when the root ends every task hears that the
// behaviour is complete, and with restartWhenComplete the tasks are reset, hear the restart, and
// the root runs again from the next frame.
//
// Every task event runs on its own guard: an exception leaving it is reported on the console
// ("Exception in <task>.<event> on '<object>'") and the frame goes on. An update that fails
// answers nothing, so its task stays running.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour/SharedVariable.h"
#include "platform/engine/behaviour/Task.h"
#include "platform/engine/core/Behaviour.h"

namespace engine {

class BehaviourTree : public Behaviour {
public:
    BehaviourTree();
    ~BehaviourTree() override;

    // Stored fields.
    bool restartWhenComplete = false;
    std::vector<std::shared_ptr<SharedVariable>> variables;

    const std::shared_ptr<Task>& GetRoot() const { return root_; }
    // A new root ends the running tasks of the old one; its tasks wake before the next tick.
    void SetRoot(std::shared_ptr<Task> root);

    // Starts the behaviour (also enabling the component), or resumes it when paused.
    void EnableBehaviour();
    // With pause, holds the tasks where they are (every task hears pause(true)); without, stops:
    // the running tasks end and the next EnableBehaviour starts from the root.
    void DisableBehaviour(bool pause = false);
    // Ends the running tasks, resets every task, tells them of the restart and runs the root anew.
    void Restart();
    bool IsPaused() const { return paused_; }

    // Inactive before it starts and once stopped, Running while it runs, the root's answer once complete.
    TaskStatus GetExecutionStatus() const { return executionStatus_; }

    // The variable of that name, or null.
    std::shared_ptr<SharedVariable> GetVariable(std::string_view name) const;
    // Names the variable and puts it in place of the one of that name, or last.
    void SetVariable(std::string_view name, std::shared_ptr<SharedVariable> variable);

    // Every task of the tree, parents before their children.
    std::vector<std::shared_ptr<Task>> Tasks() const;

    // One step of a task as its parent runs it: start when it is entered, its tick, end when the
    // tick answers success or failure. Composites call it for their children.
    TaskStatus RunTask(Task& task);
    // Ends the task's running children, then the task.
    void EndTask(Task& task, TaskStatus status);

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void OnTriggerEnter(Component* other) override;
    void OnTriggerExit(Component* other) override;
    void OnTriggerEnter2D(Component* other) override;
    void OnTriggerExit2D(Component* other) override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

    // Reports name the task and its event; they come in whole.
    std::string HookName(std::string_view hook) const override { return std::string(hook); }

private:
    using TaskEvent = std::function<void(Task&)>;

    // Takes new tasks in and wakes those not yet awake, in tree order.
    void WakeTasks();
    // The event for every task, or for the running ones, in tree order.
    void SendAll(const char* event, const TaskEvent& call);
    void SendRunning(const char* event, const TaskEvent& call);
    void Guard(Task& task, const char* event, const std::function<void()>& body);
    void EndRunning();
    void Complete(TaskStatus status);
    void ResetForRestart();
    bool Ticking() const { return executionStatus_ == TaskStatus::Running && !paused_; }

    std::shared_ptr<Task> root_;
    TaskStatus executionStatus_ = TaskStatus::Inactive;
    bool woken_ = false;
    unsigned epoch_ = 0;  // counts root changes, stops and restarts, so a tick they interrupt stops there
    bool paused_ = false;
};

}  // namespace engine
