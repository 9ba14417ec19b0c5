#pragma once
// Copies a live object tree: names, active flags, tags, layers, placement, child order and every
// component with its registered stored fields. References between parts of the tree point to
// the copies; references leaving it stay as they are. Each copied component gets OnValidate once
// every field is copied; Awake and OnEnable of the copy run once it is complete, as for a scene load.
#include "platform/engine/core/ReferenceResolver.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

class ObjectCloner {
public:
    struct Result {
        SceneObject* root = nullptr;
        ObjectRemap copies;  // original object, component or Transform -> its copy
    };

    // The copy is named "<name>(Clone)". Without a parent it sits at the root where the original
    // is in the world; with one, it takes the original's local placement under that parent.
    // std::invalid_argument when a component's type is not registered (nothing is left behind).
    static Result Clone(SceneObject& original, Transform* parent = nullptr);

private:
    ObjectCloner() = delete;
};

}  // namespace engine
