/*
 * Describes the two text components to the registry as named properties over their own getters and
 * setters. A value set by name thus takes the same path as one set in code, with the same checks
 * for equal values and the same rebuilds.
 */
#include "platform/engine/text/TextComponents.h"

#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/text/RichTextMeshRenderer.h"
#include "platform/engine/text/Text.h"

namespace engine {

void RegisterTextComponents() {
    // The "text" property goes through a lambda because SetText is overloaded; the string it
    // receives selects the UTF-8 version.
    ComponentRegistry::Register<Text>("Text")
        .Property("color", &Text::GetColor, &Text::SetColor)
        .Property("text", &Text::text, [](Text& t, const std::string& text) { t.SetText(text); })
        .Property("font", [](const Text& t) { return t.font(); }, &Text::SetFont)
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property("alignment", &Text::alignment, &Text::SetAlignment)
        .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText)
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
        .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow);
    ComponentRegistry::Register<RichTextMeshRenderer>("RichTextMeshRenderer")
        .Property("text", &RichTextMeshRenderer::text, &RichTextMeshRenderer::SetText);
}

}  // namespace engine
