#include "platform/engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !interactable || eventData.button != PointerEventData::InputButton::Left) return;
    // Held while it runs, so a call that replaces the list does not pull it away.
    const std::shared_ptr<StoredEvent<>> list = onClick;
    if (list) list->Invoke();
}

}  // namespace engine
