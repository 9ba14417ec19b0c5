#pragma once
// Tells a Lua function when the object's rendering becomes visible or invisible to the cameras.
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class VisibleExt : public engine::Behaviour {
public:
    // Waking form (see StartExt).
    static VisibleExt* GetOrAdd(engine::SceneObject& object);

    lua::Function invisibleFunc;
    lua::Function visibleFunc;

    void OnBecameInvisible() override;
    void OnBecameVisible() override;
};

}  // namespace Extends
