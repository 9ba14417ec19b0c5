#include "platform/engine/ui/UIComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"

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
}

}  // namespace engine
