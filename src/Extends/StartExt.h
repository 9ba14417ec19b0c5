#pragma once
// Carries a scene object's start and each enable and disable to lists of Lua listeners.
#include "platform/engine/core/Behaviour.h"
#include "src/Extends/ListenerList.h"

namespace Extends {

class StartExt : public engine::Behaviour {
public:
    StartExt();

    // Waking form: on an object in an inactive hierarchy the component is created, enabled and
    // disabled inside the call; start waits until the object is shown.
    static StartExt* GetOrAdd(engine::SceneObject& object);

    ListenerList mStartListeners;
    ListenerList mOnEnableListeners;
    ListenerList mOnDisableListeners;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Reports name the callback as the script set it.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
