#pragma once
// A UI text control: one text, shown as it is.
#include <string>

#include "platform/engine/Behaviour.h"

namespace engine {

class Text : public Behaviour {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace engine
