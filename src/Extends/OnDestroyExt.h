#pragma once
// Carries a scene object's destruction to a list of Lua listeners. A failing listener ends the
// run: its error is written to the console and goes no further, so the destruction goes on.
#include "platform/engine/core/Behaviour.h"
#include "src/Extends/ListenerList.h"

namespace Extends {

class OnDestroyExt : public engine::Behaviour {
public:
    OnDestroyExt();

    // Waking form (see StartExt).
    static OnDestroyExt* GetOrAdd(engine::SceneObject& object);

    ListenerList mOnDestroyListeners;

    void OnDestroy() override;

    // Reports name the callback as the script set it.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
