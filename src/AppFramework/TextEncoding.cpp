/*
 * Turns bytes into well-formed UTF-8 and UTF-8 into bytes of a named encoding. UTF-8 input is
 * checked here, one sequence at a time, by SequenceLength; other encodings go through ICU in
 * Convert. A byte-order mark or an encoding name only chooses between these two routes. Ill-formed
 * UTF-8 is replaced, while a failed ICU conversion throws std::invalid_argument.
 */
#include "src/AppFramework/TextEncoding.h"

#include <unicode/ucnv.h>

#include "platform/engine/core/Strings.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace AppFramework {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at p, or 0 with `bad` set to the length of the
// maximal ill-formed subpart to replace by one U+FFFD.
std::size_t SequenceLength(const std::uint8_t* p, std::size_t left, std::size_t& bad) {
    // Reads p[0] unconditionally, so left must be at least 1.
    std::uint8_t b = p[0];
    bad = 1;
    if (b < 0x80) return 1;
    std::size_t need;
    // These bounds apply to the second byte only. The narrowed ones reject overlong forms (after
    // E0 and F0), surrogates (after ED) and values above U+10FFFF (after F4).
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < need; ++i) {
        if (i >= left) return 0;
        std::uint8_t c = p[i];
        if (c < (i == 1 ? lo : 0x80) || c > (i == 1 ? hi : 0xBF)) return 0;
        // Counts the bytes accepted so far. For E2 82 41 the 82 fits and bad becomes 2, then 41
        // fails: the caller replaces two bytes by one U+FFFD and reads 41 afresh as "A".
        bad = i + 1;
    }
    return need;
}

std::string Convert(const char* to, const char* from, const char* data, std::size_t size) {
    if (size == 0) return {};
    // ICU takes and returns lengths as int32_t, and one ASCII byte becomes four in UTF-32, so a
    // quarter of the range keeps the result length representable.
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 4)) {
        throw std::length_error("text is too long to convert");
    }
    UErrorCode status = U_ZERO_ERROR;
    // Measuring pass: with no target buffer ICU returns the length needed and reports an overflow,
    // which is the expected outcome here.
    int32_t needed = ucnv_convert(to, from, nullptr, 0, data, static_cast<int32_t>(size), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        throw std::invalid_argument(std::string("cannot convert text from ") + from + " to " + to + ": " +
                                    u_errorName(status));
    }
    std::string out(static_cast<std::size_t>(needed), '\0');
    // ICU functions do nothing when handed a failed status, so the overflow must be cleared before
    // the real pass.
    status = U_ZERO_ERROR;
    ucnv_convert(to, from, out.data(), needed, data, static_cast<int32_t>(size), &status);
    // The converter NUL-terminates when it has room; a warning that it had none is fine.
    if (U_FAILURE(status)) {
        throw std::invalid_argument(std::string("cannot convert text from ") + from + " to " + to + ": " +
                                    u_errorName(status));
    }
    return out;
}
}  // namespace

std::string TextEncoding::DecodeUtf8(components::ByteView bytes) {
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    std::size_t i = 0;
    // Fast path: most texts are valid and come back as they are.
    while (i < n) {
        std::size_t bad;
        std::size_t len = SequenceLength(p + i, n - i, bad);
        if (len == 0) break;
        i += len;
    }
    // Copies the valid prefix in one go; for wholly valid input i equals n and the repair loop
    // below never runs.
    std::string out(reinterpret_cast<const char*>(p), i);
    while (i < n) {
        std::size_t bad;
        std::size_t len = SequenceLength(p + i, n - i, bad);
        if (len == 0) {
            out += kReplacement;
            i += bad;
        } else {
            out.append(reinterpret_cast<const char*>(p + i), len);
            i += len;
        }
    }
    return out;
}

std::string TextEncoding::DecodeWithByteOrderMark(components::ByteView bytes) {
    const char* data = reinterpret_cast<const char*>(bytes.data());
    std::size_t n = bytes.size();
    auto starts = [&](std::string_view mark) {
        return n >= mark.size() && std::equal(mark.begin(), mark.end(), data);
    };
    using namespace std::string_view_literals;
    if (starts("\xEF\xBB\xBF"sv)) return DecodeUtf8(bytes.subspan(3));
    // Must be tested before UTF-16LE, whose mark FF FE is the start of this one. The sv suffix
    // keeps the zero bytes; a plain C string would end at the first.
    if (starts("\xFF\xFE\0\0"sv)) return Convert("UTF-8", "UTF-32LE", data + 4, n - 4);
    if (starts("\0\0\xFE\xFF"sv)) return Convert("UTF-8", "UTF-32BE", data + 4, n - 4);
    if (starts("\xFF\xFE"sv)) return Convert("UTF-8", "UTF-16LE", data + 2, n - 2);
    if (starts("\xFE\xFF"sv)) return Convert("UTF-8", "UTF-16BE", data + 2, n - 2);
    return DecodeUtf8(bytes);
}

components::Bytes TextEncoding::Encode(std::string_view text, std::string_view encoding) {
    std::string name = engine::AsciiLower(encoding);
    if (name == "utf-8" || name == "utf8") {
        std::string valid = DecodeUtf8(components::AsBytes(text));
        return components::Bytes(valid.begin(), valid.end());
    }
    const char* target;
    // The byte order is spelled out because ICU's plain "UTF-16" and "UTF-32" converters write a
    // mark of their own.
    if (name == "unicode" || name == "utf-16" || name == "utf-16le") {
        target = "UTF-16LE";
    } else if (name == "bigendianunicode" || name == "utf-16be") {
        target = "UTF-16BE";
    } else if (name == "utf-32" || name == "utf-32le") {
        target = "UTF-32LE";
    } else if (name == "ascii" || name == "us-ascii") {
        target = "US-ASCII";
    } else {
        UErrorCode status = U_ZERO_ERROR;
        // Opened only to test the name. Convert returns early for empty text, so without this an
        // unknown name would pass unnoticed there.
        UConverter* probe = ucnv_open(name.c_str(), &status);
        if (U_FAILURE(status)) {
            if (probe) ucnv_close(probe);
            throw std::invalid_argument("unknown text encoding '" + std::string(encoding) + "'");
        }
        ucnv_close(probe);
        target = nullptr;
    }
    std::string out = Convert(target ? target : name.c_str(), "UTF-8", text.data(), text.size());
    return components::Bytes(out.begin(), out.end());
}

}  // namespace AppFramework
