#pragma once
// Delivery of an engine notification (visibility, particle contacts) to the Behaviours of one
// object. Like contact events, it reaches every awake Behaviour there, enabled or not; each call
// runs guarded (Component::CallHook), so one failing script does not keep the others from it.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/core/Behaviour.h"

namespace engine {

// The Behaviours of one object as they were when a notification began: components added or
// removed by a hook take effect for the next notification. Held by Ref, so one that a hook
// destroys is skipped. Most objects have a few, kept without allocating.
class BehaviourTargets {
public:
    explicit BehaviourTargets(SceneObject& object);
    BehaviourTargets(const BehaviourTargets&) = delete;
    BehaviourTargets& operator=(const BehaviourTargets&) = delete;

    // Whether any of them would be called now; when none is, none will be (no hook runs).
    bool AnyReceiver() const;

    // Calls call(Behaviour&) on each that is still awake and not being destroyed.
    template <class Call>
    void Send(const char* hook, Call&& call) {
        for (std::size_t i = 0; i < count_; ++i) {
            Behaviour* behaviour = At(i).Get();
            if (!behaviour || !behaviour->IsAwake() || behaviour->IsBeingDestroyed()) continue;
            behaviour->CallHook(hook, [&] { call(*behaviour); });
        }
    }

private:
    static constexpr std::size_t kInline = 4;
    const Ref<Behaviour>& At(std::size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }

    std::array<Ref<Behaviour>, kInline> inline_;
    std::vector<Ref<Behaviour>> more_;
    std::size_t count_ = 0;
};

template <class Call>
void SendToBehaviours(SceneObject& object, const char* hook, Call&& call) {
    BehaviourTargets(object).Send(hook, call);
}

}  // namespace engine
