#pragma once
// A transform's world values as a physics scene last took them, so it can tell with one compare
// whether a script or a parent has moved, turned or scaled it since.
#include <cstddef>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Transform.h"

namespace engine {

struct TransformWatch {
    const Transform* transform = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    static TransformWatch Of(const Transform& watched) {
        TransformWatch watch;
        watch.transform = &watched;
        return watch;
    }

    void Take() {
        position = transform->GetPosition();
        rotation = transform->GetRotation();
        scale = transform->GetLossyScale();
    }
    // Whether the values now differ from those taken, into `now` either way.
    bool Moved(TransformWatch& now) const {
        now.transform = transform;
        now.Take();
        return !(now.position == position && now.rotation == rotation && now.scale == scale);
    }
};

// Runs `sync` over every watch; the transforms lie wherever their objects were made, so each is
// asked of memory a few watches ahead, and the reads overlap instead of waiting one by one.
template <class Watch, class Sync>
void SweepWatches(std::vector<Watch>& watches, Sync&& sync) {
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < watches.size(); ++i) {
        if (i + kAhead < watches.size()) {
            const auto* ahead = reinterpret_cast<const char*>(watches[i + kAhead].seen.transform);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        sync(watches[i]);
    }
}

}  // namespace engine
