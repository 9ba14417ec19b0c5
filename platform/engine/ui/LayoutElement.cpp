/*
 * Keeps the preferred width and has the object's ContentSizeFitter size itself again when the
 * width changes or the element is switched on or off.
 */
#include "platform/engine/ui/LayoutElement.h"

#include "platform/engine/ui/ContentSizeFitter.h"

namespace engine {

void LayoutElement::SetPreferredWidth(float width) {
    if (width == preferredWidth_) return;
    preferredWidth_ = width;
    Relayout();
}

void LayoutElement::OnEnable() { Relayout(); }
void LayoutElement::OnDisable() { Relayout(); }

void LayoutElement::Relayout() {
    if (!IsAttached()) return;
    if (auto* fitter = GetComponent<ContentSizeFitter>()) fitter->SetLayoutHorizontal();
}

}  // namespace engine
