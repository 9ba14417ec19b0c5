#pragma once
// Regular expressions with the common syntax over UTF-16 text: character classes, \w, \s, \d,
// Unicode categories (\p{Lu}), code-unit ranges ([\u2600-\u2B55]), groups. Indices and lengths
// count code units. One difference to a code-point engine is smoothed over: \p{Cs}, the
// surrogate code units, also matches a whole surrogate pair, so that a pattern removing
// surrogates removes the characters outside the Basic Multilingual Plane.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Regex {
public:
    struct Match {
        int index = 0;
        int length = 0;
        // Group 0 is the whole match; a group that took no part is empty.
        std::vector<std::u16string> groups;
    };

    // std::invalid_argument naming the pattern when it does not compile.
    explicit Regex(std::u16string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;

    // The first match at or after `start`.
    std::optional<Match> FindFirst(std::u16string_view text, int start = 0) const;
    // The matches from left to right, none overlapping.
    std::vector<Match> FindAll(std::u16string_view text) const;
    // Every match replaced by `replacement`, taken literally.
    std::u16string ReplaceAll(std::u16string_view text, std::u16string_view replacement) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace engine
