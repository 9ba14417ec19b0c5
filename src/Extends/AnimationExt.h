#pragma once
// Passes the animation events that the object's clips raise to a Lua function, with the event's
// text. Clips name the operation AnimationEvent in their events.
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace Extends {

class AnimationExt : public engine::Behaviour {
public:
    // Plain form.
    static AnimationExt* GetOrAdd(engine::SceneObject& object);

    lua::Function animationEventFunc;

    // What an animation event calls; the text may be empty.
    void AnimationEvent(const std::string& text);
};

}  // namespace Extends
