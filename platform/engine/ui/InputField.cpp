/*
 * Keeps the field's text and tells the listener list once a new text is in place.
 */
#include "platform/engine/ui/InputField.h"

namespace engine {

void InputField::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // A copy, because a listener may call SetText and change text_ while others are still being
    // told.
    const std::string value = text_;
    listeners_.Invoke(value);
}

InputField::ListenerId InputField::AddValueChangedListener(ValueChanged listener) {
    return listeners_.Add(std::move(listener));
}

void InputField::RemoveValueChangedListener(ListenerId id) { listeners_.Remove(id); }

bool InputField::RemoveValueChangedListener(const std::function<bool(const ValueChanged&)>& matches) {
    return listeners_.RemoveFirst(matches);
}

}  // namespace engine
