#pragma once
// Keeps emoji and other symbols out of the input field on its object: whenever the field's text
// changes, every code unit outside the Basic Multilingual Plane ("\p{Cs}") and every character
// from U+2600 to U+2B55 is taken out, through the field's text setter. The handler is added
// when the component first runs and stays on the field for the field's lifetime.
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/text/Regex.h"
#include "platform/engine/ui/InputField.h"

namespace components {

class replaceEmoji : public engine::Behaviour {
public:
    static const engine::Regex surrogateRegex;
    static const engine::Regex symbolRegex;

    engine::Ref<engine::InputField> inputField;

    void Start() override;
    // The new value is ignored: the field's current text is read.
    void OnInputValueChanged(const std::string& value);
};

}  // namespace components
