/*
 * Binds the pointer event record that input handlers receive, together with the hit record and the
 * button enum used to read it. A handler learns from it which pointer and button were involved,
 * where the pointer is and how it moved, and which objects it entered, pressed or dragged.
 */
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/input/PointerEventData.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

// Read-only: handlers get a copy of the record as it was when the event was raised.
void RegisterPointerEventData(State& state) {
    using engine::PointerEventData;
    using engine::PointerHit;
    // isValid is a C++ method bound as a property, so scripts read it without parentheses, and
    // should do so before relying on the hit's other fields.
    lua::Class<PointerHit>(state, "PointerHit")
        .Property("object", &PointerHit::object)
        .Property("screenPosition", &PointerHit::screenPosition)
        .Property("distance", &PointerHit::distance)
        .Property("isValid", &PointerHit::IsValid);
    // The dotted Lua name keeps the enum under the class it belongs to in C++.
    lua::Enum<PointerEventData::InputButton>(state, "PointerEventData.InputButton")
        .Value("Left", PointerEventData::InputButton::Left)
        .Value("Right", PointerEventData::InputButton::Right)
        .Value("Middle", PointerEventData::InputButton::Middle);
    // The data members are bound with Property and no setter, not with Variable, which would also
    // allow assignment.
    lua::Class<PointerEventData>(state, "PointerEventData")
        .Property("pointerId", &PointerEventData::pointerId)
        .Property("button", &PointerEventData::button)
        .Property("position", &PointerEventData::position)
        .Property("delta", &PointerEventData::delta)
        .Property("pressPosition", &PointerEventData::pressPosition)
        .Property("scrollDelta", &PointerEventData::scrollDelta)
        .Property("clickCount", &PointerEventData::clickCount)
        .Property("clickTime", &PointerEventData::clickTime)
        .Property("dragging", &PointerEventData::dragging)
        .Property("eligibleForClick", &PointerEventData::eligibleForClick)
        .Property("used", &PointerEventData::used)
        .Property("pointerEnter", &PointerEventData::pointerEnter)
        .Property("pointerPress", &PointerEventData::pointerPress)
        .Property("pointerDrag", &PointerEventData::pointerDrag)
        .Property("currentHit", &PointerEventData::currentHit);
}

}  // namespace lua::bindings
