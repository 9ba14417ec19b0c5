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

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
