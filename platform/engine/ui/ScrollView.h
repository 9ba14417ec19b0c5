#pragma once
// A scrolling area: dragging inside it, or turning the mouse wheel over it, moves its content
// rectangle behind its viewport rectangle (the scroll view's own rectangle when none is set),
// along the axes switched on, and never further than the content reaches: content larger than
// the viewport keeps covering it, smaller content stays inside it.
//
// Each drag step moves the content by the pointer's movement, turned into the viewport's local
// units through the canvas's event camera. A disabled scroll view ignores begin-drag, drag and
// scroll calls, whoever makes them, but remembers a drag begun before, so it takes the drag up
// again when enabled in the middle of it.
//
// The normalised position runs 0..1 per axis over the way the content can move: x = 0 shows its
// left end, y = 0 its bottom end. Along an axis where the content does not exceed the viewport
// it reads 0 and setting it does nothing.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/input/PointerHandlers.h"

namespace engine {

class RectTransform;

class ScrollView : public Behaviour,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    // Stored with the scene.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 1;  // content units per unit of wheel movement

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    bool IsDragging() const { return dragging_; }

    // Moves the content by `delta` in the viewport's local units, along the axes switched on,
    // clamped.
    void MoveContent(Vector2 delta);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    struct Extent {
        Vector2 contentMin, contentMax, viewMin, viewMax;
    };
    RectTransform* View() const;
    // The content's and the viewport's corners in the viewport's local space; false without a
    // content or a viewport.
    bool Measure(Extent& extent) const;

    bool dragging_ = false;
};

}  // namespace engine
