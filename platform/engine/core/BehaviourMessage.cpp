/*
 * Collects an object's Behaviours in component order and tells whether one of them can still
 * receive a hook.
 */
#include "platform/engine/core/BehaviourMessage.h"

namespace engine {

BehaviourTargets::BehaviourTargets(SceneObject& object) {
    // An object on its way out leaves count_ at 0, so Send calls nothing.
    if (object.IsDestroyed() || object.IsBeingDestroyed()) return;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (!component.IsBehaviour()) continue;
        auto* behaviour = static_cast<Behaviour*>(&component);
        // With six Behaviours, numbers 4 and 5 land in more_[0] and more_[1], where At looks for
        // them.
        if (count_ < kInline) inline_[count_] = behaviour;
        else more_.emplace_back(behaviour);
        ++count_;
    }
}

bool BehaviourTargets::AnyReceiver() const {
    for (std::size_t i = 0; i < count_; ++i) {
        const Behaviour* behaviour = At(i).Get();
        if (behaviour && behaviour->IsAwake() && !behaviour->IsBeingDestroyed()) return true;
    }
    return false;
}

}  // namespace engine
