#pragma once
// Delivery of an engine notification (visibility, particle contacts) to the Behaviours of one
// object. Like contact events, it reaches every awake Behaviour there, enabled or not; each call
// runs guarded (Component::CallHook), so one failing script does not keep the others from it.
#include <functional>

namespace engine {

class Behaviour;
class SceneObject;

// Components added or removed by a hook take effect for the next notification.
void SendToBehaviours(SceneObject& object, const char* hook, const std::function<void(Behaviour&)>& call);

}  // namespace engine
