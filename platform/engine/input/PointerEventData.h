#pragma once
// The record of one pointer (touch or mouse) that the event system keeps while the pointer lives
// and hands to every handler it calls (PointerHandlers.h). Handlers read it; the event system
// alone writes it.
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"

namespace engine {

class SceneObject;

// What a pointer ray met: the object and the screen point that met it. `distance` orders hits
// of one tester (0 for interface graphics, which are ordered by drawing instead).
struct PointerHit {
    Ref<SceneObject> object;
    Vector2 screenPosition;
    float distance = 0;

    bool IsValid() const { return object.Get() != nullptr; }
};

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;  // touch id (0, 1, ...); -1, -2, -3 for the mouse's left, right, middle button
    InputButton button = InputButton::Left;
    Vector2 position;       // screen pixels from the bottom-left
    Vector2 delta;          // movement since the pointer's previous step
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // wheel movement of this step
    int clickCount = 0;     // presses in a row, each within the double-click time of the one before
    double clickTime = 0;   // unscaled time of the last press
    bool dragging = false;
    bool eligibleForClick = false;  // pressed, and no drag began since
    bool used = false;
    Ref<SceneObject> pointerEnter;  // the object the pointer is over
    Ref<SceneObject> pointerPress;  // the press target
    Ref<SceneObject> pointerDrag;   // the drag target
    PointerHit currentHit;          // the first hit of this step's ray test

    void Use() { used = true; }
};

}  // namespace engine
