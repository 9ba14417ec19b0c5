/*
 * Stores the new text first, then counts a rebuild.
 */
#include "platform/engine/text/RichTextMeshRenderer.h"

namespace engine {

void RichTextMeshRenderer::SetText(std::string text) {
    text_ = std::move(text);
    Rebuild();
}

}  // namespace engine
