/*
 * Start and Update keep the references to the two scroll views current, and the drag handlers
 * forward to the outer one. Each drag step is classed by its angle from straight up, and the
 * classification decides which view stays enabled. Without an outer view, no step switches
 * anything.
 */
#include "src/components/view/FixedNestScrollRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"

namespace components {

namespace {
void Enable(const engine::Ref<engine::ScrollView>& view, bool on) {
    // An inner view destroyed while the outer one lives is nothing to switch.
    if (engine::ScrollView* live = view.Get()) live->SetEnabled(on);
}
}  // namespace

void FixedNestScrollRect::RefreshScrollViews() {
    engine::Transform* parent = GetTransform().GetParent();
    if (cachedParent.Get() == parent) return;
    cachedParent = parent;
    // Cleared before the search, so that moving to a place with fewer than two views does not
    // leave the old outer view receiving drags.
    outerScroll = nullptr;
    const std::vector<engine::ScrollView*> found = GetSceneObject().GetComponentsInParent<engine::ScrollView>();
    if (found.size() >= 2) {
        innerScroll = found[0];
        outerScroll = found[1];
    } else if (found.size() == 1) {
        innerScroll = found[0];
    }
}

float FixedNestScrollRect::AngleFromUp(engine::Vector2 delta) {
    const engine::Vector2 up{0, 1};
    const float lengths = static_cast<float>(
        std::sqrt(static_cast<double>((delta.x * delta.x + delta.y * delta.y) * (up.x * up.x + up.y * up.y))));
    // A step without movement counts as 0 degrees, which OnDrag treats as vertical.
    if (lengths < 1e-15f) return 0;
    // Rounding could push the quotient just past 1, where acos gives NaN. A step of (3, 4) gives 4
    // / 5 = 0.8, about 36.9 degrees.
    const float cosine = std::clamp((delta.x * up.x + delta.y * up.y) / lengths, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
}

void FixedNestScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollView* inner = innerScroll.Get()) innerIsVertical = inner->vertical;
    if (engine::ScrollView* outer = outerScroll.Get()) outer->OnBeginDrag(eventData);
}

void FixedNestScrollRect::OnDrag(engine::PointerEventData& eventData) {
    engine::ScrollView* outer = outerScroll.Get();
    if (!outer) return;
    // Before any switching: the first step of every drag reaches the outer view while it is enabled.
    outer->OnDrag(eventData);
    const float angle = AngleFromUp(eventData.delta);
    // Between 45 and 135 degrees the step is mainly sideways: (5, 1) is about 78.7 degrees, so a
    // vertical inner view goes off and the outer one on. Exactly 45 counts as vertical.
    if (angle > 45 && angle < 135) {
        Enable(innerScroll, !innerIsVertical);
        Enable(outerScroll, innerIsVertical);
    } else {
        Enable(outerScroll, !innerIsVertical);
        Enable(innerScroll, innerIsVertical);
    }
}

void FixedNestScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    engine::ScrollView* outer = outerScroll.Get();
    if (!outer) return;
    outer->OnEndDrag(eventData);
    Enable(outerScroll, true);
    Enable(innerScroll, true);
}

}  // namespace components
