#pragma once
// Conversions between bytes and the UTF-8 texts that the framework hands to scripts.
#include "src/components/script/LuaByteBuffer.h"

#include <string>
#include <string_view>

namespace AppFramework {

class TextEncoding {
public:
    // Reads bytes as UTF-8: every ill-formed sequence becomes U+FFFD, so the result is always
    // well-formed. Valid input comes back unchanged.
    static std::string DecodeUtf8(components::ByteView bytes);
    // Reads bytes as text whose leading byte-order mark, if any, picks UTF-8, UTF-16 or UTF-32
    // (either byte order); without one they are UTF-8. The mark is not part of the text.
    static std::string DecodeWithByteOrderMark(components::ByteView bytes);
    // The bytes of a UTF-8 text in a named encoding ("utf-8", "unicode" or "utf-16" for UTF-16LE,
    // "bigendianunicode", "utf-32", "ascii", or any name the converter library knows). No mark is
    // written. An unknown name is an error.
    static components::Bytes Encode(std::string_view text, std::string_view encoding);
};

}  // namespace AppFramework
