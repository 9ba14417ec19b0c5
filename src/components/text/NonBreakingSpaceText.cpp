/*
 * Hooks the text's dirty-vertices callback and swaps its spaces for non-breaking ones there.
 */
#include "src/components/text/NonBreakingSpaceText.h"

#include <algorithm>

namespace components {

const std::u16string NonBreakingSpaceText::no_breaking_space(1, u'\u00A0');

void NonBreakingSpaceText::Awake() {
    text = GetComponent<engine::Text>();
    if (engine::Text* element = text.Get()) callback_ = element->RegisterDirtyVerticesCallback([this] { ReplaceSpaces(); });
}

void NonBreakingSpaceText::OnDestroy() {
    // The callback captures this, so it must be removed before the component goes.
    if (engine::Text* element = GetComponent<engine::Text>()) element->UnregisterDirtyVerticesCallback(callback_);
}

void NonBreakingSpaceText::ReplaceSpaces() {
    engine::Text* element = text.Get();
    // This return also ends any repeat: if SetText marks the vertices changed, the next call finds
    // no U+0020 left.
    if (!element || element->textUtf16().find(u' ') == std::u16string::npos) return;
    std::u16string replaced = element->textUtf16();
    std::replace(replaced.begin(), replaced.end(), u' ', no_breaking_space.front());
    element->SetText(std::move(replaced));
}

}  // namespace components
