#pragma once
// Text changes of a rich-text mesh renderer, through its setter (which rebuilds it).
#include <optional>
#include <string>

#include "platform/engine/text/RichTextMeshRenderer.h"

namespace components {

class RichTextMeshExtensions {
public:
    // prefix + the current text; no prefix counts as empty.
    static void PrependText(engine::RichTextMeshRenderer& renderer, const std::optional<std::string>& prefix);
    // The text upper-cased under the current culture.
    static void SetUpperText(engine::RichTextMeshRenderer& renderer, const std::string& text);

private:
    RichTextMeshExtensions() = delete;
};

}  // namespace components
