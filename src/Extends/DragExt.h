#pragma once
// Passes the start, each movement and the end of a drag on the object to Lua functions, each with
// the pointer event record. The event system decides when a press becomes a drag.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/input/PointerHandlers.h"
#include "platform/lua/Function.h"

namespace Extends {

class DragExt : public engine::Behaviour,
                public engine::BeginDragHandler,
                public engine::DragHandler,
                public engine::EndDragHandler {
public:
    // Plain form.
    static DragExt* GetOrAdd(engine::SceneObject& object);

    lua::Function beginFunc;
    lua::Function dragFunc;
    lua::Function endFunc;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Reports name the slot a script set, as "Update_Lua" for the Update hook.
    std::string HookName(std::string_view hook) const override;
};

}  // namespace Extends
