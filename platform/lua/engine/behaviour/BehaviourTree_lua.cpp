/*
 * Exposes behaviour trees to Lua: the task status values, the shared variables, the task classes
 * and the tree component. A script builds a tree by joining composites with AddChild and assigning
 * the top task to root, then trades data with it through variables looked up by name. Base classes
 * are registered ahead of the classes that name them as base, so SharedVariable, Task and
 * CompositeTask come before their derived types.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour/BehaviourTree.h"
#include "platform/engine/behaviour/SharedVariable.h"
#include "platform/engine/behaviour/Task.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Class.h"
#include "platform/lua/Collections.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"
#include "platform/lua/engine/behaviour/AnyValue.h"

namespace lua::bindings {

namespace {
using engine::SharedVariable;
using engine::Task;

// Binds a concrete composite with a default constructor. AddChild is bound once on the
// CompositeTask base and so isn't repeated here for each T.
template <class T>
void RegisterComposite(State& state, const char* name) {
    // The template keyword is required because the type of the Class expression depends on T;
    // without it the following < would be read as a comparison.
    lua::Class<T, engine::CompositeTask>(state, name).template Constructor<>();
}

// Binds one typed shared variable. Value reaches the data as V, while GetValue and SetValue on the
// SharedVariable base carry the same data as std::any.
template <class V>
void RegisterSharedValue(State& state, const char* name) {
    lua::Class<engine::SharedValue<V>, SharedVariable>(state, name)
        .template Constructor<>()
        .Variable("Value", &engine::SharedValue<V>::Value);
}
}  // namespace

void RegisterBehaviourTree(State& state) {
    lua::Enum<engine::TaskStatus>(state, "TaskStatus")
        .Value("Inactive", engine::TaskStatus::Inactive)
        .Value("Failure", engine::TaskStatus::Failure)
        .Value("Success", engine::TaskStatus::Success)
        .Value("Running", engine::TaskStatus::Running);

    // Both methods pass std::any, so the Traits in AnyValue.h decide how a value crosses: a Lua
    // number arrives at SetValue as a double, also for a SharedInt or SharedFloat, and a value no
    // script can hold raises lua::Error when GetValue returns it.
    lua::Class<SharedVariable>(state, "SharedVariable")
        .Variable("name", &SharedVariable::name)
        .Method("GetValue", [](const SharedVariable& variable) { return variable.GetValue(); })
        .Method("SetValue", [](SharedVariable& variable, const std::any& value) { variable.SetValue(value); });
    RegisterSharedValue<bool>(state, "SharedBool");
    RegisterSharedValue<std::int32_t>(state, "SharedInt");
    RegisterSharedValue<float>(state, "SharedFloat");
    RegisterSharedValue<std::string>(state, "SharedString");
    // The elements are shared_ptr, so a list shares ownership of its variables with whoever else
    // holds them.
    lua::RegisterList<std::shared_ptr<SharedVariable>>(state, "List_SharedVariable");

    lua::Class<Task>(state, "Task")
        .Variable("sceneObject", &Task::sceneObject)
        .Variable("transform", &Task::transform);
    // ActionTask, ConditionalTask and CompositeTask get no constructor here; of the tasks bound in
    // this function, only the four composites below can be created from Lua.
    lua::Class<engine::ActionTask, Task>(state, "ActionTask");
    lua::Class<engine::ConditionalTask, Task>(state, "ConditionalTask");
    lua::Class<engine::CompositeTask, Task>(state, "CompositeTask")
        .Method("AddChild", &engine::CompositeTask::AddChild);
    RegisterComposite<engine::Sequence>(state, "Sequence");
    RegisterComposite<engine::Selector>(state, "Selector");
    RegisterComposite<engine::Parallel>(state, "Parallel");
    RegisterComposite<engine::Inverter>(state, "Inverter");

    using engine::BehaviourTree;
    // DisableBehaviour is registered twice, told apart by the optional pause argument.
    // executionStatus has a getter only, so scripts read the status but change it through the
    // enable, disable and restart methods.
    lua::Class<BehaviourTree, engine::Behaviour>(state, "BehaviourTree")
        .Method("EnableBehaviour", &BehaviourTree::EnableBehaviour)
        .Method("DisableBehaviour", [](BehaviourTree& tree) { tree.DisableBehaviour(); })
        .Method("DisableBehaviour", [](BehaviourTree& tree, bool pause) { tree.DisableBehaviour(pause); })
        .Method("Restart", &BehaviourTree::Restart)
        .Property("root", &BehaviourTree::GetRoot, &BehaviourTree::SetRoot)
        .Variable("restartWhenComplete", &BehaviourTree::restartWhenComplete)
        .Property("executionStatus", &BehaviourTree::GetExecutionStatus)
        .Method("GetVariable", [](const BehaviourTree& tree, const std::string& name) { return tree.GetVariable(name); })
        .Method("SetVariable", [](BehaviourTree& tree, const std::string& name, std::shared_ptr<SharedVariable> variable) {
            tree.SetVariable(name, std::move(variable));
        });
}

}  // namespace lua::bindings
