#pragma once
// The texts by font, for rebuilding the texts of a font whose texture was rebuilt. Texts join
// while enabled with a font. The rebuild is a non-public operation reached by name, as the
// font texture tracker finds it: FindNonPublicStatic("RebuildForFont").
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class Text;

class TextFontRegistry {
public:
    static void TrackText(Text& text);
    static void UntrackText(Text& text);
    // The live texts of a font, in the order they joined.
    static std::vector<Text*> TextsOf(const Font* font);

    struct Operation {
        std::string description;  // "void RebuildForFont(Font)"
        std::function<void(Font*)> invoke;
    };
    // Null when no non-public static operation has that name.
    static std::optional<Operation> FindNonPublicStatic(std::string_view name);
    // For tests of callers that must cope without it: while removed, FindNonPublicStatic finds
    // no "RebuildForFont". Tests put it back when they end.
    static void SetRebuildForFontRemoved(bool removed);

private:
    TextFontRegistry() = delete;

    // Every tracked text of the font takes the change (Text::FontTextureChanged).
    static void RebuildForFont(Font* font);
};

}  // namespace engine
