#include "platform/engine/core/BehaviourMessage.h"

#include <vector>

#include "platform/engine/core/Behaviour.h"

namespace engine {

void SendToBehaviours(SceneObject& object, const char* hook, const std::function<void(Behaviour&)>& call) {
    if (object.IsDestroyed() || object.IsBeingDestroyed()) return;
    std::vector<Ref<Behaviour>> targets;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&object.GetComponentAt(i))) targets.emplace_back(behaviour);
    }
    for (const Ref<Behaviour>& target : targets) {
        Behaviour* behaviour = target.Get();
        if (!behaviour || !behaviour->IsAwake() || behaviour->IsBeingDestroyed()) continue;
        behaviour->CallHook(hook, [&] { call(*behaviour); });
    }
}

}  // namespace engine
