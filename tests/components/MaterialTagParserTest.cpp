// The material tag parser: pairing, nesting, names, attributes, and the records it gives.
#include "src/components/text/MaterialTagParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using components::MaterialTagParser;
using components::TagKind;
using components::UnderlineInfo;

// The defaults are what a tag without attributes gives, so a row lists only what differs. Both
// indices are inclusive: a single enclosed character has start equal to end.
struct Record {
    int start, end;
    engine::Color color{1, 1, 1, 1};
    float alpha = 1, thickness = 1, x = 0, y = 0;
};

// Compares the records in the order the parser gives them, so a nested pair must come inner first.
// The size and kind checks are ASSERTs because the indexing and the cast after them rely on both.
void ExpectRecords(MaterialTagParser& parser, const std::u16string& text, const std::vector<Record>& expected) {
    const auto& results = parser.Parse(text);
    ASSERT_EQ(results.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        ASSERT_EQ(results[i]->GetKind(), TagKind::Underline);
        const auto& u = static_cast<const UnderlineInfo&>(*results[i]);
        const Record& e = expected[i];
        EXPECT_EQ(u.startIndex, e.start);
        EXPECT_EQ(u.endIndex, e.end);
        EXPECT_FLOAT_EQ(u.color.r, e.color.r);
        EXPECT_FLOAT_EQ(u.color.g, e.color.g);
        EXPECT_FLOAT_EQ(u.color.b, e.color.b);
        EXPECT_FLOAT_EQ(u.color.a, e.color.a);
        EXPECT_FLOAT_EQ(u.alpha, e.alpha);
        EXPECT_FLOAT_EQ(u.thickness, e.thickness);
        EXPECT_FLOAT_EQ(u.offsetX, e.x);
        EXPECT_FLOAT_EQ(u.offsetY, e.y);
    }
}

TEST(MaterialTags, PairsNamesAndAttributes) {
    // Indices count from the start of the text with its tags. "<material=underline>" takes 0 to
    // 19, so "ab" behind it is 20 to 21. In the nested row the outer tag takes 24 units, the inner
    // one starts at 25 and encloses only 49, and its closing tag ends at 60, so the outer record
    // runs from 24 to 61.
    const struct {
        const char* name;
        std::u16string text;
        std::vector<Record> records;
    } cases[] = {
        {"two characters at the start", u"<material=underline>ab</material>", {{20, 21}}},
        {"nothing enclosed", u"<material=underline></material>x", {}},
        {"nested: inner first, outer over the inner tags",
         u"<material=underline h=2>a<material=underline h=3>b</material>c</material>",
         {{49, 49, {1, 1, 1, 1}, 1, 3}, {24, 61, {1, 1, 1, 1}, 1, 2}}},
        {"a stray closing tag", u"</material>x<material=underline>a</material>", {{32, 32}}},
        {"never closed", u"<material=underline>ab", {}},
        {"capital U", u"<material=Underline>ab</material>", {}},
        {"another name", u"<material=bold>ab</material>", {}},
        {"a name starting with #", u"<material=#underline>ab</material>", {}},
        {"a closing tag pops an unnamed tag",
         u"<material=underline>a<material=Underline>b</material>c</material>", {{20, 53}}},
        {"a bare tag is opened and closed like any",
         u"<material=underline>a<material>b</material>c</material>", {{20, 43}}},
        {"colour, alpha, thickness", u"<material=underline c=#00FF00 a=0.25 h=2>ab</material>",
         {{41, 42, {0, 1, 0, 1}, 0.25f, 2}}},
        {"offsets", u"<material=underline x=3 y=-4.5>a</material>", {{31, 31, {1, 1, 1, 1}, 1, 1, 3, -4.5f}}},
        {"values that do not parse give 0", u"<material=underline h=abc a=\"1\" x=2px>a</material>",
         {{38, 38, {1, 1, 1, 1}, 0, 0, 0}}},
        {"a colour that does not parse is clear black", u"<material=underline c=#XYZ>a</material>",
         {{27, 27, {0, 0, 0, 0}}}},
        {"keys are case-sensitive, others ignored", u"<material=underline C=#FF0000 q=5 H=9>a</material>",
         {{38, 38}}},
        {"code units: an emoji counts two", u"\U0001F600<material=underline>a</material>", {{22, 22}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parser for each row, so that no row depends on the one before; reuse has a test of
        // its own below.
        MaterialTagParser parser;
        ExpectRecords(parser, c.text, c.records);
    }
}

TEST(MaterialTags, EachRunStartsAfreshOnTheParsersOwnList) {
    MaterialTagParser parser;
    // Keeps the address of the returned list to compare it with the next run's. The list belongs
    // to the parser and is filled anew by each Parse, so a caller must be done with it before
    // parsing again.
    const auto* first = &parser.Parse(u"<material=underline>ab");
    EXPECT_TRUE(first->empty());
    // Had the opening tag of the first text been kept, this closing tag would pair with it and
    // give a record.
    const auto* second = &parser.Parse(u"x</material>");
    EXPECT_EQ(first, second) << "the same list";
    EXPECT_TRUE(second->empty()) << "the unclosed tag of the last run is gone";
    ExpectRecords(parser, u"<material=underline>a</material>", {{20, 20}});
}

}  // namespace
