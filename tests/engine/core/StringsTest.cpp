/*
 * Checks lower-casing and case-blind comparison on UTF-8 text, with the ASCII variants leaving
 * every byte outside A to Z as it is.
 */
#include "platform/engine/core/Strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Strings, LowerFollowsUnicodeAndAsciiLowerOnlyAToZ) {
    // The letters after the hex escapes stand in literals of their own, because B and b are hex
    // digits and would be read into the escape.
    const struct {
        std::string text, lower, asciiLower;
    } cases[] = {
        {"", "", ""},
        {"Assets/UI/Coin.PNG", "assets/ui/coin.png", "assets/ui/coin.png"},
        {"\xC3\x84" "B", "\xC3\xA4" "b", "\xC3\x84" "b"},  // "ÄB"
        {"@[`{", "@[`{", "@[`{"},                          // the neighbours of 'A'-'Z' and 'a'-'z'
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Lower(c.text), c.lower) << c.text;
        EXPECT_EQ(engine::AsciiLower(c.text), c.asciiLower) << c.text;
    }
}

TEST(Strings, EqualsIgnoringAsciiCase) {
    EXPECT_TRUE(engine::EqualsIgnoringAsciiCase("Content-Type", "content-TYPE"));
    EXPECT_TRUE(engine::EqualsIgnoringAsciiCase("", ""));
    EXPECT_FALSE(engine::EqualsIgnoringAsciiCase("coin", "coins"));
    // These two differ only in bit 0x20, just like 'A' and 'a', so a comparison that merely
    // ignores that bit would call them equal.
    EXPECT_FALSE(engine::EqualsIgnoringAsciiCase("[", "{"));
    EXPECT_FALSE(engine::EqualsIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));  // "Ä" and "ä"
}

}  // namespace
