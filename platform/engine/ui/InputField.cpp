#include "platform/engine/ui/InputField.h"

namespace engine {

void InputField::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    const std::vector<Listener> current = listeners_;
    const std::string value = text_;
    for (const Listener& listener : current) listener.call(value);
}

InputField::ListenerId InputField::AddValueChangedListener(ValueChanged listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void InputField::RemoveValueChangedListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool InputField::RemoveValueChangedListener(const std::function<bool(const ValueChanged&)>& matches) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (!matches(it->call)) continue;
        listeners_.erase(it);
        return true;
    }
    return false;
}

}  // namespace engine
