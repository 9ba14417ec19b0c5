/*
 * Lays out numbers itself and asks ICU only for the decimal separator, while parsing, upper-casing
 * and region lookup rely on ICU throughout. LocaleOf serves all of these but the region lookup and
 * falls back to the root locale, so a bad tag does not raise an error there. RegionTwoLetterName
 * parses the tag on its own, since it has to report a bad one.
 */
#include "platform/engine/text/Culture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <memory>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include "platform/engine/core/DeviceProfile.h"

namespace engine {

namespace {

icu::Locale LocaleOf(std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(culture.data(), static_cast<int32_t>(culture.size())), status);
    if (U_FAILURE(status) || locale.isBogus()) return icu::Locale::getRoot();
    return locale;
}

// Covers the space and the range from tab to carriage return only; a no-break space is not
// trimmed.
bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string DecimalSeparator(std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(LocaleOf(culture), status);
    if (U_FAILURE(status)) return ".";
    std::string separator;
    symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
    return separator.empty() ? "." : separator;
}

std::string FormatGeneral(double value, const std::string& separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The shortest round-trip digits, then laid out by the decimal exponent.
    char buffer[64];
    // Without a precision argument, to_chars writes the fewest digits that round-trip, and it
    // ignores the C locale. The text always has an 'e' and a signed exponent, which the parsing
    // below depends on.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const int exponent = std::stoi(text.substr(e + 1));
    const bool negative = mantissa.front() == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    std::string out = negative ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            // For 0.00012 the digits are "12" and the exponent is -4, so three zeros follow the
            // separator.
            out += "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            // 1500 has digits "15" and exponent 3, so four whole places are needed and two zeros
            // are appended. 123.45 has five digits for three whole places and is split after the
            // third.
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole) + separator + digits.substr(whole);
            }
        }
        return out;
    }
    // 1e15 is the first power of ten to get here and gives "1E+15"; 0.00000025 gives "2.5E-07",
    // its exponent padded to two digits.
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += separator + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    out += std::string("E") + (exponent < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    return out;
}

}  // namespace

std::string Culture::FormatReal(double value, std::string_view culture) {
    return FormatGeneral(value, DecimalSeparator(culture));
}

std::string Culture::FormatRealInvariant(double value) { return FormatGeneral(value, "."); }

std::string Culture::CurrentName() { return DeviceProfile::Current()->Get("culture", "en-US"); }

std::string Culture::RegionTwoLetterName(std::string_view culture) {
    std::string tag(culture);
    std::replace(tag.begin(), tag.end(), '_', '-');
    const std::string quoted = "culture '" + std::string(culture) + "'";
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(tag.c_str(), locale, ULOC_FULLNAME_CAPACITY, &parsed, &status);
    // ICU can succeed after reading only the well-formed start of a tag, so the parsed length must
    // cover the whole of it.
    if (U_FAILURE(status) || parsed != static_cast<int32_t>(tag.size())) {
        throw std::invalid_argument(quoted + " is not a culture name");
    }
    char region[ULOC_COUNTRY_CAPACITY] = {};
    status = U_ZERO_ERROR;
    const int32_t length = uloc_getCountry(locale, region, ULOC_COUNTRY_CAPACITY, &status);
    if (U_FAILURE(status) || length <= 0) throw std::invalid_argument(quoted + " names no region");
    return std::string(region, static_cast<std::size_t>(length));
}

float Culture::ParseFloat(std::u16string_view text, std::string_view culture) {
    const std::u16string_view number = Trimmed(text);
    if (number.empty()) return 0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(LocaleOf(culture), status));
    if (U_FAILURE(status) || !format) return 0;
    // With grouping off, "1,234" under "en-US" stops at the comma and gives 0, not 1234.
    format->setGroupingUsed(false);
    format->setLenient(false);
    // Aliases the caller's characters without copying them; false says that they are not
    // zero-terminated. The text must outlive this string.
    const icu::UnicodeString source(false, number.data(), static_cast<int32_t>(number.size()));
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(source, result, position);
    // ICU accepts a number followed by other text, so "12px" stops at index 2 of 4 and is rejected
    // here.
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length()) return 0;
    status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    return U_FAILURE(status) ? 0.0f : static_cast<float>(value);
}

std::u16string Culture::ToUpper(std::u16string_view text, std::string_view culture) {
    icu::UnicodeString upper(text.data(), static_cast<int32_t>(text.size()));
    upper.toUpper(LocaleOf(culture));
    // The length is taken from the result because upper-casing can change it: "ß" becomes "SS".
    return std::u16string(upper.getBuffer(), static_cast<std::size_t>(upper.length()));
}

}  // namespace engine
