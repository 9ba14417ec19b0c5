/*
 * Turns colour text into one packed 32-bit number, red in the top byte and alpha in the lowest,
 * and then into float channels from 0 to 1. A leading '#' selects the hex parser and other text is
 * looked up in the name table; both routes end in the same conversion.
 */
#include "platform/engine/text/ColorUtility.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/core/Strings.h"

namespace engine {

namespace {

struct Named {
    std::string_view name;
    std::uint32_t rgba;
};

// Names must be lower case, because the lookup lowers the text first. The array size must match
// the list: spare entries would have empty names, which empty text would match.
constexpr std::array<Named, 23> kNames{{
    {"red", 0xff0000ff},      {"cyan", 0x00ffffff},     {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff},  {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},  {"white", 0xffffffff},    {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},
    {"gray", 0x808080ff},     {"black", 0x000000ff},    {"orange", 0xffa500ff}, {"brown", 0xa52a2aff},
    {"maroon", 0x800000ff},   {"green", 0x008000ff},    {"olive", 0x808000ff},  {"navy", 0x000080ff},
    {"teal", 0x008080ff},     {"aqua", 0x00ffffff},     {"magenta", 0xff00ffff},
}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// With more than eight digits the top bits are shifted out, but the length switch then rejects the
// text, as it does an empty one.
std::optional<std::uint32_t> ParseHex(std::string_view digits) {
    std::uint32_t rgba = 0;
    for (char c : digits) {
        const auto digit = HexDigit(c);
        if (!digit) return std::nullopt;
        rgba = rgba << 4 | static_cast<std::uint32_t>(*digit);
    }
    switch (digits.size()) {
        case 3: {
            // Each digit doubled: #F80 is #FF8800.
            std::uint32_t wide = 0;
            // Multiplying by 0x11 doubles a digit: 0xF80 yields 0xFF, 0x88 and 0x00, and the
            // opaque alpha makes it 0xFF8800FF.
            for (int shift = 8; shift >= 0; shift -= 4) wide = wide << 8 | ((rgba >> shift) & 0xf) * 0x11;
            return wide << 8 | 0xff;
        }
        case 6: return rgba << 8 | 0xff;
        case 8: return rgba;
        default: return std::nullopt;
    }
}

Color FromRgba(std::uint32_t rgba) {
    auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    color = {0, 0, 0, 0};
    std::optional<std::uint32_t> rgba;
    if (text.starts_with('#')) {
        rgba = ParseHex(text.substr(1));
    } else {
        const std::string lower = AsciiLower(text);
        for (const Named& named : kNames)
            if (named.name == lower) rgba = named.rgba;
    }
    if (!rgba) return false;
    color = FromRgba(*rgba);
    return true;
}

bool ColorUtility::TryParseHtmlString(std::u16string_view text, Color& color) {
    return TryParseHtmlString(ToUtf8(text), color);
}

}  // namespace engine
