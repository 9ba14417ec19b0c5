#pragma once
// HTML colours: "#RGB", "#RRGGBB", "#RRGGBBAA" (hex digits of either case; a colour without
// alpha is opaque) and the colour names red, cyan, blue, darkblue, lightblue, purple, yellow,
// lime, fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green, olive, navy,
// teal, aqua and magenta (of any case).
#include <string_view>

#include "platform/engine/core/Math.h"

namespace engine {

class ColorUtility {
public:
    // False for anything else, and then `color` is (0, 0, 0, 0).
    static bool TryParseHtmlString(std::string_view text, Color& color);
    static bool TryParseHtmlString(std::u16string_view text, Color& color);

private:
    ColorUtility() = delete;
};

}  // namespace engine
