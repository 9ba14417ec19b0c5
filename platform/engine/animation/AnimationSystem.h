#pragma once
// The clip players and state animators of one world (World::Extension), stepped once per frame
// on the scaled frame time, after the Update hooks and before LateUpdate, in the order they were
// enabled. A step that fails is reported on the console and the others go on.
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/World.h"

namespace engine {

// What the system steps: an enabled clip player or state animator.
class Animated {
public:
    virtual ~Animated() = default;
    virtual void StepAnimation(float seconds) = 0;
};

class AnimationSystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem& Of(World& world) { return world.Extension<AnimationSystem>(); }
    // Hooks the system into the world's frame; once per world (a second call returns the same hook).
    static World::HookId Install(World& world);

    void Add(Behaviour& behaviour, Animated& animated);
    void Remove(const Behaviour& behaviour);
    std::size_t Count() const;

    void Step(float seconds);

private:
    struct Entry {
        Ref<Behaviour> behaviour;
        Animated* animated;
    };

    World& world_;
    std::vector<Entry> entries_;
    World::HookId hook_ = 0;
};

}  // namespace engine
