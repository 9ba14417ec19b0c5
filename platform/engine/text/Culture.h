#pragma once
// The culture text is read and written under: its number format and its case rules. The current
// culture is the device profile's "culture" key, a language tag ("en-US", "tr-TR", "de-DE");
// "en-US" when the profile has none.
#include <string>
#include <string_view>

namespace engine {

class Culture {
public:
    static std::string CurrentName();

    // A whole number text of the culture's decimal format, white space around it allowed: the
    // culture's decimal separator, a sign, an exponent; no group separators. 0 when the text is
    // not such a number or the culture is unknown.
    static float ParseFloat(std::u16string_view text, std::string_view culture);
    static float ParseFloat(std::u16string_view text) { return ParseFloat(text, CurrentName()); }

    // A real in general form without grouping: the fewest significant digits that read back as
    // the same double (at most 17), fixed-point while the decimal exponent lies in [-5, 15),
    // else "d.ddE+XX" / "d.ddE-XX"; "NaN", "Infinity", "-Infinity". Only the decimal separator
    // follows the culture (an unknown culture writes "."), so the invariant and culture forms
    // differ in that one character.
    static std::string FormatReal(double value, std::string_view culture);
    static std::string FormatReal(double value) { return FormatReal(value, CurrentName()); }
    static std::string FormatRealInvariant(double value);

    // The two-letter ISO name of the region the culture names ("US" for "en-US"; "_" is taken
    // as "-"). std::invalid_argument when the name is no language tag or names no region ("en").
    static std::string RegionTwoLetterName(std::string_view culture);

    // Upper case by the culture's rules ("i" is "İ" under "tr-TR").
    static std::u16string ToUpper(std::u16string_view text, std::string_view culture);
    static std::u16string ToUpper(std::u16string_view text) { return ToUpper(text, CurrentName()); }

private:
    Culture() = delete;
};

}  // namespace engine
