#pragma once
// A text input: its text and the value-changed listeners, which hear every change of the text
// with the new text. Setting the same text again changes nothing and tells no one; a listener
// may set the text itself, which tells every listener again from inside its call.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/CallbackList.h"

namespace engine {

class InputField : public Behaviour {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);

    using ListenerId = CallbackList<const std::string&>::Id;
    using ValueChanged = CallbackList<const std::string&>::Callback;
    // Listeners run in the order added; one added or removed during a call counts from the
    // next change on.
    ListenerId AddValueChangedListener(ValueChanged listener);
    void RemoveValueChangedListener(ListenerId id);
    // Removes the first listener that `matches`; true when there was one.
    bool RemoveValueChangedListener(const std::function<bool(const ValueChanged&)>& matches);
    std::size_t valueChangedListenerCount() const { return listeners_.size(); }

private:
    std::string text_;
    CallbackList<const std::string&> listeners_;
};

}  // namespace engine
