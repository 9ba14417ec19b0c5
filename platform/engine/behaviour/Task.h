#pragma once
// The nodes of a behaviour tree. A BehaviourTree runs them: it wakes each once, then on each tick
// starts a task when it is entered, updates it while it runs and ends it once it answers success
// or failure (docs/lua-api.md, "Behaviour trees", has the full order). Tasks are held by
// std::shared_ptr: a tree, a composite and scripts share them.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour/TaskStatus.h"
#include "platform/engine/core/Object.h"

namespace engine {

class BehaviourTree;
class Component;
class SceneObject;
class Transform;
struct Collision;
struct Collision2D;
struct ControllerColliderHit;

class Task : public std::enable_shared_from_this<Task> {
public:
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    virtual ~Task() = default;

    // The tree's object and its transform, set when a tree takes the task in; scripts may change them.
    Ref<SceneObject> sceneObject;
    Ref<Transform> transform;

    // The tree that runs the task, null before one took it in or after it was destroyed.
    BehaviourTree* Owner() const;
    TaskStatus Status() const { return status_; }
    bool IsRunning() const { return running_; }
    bool IsAwake() const { return awake_; }

    // Events, in the words of docs/lua-api.md.
    virtual void Awake() {}
    virtual void Start() {}
    // A leaf's answer on each tick while it runs.
    virtual TaskStatus Update() { return TaskStatus::Success; }
    virtual void End() {}
    virtual void Pause(bool /*paused*/) {}
    virtual void Reset() {}
    virtual void FixedStep() {}
    virtual void LateFrame() {}
    virtual void BehaviourComplete() {}
    virtual void BehaviourRestart() {}
    virtual void CollisionEnter(const Collision&) {}
    virtual void CollisionExit(const Collision&) {}
    virtual void CollisionEnter2D(const Collision2D&) {}
    virtual void CollisionExit2D(const Collision2D&) {}
    // `other` is the other collider.
    virtual void TriggerEnter(Component* /*other*/) {}
    virtual void TriggerExit(Component* /*other*/) {}
    virtual void TriggerEnter2D(Component* /*other*/) {}
    virtual void TriggerExit2D(Component* /*other*/) {}
    virtual void ControllerHit(const ControllerColliderHit&) {}

    // A composite runs its children itself on each tick; a leaf has none.
    virtual const std::vector<std::shared_ptr<Task>>& Children() const;
    // How reports name the task: its registered type name by default.
    virtual std::string Describe() const;

protected:
    // The tick of a running task. A leaf answers its Update; a composite runs its children
    // through tree.RunTask and answers from theirs.
    virtual TaskStatus Tick(BehaviourTree& tree);

private:
    friend class BehaviourTree;

    Ref<BehaviourTree> owner_;
    TaskStatus status_ = TaskStatus::Inactive;
    bool running_ = false;
    bool awake_ = false;
};

class ActionTask : public Task {};
class ConditionalTask : public Task {};

// A task with children, which it runs itself.
class CompositeTask : public Task {
public:
    // std::invalid_argument for null, or beyond MaxChildren.
    void AddChild(std::shared_ptr<Task> child);
    const std::vector<std::shared_ptr<Task>>& Children() const override { return children_; }
    virtual std::size_t MaxChildren() const;

protected:
    std::vector<std::shared_ptr<Task>> children_;
};

// Runs its children in order until one fails; succeeds when all succeed (none counts as all).
class Sequence : public CompositeTask {
public:
    void Start() override { current_ = 0; }

protected:
    TaskStatus Tick(BehaviourTree& tree) override;

private:
    std::size_t current_ = 0;
};

// Runs its children in order until one succeeds; fails when all fail (none counts as all).
class Selector : public CompositeTask {
public:
    void Start() override { current_ = 0; }

protected:
    TaskStatus Tick(BehaviourTree& tree) override;

private:
    std::size_t current_ = 0;
};

// Runs all children on each tick; fails at the first failure (ending the children still
// running), succeeds once every child has succeeded.
class Parallel : public CompositeTask {
public:
    void Start() override { done_.assign(children_.size(), false); }

protected:
    TaskStatus Tick(BehaviourTree& tree) override;

private:
    std::vector<bool> done_;
};

// One child, its success and failure swapped. Without a child it fails (a missing child
// counts as a success).
class Inverter : public CompositeTask {
public:
    std::size_t MaxChildren() const override { return 1; }

protected:
    TaskStatus Tick(BehaviourTree& tree) override;
};

}  // namespace engine
