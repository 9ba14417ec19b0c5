/*
 * Moves a content rectangle behind a viewport. Measure brings both into the viewport's local space
 * as lower and upper corners; the helpers then work on one axis at a time, and the resulting shift
 * is turned back and added to the content's position. Drags and wheel turns go through
 * MoveContent, which clamps, while SetNormalizedPosition works out its own shift.
 */
#include "platform/engine/ui/ScrollView.h"

#include <algorithm>
#include <optional>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/RectTransform.h"

namespace engine {

namespace {

// How far the content's lower edge must move to stay in bounds along one axis.
float Correction(float contentMin, float contentMax, float viewMin, float viewMax) {
    // The lower edge may lie between viewMin and farthest; farthest is the smaller of the two for
    // content larger than the view, the larger for smaller content, hence min and max. With a view
    // of 0..100, content 300 wide may start at -200..0, so a start of 20 gives -20; content 40
    // wide may start at 0..60.
    const float farthest = viewMax - (contentMax - contentMin);
    return std::clamp(contentMin, std::min(viewMin, farthest), std::max(viewMin, farthest)) - contentMin;
}

// 0..1 over the way the content can move along one axis; 0 when it cannot.
float Normalized(float contentMin, float contentMax, float viewMin, float viewMax) {
    const float room = (contentMax - contentMin) - (viewMax - viewMin);
    return room > 0 ? (viewMin - contentMin) / room : 0.0f;
}

// The inverse of Normalized, as a distance to move. Content 0..300 in a view 0..100 has 200 of
// room, so 0.25 gives -50, after which Normalized reads 0.25.
float Shift(float value, float contentMin, float contentMax, float viewMin, float viewMax) {
    const float room = (contentMax - contentMin) - (viewMax - viewMin);
    if (!(room > 0)) return 0;
    return (viewMin - std::clamp(value, 0.0f, 1.0f) * room) - contentMin;
}

}  // namespace

RectTransform* ScrollView::View() const {
    if (RectTransform* set = viewport.Get()) return set;
    return IsAttached() ? GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

bool ScrollView::Measure(Extent& extent) const {
    RectTransform* area = content.Get();
    RectTransform* view = View();
    if (!area || !view) return false;
    const Transform& space = view->GetTransform();
    // The bounds start inside out, so the first corner sets them; taking all corners gives an
    // upright box even for content rotated against the viewport.
    extent.contentMin = {1e30f, 1e30f};
    extent.contentMax = {-1e30f, -1e30f};
    for (const Vector3& corner : area->GetWorldCorners()) {
        const Vector3 local = space.InverseTransformPoint(corner);
        extent.contentMin = {std::min(extent.contentMin.x, local.x), std::min(extent.contentMin.y, local.y)};
        extent.contentMax = {std::max(extent.contentMax.x, local.x), std::max(extent.contentMax.y, local.y)};
    }
    const Rect rect = view->GetRect();
    extent.viewMin = {rect.x, rect.y};
    extent.viewMax = {rect.x + rect.width, rect.y + rect.height};
    return true;
}

void ScrollView::MoveContent(Vector2 delta) {
    Extent e;
    if (!Measure(e)) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (horizontal) {
        delta.x += Correction(e.contentMin.x + delta.x, e.contentMax.x + delta.x, e.viewMin.x, e.viewMax.x);
    }
    if (vertical) {
        delta.y += Correction(e.contentMin.y + delta.y, e.contentMax.y + delta.y, e.viewMin.y, e.viewMax.y);
    }
    if (delta.x == 0 && delta.y == 0) return;
    Transform& moved = content->GetTransform();
    // The delta is along the viewport's local axes, so the viewport's transform has to turn it
    // before it is added.
    moved.SetPosition(moved.GetPosition() + View()->GetTransform().TransformVector({delta.x, delta.y, 0}));
}

Vector2 ScrollView::GetNormalizedPosition() const {
    Extent e;
    if (!Measure(e)) return {};
    return {Normalized(e.contentMin.x, e.contentMax.x, e.viewMin.x, e.viewMax.x),
            Normalized(e.contentMin.y, e.contentMax.y, e.viewMin.y, e.viewMax.y)};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    Extent e;
    if (!Measure(e)) return;
    const Vector2 delta{Shift(position.x, e.contentMin.x, e.contentMax.x, e.viewMin.x, e.viewMax.x),
                        Shift(position.y, e.contentMin.y, e.contentMax.y, e.viewMin.y, e.viewMax.y)};
    Transform& moved = content->GetTransform();
    moved.SetPosition(moved.GetPosition() + View()->GetTransform().TransformVector({delta.x, delta.y, 0}));
}

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || eventData.button != PointerEventData::InputButton::Left) return;
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !dragging_ || eventData.button != PointerEventData::InputButton::Left) return;
    RectTransform* view = View();
    if (!view) return;
    Canvas* canvas = Canvas::Of(view->GetTransform());
    const Camera* camera = canvas ? canvas->GetEventCamera() : nullptr;
    const std::optional<Vector2> now = view->ScreenPointToLocalPoint(eventData.position, camera);
    // Both ends of the pointer's step are converted and then subtracted, which gives the movement
    // in local units; if either point cannot be converted, the step is skipped.
    const std::optional<Vector2> before = view->ScreenPointToLocalPoint(eventData.position - eventData.delta, camera);
    if (now && before) MoveContent(*now - *before);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled()) return;
    MoveContent(eventData.scrollDelta * scrollSensitivity);
}

}  // namespace engine
