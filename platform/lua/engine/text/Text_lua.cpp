#include "platform/engine/text/RichTextMeshRenderer.h"
#include "platform/engine/text/Text.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterText(State& state) {
    using engine::HorizontalWrapMode;
    using engine::Text;
    using engine::TextAnchor;
    using engine::VerticalWrapMode;
    lua::Enum<TextAnchor>(state, "TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    lua::Enum<HorizontalWrapMode>(state, "HorizontalWrapMode")
        .Value("Wrap", HorizontalWrapMode::Wrap)
        .Value("Overflow", HorizontalWrapMode::Overflow);
    lua::Enum<VerticalWrapMode>(state, "VerticalWrapMode")
        .Value("Truncate", VerticalWrapMode::Truncate)
        .Value("Overflow", VerticalWrapMode::Overflow);
    lua::Class<Text, engine::Graphic>(state, "Text")
        .Property("text", &Text::text, [](Text& t, const std::string& text) { t.SetText(text); })
        .Property("font", [](const Text& t) { return t.font(); }, &Text::SetFont)
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property("alignment", &Text::alignment, &Text::SetAlignment)
        .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText)
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
        .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow)
        .Property("pixelsPerUnit", &Text::pixelsPerUnit)
        .Property("preferredWidth", [](Text& t) { return t.preferredWidth(); });
    lua::Class<engine::RichTextMeshRenderer, engine::Behaviour>(state, "RichTextMeshRenderer")
        .Property("text", &engine::RichTextMeshRenderer::text, &engine::RichTextMeshRenderer::SetText)
        .Property("rebuildCount", &engine::RichTextMeshRenderer::rebuildCount);
}

}  // namespace lua::bindings
