#pragma once
// Caps the width of a self-sizing text once: after the first frame's updates it switches the
// object's layout element, whose preferred width is the cap, on exactly when the rectangle is
// wider than maxwidth (then disables itself; enabling it again decides again). maxwidth 0 turns
// it off and leaves the layout element's preferred width alone. The object needs a
// LayoutElement; without one the component reports it at creation and does nothing.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/ui/LayoutElement.h"

namespace components {

class TextSetMaxWidth : public engine::Behaviour {
public:
    float maxwidth = 0;
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::RectTransform> rectTransform;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void ApplyMaxWidth();
};

}  // namespace components
