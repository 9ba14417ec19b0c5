/*
 * Start attaches a listener to the input field, and the listener runs the field's text through two
 * removal passes in UTF-16 before writing it back as UTF-8.
 */
#include "src/components/text/replaceEmoji.h"

#include "platform/engine/core/Strings.h"

namespace components {

// An emoji such as U+1F600 is two surrogates in UTF-16, and both are removed.
const engine::Regex replaceEmoji::surrogateRegex(u"\\p{Cs}");
const engine::Regex replaceEmoji::symbolRegex(u"[\\u2600-\\u2B55]");

void replaceEmoji::Start() {
    inputField = GetComponent<engine::InputField>();
    engine::Ref<replaceEmoji> self(this);
    if (engine::InputField* field = inputField.Get()) {
        // The listener captures a reference instead of this, so a call after the component is gone
        // does nothing.
        field->AddValueChangedListener([self](const std::string& value) {
            if (replaceEmoji* component = self.Get()) component->OnInputValueChanged(value);
        });
    }
}

void replaceEmoji::OnInputValueChanged(const std::string&) {
    engine::InputField* field = inputField.Get();
    if (!field) return;
    std::u16string text = engine::ToUtf16(field->text());
    text = surrogateRegex.ReplaceAll(text, u"");
    text = symbolRegex.ReplaceAll(text, u"");
    field->SetText(engine::ToUtf8(text));
}

}  // namespace components
