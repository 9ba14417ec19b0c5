#include "src/Extends/AnimationExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

AnimationExt* AnimationExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<AnimationExt>(object); }

void AnimationExt::AnimationEvent(const std::string& text) { Forwarder::Call(animationEventFunc, text); }

std::string AnimationExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
