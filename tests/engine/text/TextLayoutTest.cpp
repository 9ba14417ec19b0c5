// Text layout by its vertex convention, with the fixed-metrics font so every number is exact:
// at size 30 a character advances 15 pixels and a line is 30 high.
#include "platform/engine/text/TextLayoutGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/assets/Font.h"

namespace {

using engine::TextAnchor;
using engine::TextLayoutGenerator;
using engine::TextLayoutSettings;

// Lays out short strings and compares the resulting quads with coordinates worked out by hand.
// Settings supplies a font of fixed metrics and a box, Populate turns text into vertices, and
// BoxOf reads back the quad of one character. Characters are counted in UTF-16 code units, markup
// included, so an index into the string is also an index into the quads. Y grows upward and the
// box lies around the origin by default, so 100 by 100 runs from -50 to 50. A generator can be
// populated again, and the new result replaces the old one.
TextLayoutSettings Settings(engine::Vector2 extents = {100, 100}) {
    TextLayoutSettings s;
    s.font = std::make_shared<engine::Font>("fixed", 30);
    s.fontSize = 30;
    s.generationExtents = extents;
    return s;
}

// Upper-left and lower-right corner of character c.
struct Box {
    float left, top, right, bottom;
};
// Vertices go four to a character, clockwise from the upper left, so offsets 0 and 2 are opposite
// corners. Nothing here checks c; it may be at most characterCount(), which names the trailing
// quad.
Box BoxOf(const TextLayoutGenerator& g, int c) {
    const auto& v = g.verts();
    return {v[4 * c].position.x, v[4 * c].position.y, v[4 * c + 2].position.x, v[4 * c + 2].position.y};
}

TEST(TextLayout, QuadsRunUpperLeftClockwiseWithFourTrailingVertices) {
    TextLayoutGenerator g;
    ASSERT_TRUE(g.Populate(u"ab", Settings()));
    ASSERT_EQ(g.vertexCount(), 12);
    const auto& v = g.verts();
    // The first character starts in the corner (-50, 50) and is 15 wide and 30 high, which gives
    // -35 and 20.
    const float expected[4][2] = {{-50, 50}, {-35, 50}, {-35, 20}, {-50, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].position.x, expected[i][0]) << i;
        EXPECT_EQ(v[i].position.y, expected[i][1]) << i;
    }
    EXPECT_EQ(BoxOf(g, 1).left, -35);
    EXPECT_EQ(g.characterCount(), 2);
    EXPECT_EQ(BoxOf(g, 2).left, BoxOf(g, 2).right) << "the trailing quad is empty, after the last character";

    EXPECT_FALSE(g.Populate(u"ab", TextLayoutSettings{})) << "no font";
    // The failed call also drops the 12 vertices of the call before it.
    EXPECT_EQ(g.vertexCount(), 0);
    ASSERT_TRUE(g.Populate(u"", Settings()));
    // Even empty text keeps the trailing quad.
    EXPECT_EQ(g.vertexCount(), 4);
}

