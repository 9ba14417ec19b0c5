/*
 * Awake fetches the references and switches the layout element off, Start hands it the cap, and
 * the first LateUpdate measures the rectangle, so that first decision rests on a width taken while
 * the element was off.
 */
#include "src/components/text/TextSetMaxWidth.h"

#include <stdexcept>

namespace components {

void TextSetMaxWidth::Awake() {
    layoutElement = GetComponent<engine::LayoutElement>();
    rectTransform = GetComponent<engine::RectTransform>();
    engine::LayoutElement* element = layoutElement.Get();
    if (!element)
        throw std::runtime_error("TextSetMaxWidth on '" + GetSceneObject().GetName() +
                                 "' needs a LayoutElement on its object");
    element->SetEnabled(false);
}

void TextSetMaxWidth::Start() {
    if (maxwidth == 0) return;
    if (engine::LayoutElement* element = layoutElement.Get()) element->SetPreferredWidth(maxwidth);
}

void TextSetMaxWidth::LateUpdate() {
    ApplyMaxWidth();
    SetEnabled(false);
}

void TextSetMaxWidth::ApplyMaxWidth() {
    if (maxwidth == 0) return;
    engine::LayoutElement* element = layoutElement.Get();
    engine::RectTransform* rect = rectTransform.Get();
    if (!element || !rect) return;
    // The comparison is strict: with maxwidth 200, a rectangle 200 wide leaves the element off and
    // one 201 wide turns it on.
    element->SetEnabled(rect->GetRect().width > maxwidth);
}

}  // namespace components
