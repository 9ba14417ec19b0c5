#pragma once
// Passes the pointer events the engine's event system sends to the object (enter, exit, press,
// release, click) to Lua functions, each with the event record.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/input/PointerHandlers.h"
#include "platform/lua/Function.h"

namespace Extends {

class PointerExt : public engine::Behaviour,
                   public engine::PointerEnterHandler,
                   public engine::PointerExitHandler,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerClickHandler {
public:
    // Plain form.
    static PointerExt* GetOrAdd(engine::SceneObject& object);

    lua::Function enterFunc;
    lua::Function exitFunc;
    lua::Function downFunc;
    lua::Function upFunc;
    lua::Function clickFunc;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
