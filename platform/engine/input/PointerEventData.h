#pragma once
// The record of one pointer event (touch or mouse) that pointer and drag hooks receive.
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;  // touch id; -1, -2, -3 for the mouse buttons
    InputButton button = InputButton::Left;
    Vector2 position;       // screen pixels
    Vector2 delta;          // movement since the last event
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    int clickCount = 0;
    double clickTime = 0;   // unscaled time of the last click
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;

    void Use() { used = true; }
};

}  // namespace engine
