/*
 * Ties the UI component types to the names and stored values that ComponentRegistry knows them by.
 * Public members are registered as plain fields. Values kept private go through their getter and
 * setter, so setting one through the registry has the same effects as a call from code: a new text
 * tells its listeners, a new width or fit mode asks for a new layout.
 */
#include "platform/engine/ui/UIComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutElement.h"

namespace engine {

void RegisterUIComponents() {
    ComponentRegistry::Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick);
    ComponentRegistry::Register<ScrollView>("ScrollView")
        .Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("scrollSensitivity", &ScrollView::scrollSensitivity);
    ComponentRegistry::Register<InputField>("InputField")
        .Property("text", &InputField::text, [](InputField& f, const std::string& text) { f.SetText(text); });
    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth);
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit);
}

}  // namespace engine
