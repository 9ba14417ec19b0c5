#pragma once
// Text helpers shared across the engine and the game. A suffix test needs none: std::string and
// std::string_view have ends_with.
#include <string>
#include <string_view>

namespace engine {

// Lower case as the root locale has it, for any text in UTF-8 ("ÄB" -> "äb").
std::string Lower(std::string_view text);
// Only 'A' to 'Z' lowered; every other byte, UTF-8 ones included, is kept as it is. For names and
// protocol words, where a locale must not change the answer.
std::string AsciiLower(std::string_view text);
// Equal once 'A' to 'Z' are lowered on both sides.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
// UTF-8 to UTF-16 and back; an ill-formed sequence becomes U+FFFD, a lone surrogate too.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// A count and its noun for messages: "1 script", "2 scripts", "0 scripts". Nouns plural by "s" only.
std::string Counted(std::size_t count, std::string_view noun);

}  // namespace engine
