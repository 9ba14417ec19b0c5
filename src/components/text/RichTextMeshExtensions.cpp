/*
 * Builds a new string for a rich-text renderer and hands it to SetText.
 */
#include "src/components/text/RichTextMeshExtensions.h"

#include "platform/engine/core/Strings.h"
#include "platform/engine/text/Culture.h"

namespace components {

// Each call adds to the result of the last: prefix "a" applied twice to "x" gives "aax".
void RichTextMeshExtensions::PrependText(engine::RichTextMeshRenderer& renderer,
                                         const std::optional<std::string>& prefix) {
    renderer.SetText(prefix.value_or(std::string()) + renderer.text());
}

// Replaces the renderer's text; upper-casing works on UTF-16, hence the conversions both ways.
void RichTextMeshExtensions::SetUpperText(engine::RichTextMeshRenderer& renderer, const std::string& text) {
    renderer.SetText(engine::ToUtf8(engine::Culture::ToUpper(engine::ToUtf16(text))));
}

}  // namespace components
