/*
 * Converts case and encoding of text, going through an ICU UTF-16 string where whole characters
 * matter and byte by byte where only ASCII letters count.
 */
#include "platform/engine/core/Strings.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace engine {

namespace {
char LowerByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string Lower(std::string_view text) {
    std::string out;
    // Lowering can change the byte length: U+0130 takes two bytes and becomes three. The input
    // size must fit in a signed 32-bit integer.
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

std::u16string ToUtf16(std::string_view utf8) {
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    // The false says the buffer need not be null-terminated; ICU reads the caller's characters in
    // place, without a copy.
    icu::UnicodeString(false, utf16.data(), static_cast<std::int32_t>(utf16.size())).toUTF8String(out);
    return out;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerByte(c);
    return out;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Sizes come first, since std::equal reads as many bytes of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerByte(x) == LowerByte(y); });
}

std::string Counted(std::size_t count, std::string_view noun) {
    std::string out = std::to_string(count);
    out.append(" ").append(noun);
    if (count != 1) out.push_back('s');
    return out;
}

}  // namespace engine
