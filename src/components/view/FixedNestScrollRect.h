#pragma once
// Lets a scroll view sit inside another that scrolls along the other axis (a vertical list in a
// horizontal pager). It sits on the inner scroll view's object, so the event system gives it the
// same drags as the inner view; it passes each on to the outer view, and on every drag step
// leaves only the view whose axis matches the step's direction enabled, until the drag ends.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/input/PointerHandlers.h"
#include "platform/engine/ui/ScrollView.h"

namespace components {

class FixedNestScrollRect : public engine::Behaviour,
                            public engine::BeginDragHandler,
                            public engine::DragHandler,
                            public engine::EndDragHandler {
public:
    // Looks the two scroll views up again when the object's parent is not the one seen last: the
    // nearest (on the object or an ancestor, active objects only) is the inner view, the next one
    // up the outer view. A root object never looks up.
    void RefreshScrollViews();

    void Start() override { RefreshScrollViews(); }
    void Update() override { RefreshScrollViews(); }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The angle between a drag step and straight up, in degrees, in single precision.
    static float AngleFromUp(engine::Vector2 delta);

    engine::ScrollView* GetInnerScroll() const { return innerScroll.Get(); }
    engine::ScrollView* GetOuterScroll() const { return outerScroll.Get(); }

private:
    engine::Ref<engine::ScrollView> outerScroll;
    bool innerIsVertical = true;
    engine::Ref<engine::ScrollView> innerScroll;
    engine::Ref<engine::Transform> cachedParent;
};

}  // namespace components
