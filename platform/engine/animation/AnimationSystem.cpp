/*
 * Steps the enabled animations of a world from one Update phase hook. Removed entries are blanked
 * at once and erased at the start of the next step, so an animation can add or remove others, or
 * itself, while the loop runs.
 */
#include "platform/engine/animation/AnimationSystem.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/FailureReport.h"

namespace engine {

World::HookId AnimationSystem::Install(World& world) {
    AnimationSystem& system = Of(world);
    if (system.hook_ == 0) {
        system.hook_ = world.AddPhaseHook(FramePhase::Update, "animation",
                                          [&system] { system.Step(system.world_.GetClock().deltaTime()); });
    }
    return system.hook_;
}

void AnimationSystem::Add(Behaviour& behaviour, Animated& animated) {
    // Leaves one live entry per behaviour; adding it again moves it to the end of the order.
    Remove(behaviour);
    entries_.push_back({&behaviour, &animated});
}

void AnimationSystem::Remove(const Behaviour& behaviour) {
    for (Entry& entry : entries_) {
        // Erasing here would shift the entries under a running Step: with A, B, C and A removed at
        // index 0, B would be missed.
        if (entry.behaviour.Get() == &behaviour) entry.behaviour = nullptr;
    }
}

std::size_t AnimationSystem::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.behaviour; }));
}

void AnimationSystem::Step(float seconds) {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.behaviour; });
    // Index loop over the count at the start: a step may enable more, which run from the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = entries_[i].behaviour.Get();
        if (!behaviour) continue;
        try {
            // Indexed afresh, since an earlier step that added an entry may have reallocated the
            // vector.
            entries_[i].animated->StepAnimation(seconds);
        } catch (const std::exception& error) {
            LogFailure("animation of '" + behaviour->GetSceneObject().GetName() + "'", error);
        }
    }
}

}  // namespace engine