TEST(TextLayout, LinesBreakAtSpacesAndNewlinesOnly) {
    struct Case {
        const char* name;
        std::u16string text;
        float width;
        int character;  // where it lands
        Box box;
    };
    // A width of 75 holds five characters and starts at -37.5. In "aaa bbb" the second word would
    // end at 105, so its first letter, index 4, moves to the next line at top 20. With a no-break
    // space there is no place to wrap, so index 4 stays at -37.5 + 60 = 22.5 and index 5 is the
    // first to drop. A carriage return has no width: b follows a at -35.
    const Case cases[] = {
        {"word after a space wraps", u"aaa bbb", 75, 4, {-37.5f, 20, -22.5f, -10}},
        {"the space stays behind", u"aaa bbb", 75, 3, {7.5f, 50, 22.5f, 20}},
        {"no-break space holds", u"aaa\u00A0bbb", 75, 4, {22.5f, 50, 37.5f, 20}},
        {"a word wider than a line breaks inside", u"aaa\u00A0bbb", 75, 5, {-37.5f, 20, -22.5f, -10}},
        {"newline", u"a\nb", 100, 2, {-50, 20, -35, -10}},
        {"carriage return and newline", u"a\r\nb", 100, 3, {-50, 20, -35, -10}},
        {"a lone carriage return is no break", u"a\rb", 100, 2, {-35, 50, -20, 20}},
        {"fits exactly", u"aaaaa", 75, 4, {22.5f, 50, 37.5f, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutGenerator g;
        g.Populate(c.text, Settings({c.width, 100}));
        const Box box = BoxOf(g, c.character);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
    }
    TextLayoutSettings overflow = Settings({75, 100});
    overflow.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    TextLayoutGenerator g;
    g.Populate(u"aaa bbb", overflow);
    EXPECT_EQ(g.lineCount(), 1);
    // All seven characters stay on one line, 7 * 15 = 105 from the left edge, past the right edge
    // of the box.
    EXPECT_EQ(BoxOf(g, 6).right, -37.5f + 105);
}

TEST(TextLayout, MarkupAndSurrogatesOwnEmptyQuads) {
    TextLayoutGenerator g;
    g.Populate(u"<b>a</b><material=underline h=2>b</material>", Settings({400, 100}));
    // The tags take 3, 4, 24 and 11 units and the letters one each, 44 in all; that puts a at
    // index 3 and b at 32.
    EXPECT_EQ(g.characterCount(), 44);
    EXPECT_EQ(BoxOf(g, 0).left, BoxOf(g, 0).right);
    EXPECT_EQ(BoxOf(g, 3).left, -200);
    EXPECT_EQ(BoxOf(g, 32).left, -185) << "b follows a with no width between";

    TextLayoutSettings plain = Settings({400, 100});
    plain.richText = false;
    g.Populate(u"<b>a", plain);
    // The three characters of the tag now take 45 pixels before the a.
    EXPECT_EQ(BoxOf(g, 3).left, -200 + 45) << "without rich text a tag is text";

    g.Populate(u"<color=#FF0000>r</color>w", Settings());
    // The opening tag is 15 units long, so r is at 15; the closing tag takes 16 to 23 and w
    // follows at 24.
    EXPECT_EQ(g.verts()[4 * 15].color, (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(g.verts()[4 * 24].color, (engine::Color32{255, 255, 255, 255}));
    g.Populate(u"<size=60>m</size>n", Settings());
    // The advance follows the size in the tag: half of 60.
    EXPECT_EQ(BoxOf(g, 9).right - BoxOf(g, 9).left, 30);

    g.Populate(u"\U0001F600a", Settings());
    EXPECT_EQ(g.characterCount(), 3) << "an emoji is two code units";
    // The first half of the pair carries the whole advance and the second half is empty, so the a
    // after it starts one character further on.
    EXPECT_EQ(BoxOf(g, 0).right, -35);
    EXPECT_EQ(BoxOf(g, 1).left, BoxOf(g, 1).right);
    EXPECT_EQ(BoxOf(g, 2).left, -35);
}

TEST(TextLayout, AlignmentTruncationAndScale) {
    TextLayoutGenerator g;
    TextLayoutSettings centred = Settings();
    centred.textAnchor = TextAnchor::MiddleCenter;
    g.Populate(u"ab", centred);
    // The line is 30 by 30, so centring puts its corner at (-15, 15).
    EXPECT_EQ(BoxOf(g, 0).left, -15);
    EXPECT_EQ(BoxOf(g, 0).top, 15);
    centred.textAnchor = TextAnchor::LowerRight;
    centred.pivot = {0, 0};
    g.Populate(u"ab", centred);
    EXPECT_EQ(BoxOf(g, 0).left, 70);
    EXPECT_EQ(BoxOf(g, 0).bottom, 0);

    g.Populate(u"a\nb\nc", Settings({100, 50}));
    EXPECT_EQ(g.lineCount(), 1);
    // A second line would need 60 of the 50 pixels. The newline counts with the line it ends, so
    // two characters remain.
    EXPECT_EQ(g.vertexCount(), 4 * 2 + 4) << "the lines that do not fit leave their characters out";
    TextLayoutSettings tall = Settings({100, 50});
    tall.verticalOverflow = engine::VerticalWrapMode::Overflow;
    g.Populate(u"a\nb\nc", tall);
    EXPECT_EQ(g.characterCount(), 5);
    tall.lineSpacing = 2;
    g.Populate(u"a\nb", tall);
    // Half the height gives a first top of 25, and double spacing moves the next line down by 2 *
    // 30.
    EXPECT_EQ(BoxOf(g, 2).top, 25 - 60);

    TextLayoutSettings doubled = Settings();
    doubled.scaleFactor = 2;
    g.Populate(u"ab", doubled);
    // The scale applies to the box as well as to the glyphs: -50 becomes -100, and 15 wide becomes
    // 30.
    EXPECT_EQ(BoxOf(g, 0).left, -100);
    EXPECT_EQ(BoxOf(g, 0).right, -70);
}

TEST(TextLayout, PreferredWidthIsTheWidestLine) {
    const TextLayoutGenerator g;
    const struct {
        std::u16string text;
        float width;
    } cases[] = {
        {u"ab cd", 75}, {u"ab  ", 30}, {u"\u00A0", 15}, {u"abc\nd", 45}, {u"<b>ab</b>", 30}, {u"", 0},
    };
    // The extents are narrower than one character, so a width above 15 shows that they do not wrap
    // the text here. Trailing spaces are left out of the width, but a no-break space counts.
    for (const auto& c : cases) EXPECT_EQ(g.GetPreferredWidth(c.text, Settings({10, 10})), c.width);
    EXPECT_EQ(g.GetPreferredWidth(u"ab", TextLayoutSettings{}), 0);
}

}  // namespace
