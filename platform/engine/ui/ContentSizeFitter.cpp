/*
 * Turns a preferred width into the rectangle's width. Enabling, a change of fit mode and the
 * watched graphic's dirty callback all end in SetLayoutHorizontal, which leaves the rectangle
 * alone unless the mode is PreferredSize and some width is found.
 */
#include "platform/engine/ui/ContentSizeFitter.h"

#include "platform/engine/render/RectTransform.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/LayoutElement.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    horizontalFit_ = mode;
    SetLayoutHorizontal();
}

float ContentSizeFitter::GetPreferredWidth() const {
    for (LayoutElement* element : GetComponents<LayoutElement>()) {
        if (element->IsActiveAndEnabled() && element->preferredWidth() >= 0) return element->preferredWidth();
    }
    // Reached only when no enabled element gave a width of 0 or more, so an element set to 0 still
    // wins over the text.
    if (auto* text = GetComponent<Text>()) return text->preferredWidth();
    return -1;
}

void ContentSizeFitter::SetLayoutHorizontal() {
    if (!IsAttached() || !IsActiveAndEnabled() || horizontalFit_ != FitMode::PreferredSize) return;
    const float width = GetPreferredWidth();
    if (width < 0) return;
    RectTransform::GetOrAdd(GetSceneObject()).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
}

void ContentSizeFitter::OnEnable() {
    if (Graphic* graphic = GetComponent<Graphic>()) {
        watched_ = graphic;
        callback_ = graphic->RegisterDirtyVerticesCallback([this] { SetLayoutHorizontal(); });
    }
    SetLayoutHorizontal();
}

void ContentSizeFitter::OnDisable() {
    if (Graphic* graphic = watched_.Get()) graphic->UnregisterDirtyVerticesCallback(callback_);
    watched_ = nullptr;
}

}  // namespace engine
