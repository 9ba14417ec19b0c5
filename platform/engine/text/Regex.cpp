/*
 * Compiles a pattern once with ICU and runs each search directly over the caller's UTF-16 buffer.
 * FindAll steps FindFirst through the text, and ReplaceAll joins the gaps between those matches
 * with the replacement, so both follow FindFirst's rules. A matcher that fails while searching
 * counts as finding nothing.
 */
#include "platform/engine/text/Regex.h"

#include <stdexcept>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "platform/engine/core/Strings.h"

namespace engine {

struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

std::u16string ToCodePointSyntax(std::u16string_view pattern) {
    static constexpr std::u16string_view surrogates = u"\\p{Cs}";
    std::u16string out;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.substr(i).starts_with(surrogates)) {
            out += u"(?:\\p{Cs}|[\\x{10000}-\\x{10FFFF}])";
            i += surrogates.size();
        } else if (pattern[i] == u'\\' && i + 1 < pattern.size()) {
            // An escape is copied as a pair. In \\p{Cs}, an escaped backslash followed by plain
            // text, the second backslash must not be taken for the start of the surrogate class.
            out += pattern.substr(i, 2);
            i += 2;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

// Wraps the characters without copying them, so they must outlive the result.
icu::UnicodeString Alias(std::u16string_view text) {
    return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

}  // namespace

Regex::Regex(std::u16string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    const std::u16string source = ToCodePointSyntax(pattern);
    compiled_ = std::make_unique<Compiled>();
    compiled_->pattern.reset(icu::RegexPattern::compile(Alias(source), 0, where, status));
    if (U_FAILURE(status))
        throw std::invalid_argument("regular expression '" + ToUtf8(pattern) + "': " + u_errorName(status));
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;

std::optional<Regex::Match> Regex::FindFirst(std::u16string_view text, int start) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = Alias(text);
    // The matcher refers to input, which is declared first so that it is destroyed last.
    std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(input, status));
    if (U_FAILURE(status) || start > input.length() || !matcher->find(start, status) || U_FAILURE(status))
        return std::nullopt;
    Match match;
    match.index = matcher->start(status);
    match.length = matcher->end(status) - match.index;
    for (int32_t g = 0; g <= matcher->groupCount(); ++g) {
        const int32_t from = matcher->start(g, status), to = matcher->end(g, status);
        // ICU reports -1 for a group that took no part.
        match.groups.emplace_back(from < 0 ? std::u16string() : std::u16string(text.substr(from, to - from)));
    }
    return match;
}

std::vector<Regex::Match> Regex::FindAll(std::u16string_view text) const {
    std::vector<Match> matches;
    int at = 0;
    while (auto match = FindFirst(text, at)) {
        // An empty match still advances one unit, or the loop would find it forever. The pattern
        // a* in "baa" gives an empty match at 0, two units at 1 and an empty one at 3; then at is
        // 4 and the loop ends.
        at = match->index + std::max(match->length, 1);
        matches.push_back(std::move(*match));
        if (at > static_cast<int>(text.size())) break;
    }
    return matches;
}

std::u16string Regex::ReplaceAll(std::u16string_view text, std::u16string_view replacement) const {
    std::u16string out;
    int copied = 0;
    for (const Match& match : FindAll(text)) {
        out.append(text.substr(copied, match.index - copied)).append(replacement);
        copied = match.index + match.length;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace engine
