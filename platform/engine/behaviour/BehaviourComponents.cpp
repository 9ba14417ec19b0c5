/*
 * Fills three registries: task types go to TaskRegistry, variable kinds to SharedVariableRegistry,
 * and BehaviourTree with its exposed members to ComponentRegistry.
 */
#include "platform/engine/behaviour/BehaviourComponents.h"

#include "platform/engine/behaviour/BehaviourTree.h"
#include "platform/engine/behaviour/TaskRegistry.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace engine {

void RegisterBehaviourComponents() {
    TaskRegistry::Register<Sequence>("Sequence");
    TaskRegistry::Register<Selector>("Selector");
    TaskRegistry::Register<Parallel>("Parallel");
    TaskRegistry::Register<Inverter>("Inverter");
    SharedVariableRegistry::Register<SharedBool>("SharedBool");
    SharedVariableRegistry::Register<SharedInt>("SharedInt");
    SharedVariableRegistry::Register<SharedFloat>("SharedFloat");
    SharedVariableRegistry::Register<SharedString>("SharedString");
    // The root is a property, not a field, so assigning it runs SetRoot, which ends the old root's
    // running tasks before the swap.
    ComponentRegistry::Register<BehaviourTree>("BehaviourTree")
        .Property("root", &BehaviourTree::GetRoot, &BehaviourTree::SetRoot)
        .Field("variables", &BehaviourTree::variables)
        .Field("restartWhenComplete", &BehaviourTree::restartWhenComplete);
}

}  // namespace engine
