// What text needs of the platform: font metrics and the texture-rebuilt notification, HTML
// colours, culture-aware numbers and case, regular expressions over UTF-16, the mesh builder.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/assets/Font.h"
#include "platform/engine/core/Strings.h"
#include "platform/engine/text/ColorUtility.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/text/MeshBuilder.h"
#include "platform/engine/text/Regex.h"

namespace {

using engine::Font;

// Checks the services that text drawing leans on, comparing results with values written out by
// hand. Font sizes, colour strings, cultures, patterns and vertex streams each go in through a
// public call, and tables of cases hold valid and refused input side by side. Refusal takes two
// forms: colour and number parsing return a plain result, while fonts, patterns, regions and mesh
// indices throw. The tests build their own objects, but the list of texture handlers belongs to
// the Font class as a whole, so a test that adds a handler has to remove it.
TEST(FontMetrics, FixedMetricsScaleWithTheSize) {
    // The three metrics are factors of the size asked for: the advance is 0.5 * 30 = 15, the line
    // height 1.25 * 40 = 50, and the ascent at size 0 falls back to 0.75 * 20 = 15.
    const Font font("fixed", 20, {0.5f, 1.25f, 0.75f});
    EXPECT_EQ(font.GetAdvance(U'a', 30), 15);
    EXPECT_EQ(font.GetAdvance(U'\u00A0', 30), 15);
    EXPECT_EQ(font.GetAdvance(U'\n', 30), 0);
    EXPECT_EQ(font.GetLineHeight(40), 50);
    EXPECT_EQ(font.GetAscent(0), 15) << "size 0 stands for the font's own";
    EXPECT_FALSE(font.HasFontFile());
    // One bad value at a time: a negative advance, a zero line height, and NaN. NaN compares false
    // with any number, so a plain "less than zero" test would let it through.
    for (const engine::FontMetrics bad : {engine::FontMetrics{-1, 1, 1}, engine::FontMetrics{0.5f, 0, 1},
                                          engine::FontMetrics{NAN, 1, 1}}) {
        EXPECT_THROW(Font("bad", 10, bad), std::invalid_argument);
    }
}

TEST(FontMetrics, AFontFileGivesItsOwnAdvances) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    // An assertion that ends the test here keeps a missing font from showing up later as a
    // confusing parse error on an empty buffer.
    ASSERT_TRUE(in) << "fonts-dejavu-core is installed by scripts/install-deps";
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto font = Font::FromFontFile("DejaVuSans", 32, std::move(bytes));
    EXPECT_TRUE(font->HasFontFile());
    EXPECT_LT(font->GetAdvance(U'i', 32), font->GetAdvance(U'W', 32));
    // Advances grow in proportion to the size; the small tolerance leaves room for float rounding.
    EXPECT_NEAR(font->GetAdvance(U'W', 64), 2 * font->GetAdvance(U'W', 32), 1e-3);
    EXPECT_GT(font->GetLineHeight(32), font->GetAscent(32));
    EXPECT_GT(font->GetAscent(32), 0);
    EXPECT_THROW(Font::FromFontFile("junk", 32, {1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(Font::FromFontFile("empty", 32, {}), std::invalid_argument);
}

TEST(FontMetrics, TextureRebuildsReachEveryHandlerUntilRemoved) {
    Font font("title", 20);
    EXPECT_EQ(font.material()->mainTexture(), font.texture());
    std::vector<Font*> heard;
    // The lambda holds heard by reference while the handler list outlives this test, so the id is
    // needed to remove it before heard goes out of scope.
    const auto id = Font::AddTextureRebuiltHandler([&](Font* f) { heard.push_back(f); });
    font.RebuildTexture(1024, 512);
    // Read through the material, to show that a rebuild also reaches what the material draws with.
    EXPECT_EQ(font.material()->mainTexture()->width(), 1024);
    EXPECT_EQ(font.material()->mainTexture()->height(), 512);
    Font::NotifyTextureRebuilt(nullptr);
    Font::RemoveTextureRebuiltHandler(id);
    font.RebuildTexture(2048, 512);
    // Two entries: the 1024 rebuild and the explicit null, which is handed on as it is. The 2048
    // rebuild came after the removal and left no trace.
    EXPECT_EQ(heard, (std::vector<Font*>{&font, nullptr}));
}

TEST(HtmlColours, ParseTheHexFormsAndTheNames) {
    // Pairs of hex digits are divided by 255, so 80 gives 128 / 255. The three-digit form doubles
    // each digit, so 8 becomes 88, which is 136.
    const struct {
        const char* text;
        bool ok;
        engine::Color color;
    } cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
        {"#F80", true, {1, 136 / 255.0f, 0, 1}},
        {"red", true, {1, 0, 0, 1}},
        {"Lime", true, {0, 1, 0, 1}},
        {"#FF00", false, {0, 0, 0, 0}},
        {"#GG0000", false, {0, 0, 0, 0}},
        {"FF0000", false, {0, 0, 0, 0}},
        {"\"#FF0000\"", false, {0, 0, 0, 0}},
        {"", false, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as half grey, so the failing cases prove that a refused string overwrites the
        // colour with zeros and does not leave it untouched.
        engine::Color color{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(engine::ColorUtility::TryParseHtmlString(std::string(c.text), color), c.ok);
        EXPECT_FLOAT_EQ(color.r, c.color.r);
        EXPECT_FLOAT_EQ(color.g, c.color.g);
        EXPECT_FLOAT_EQ(color.b, c.color.b);
        EXPECT_FLOAT_EQ(color.a, c.color.a);
    }
}

TEST(CultureText, NumbersParseByTheCultureAndFailToZero) {
    // The decimal sign is the culture's own: "0,5" is a half in German and "0.5" is refused there.
    // Group separators are refused too, so "1,000" gives 0 and not 1000. A result of 0 therefore
    // does not tell a failure from a real zero.
    const struct {
        std::u16string text;
        const char* culture;
        float value;
    } cases[] = {
        {u"0.5", "en-US", 0.5f},   {u"-4", "en-US", -4},     {u" 2 ", "en-US", 2},     {u"1e2", "en-US", 100},
        {u"0,5", "de-DE", 0.5f},   {u"0.5", "de-DE", 0},     {u"1,000", "en-US", 0},   {u"\"2\"", "en-US", 0},
        {u"2px", "en-US", 0},      {u"", "en-US", 0},        {u"abc", "en-US", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ToUtf8(c.text) + " in " + c.culture);
        EXPECT_FLOAT_EQ(engine::Culture::ParseFloat(c.text, c.culture), c.value);
    }
    EXPECT_EQ(engine::Culture::CurrentName(), "en-US");
}

TEST(CultureText, UpperCaseFollowsTheCulture) {
    EXPECT_EQ(engine::Culture::ToUpper(u"istanbul", "tr-TR"), u"\u0130STANBUL");
    EXPECT_EQ(engine::Culture::ToUpper(u"istanbul", "en-US"), u"ISTANBUL");
    // The sharp s becomes two letters, so six code units turn into seven; a mapping of one unit to
    // one unit could not give this.
    EXPECT_EQ(engine::Culture::ToUpper(u"stra\u00DFe", "de-DE"), u"STRASSE");
}

TEST(CultureText, RegionOfTheCultureOrAnError) {
    struct Case {
        const char* culture;
        const char* region;  // empty: an error
    };
    // The region may follow a script, as in zh-Hans-CN, but a script alone is not taken for one.
    // It may also be three digits, and an underscore separates as well as a hyphen.
    const Case cases[] = {{"en-US", "US"}, {"pt-BR", "BR"}, {"pt_BR", "BR"}, {"es-419", "419"},
                          {"zh-Hans-CN", "CN"}, {"en", ""}, {"zh-Hans", ""}, {"", ""}, {"not a tag", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        if (*c.region) EXPECT_EQ(engine::Culture::RegionTwoLetterName(c.culture), c.region);
        else EXPECT_THROW(engine::Culture::RegionTwoLetterName(c.culture), std::invalid_argument);
    }
}

TEST(TextRegex, CountsCodeUnitsAndTreatsSurrogatesAsCodeUnits) {
    const engine::Regex surrogates(u"\\p{Cs}");
    // The emoji is stored as the pair D83D DE00. Matching by code unit sees two surrogates and
    // removes both; matching by code point would see one symbol outside the class and keep it.
    EXPECT_EQ(surrogates.ReplaceAll(u"a\U0001F600b", u""), u"ab");
    // The literal is split after D800 because b is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(surrogates.ReplaceAll(u"a\xD800" u"b", u""), u"ab") << "a lone surrogate too";
    // Both ends of the range belong to it: 2600 and 2B55 go, while 25A0 and 2B56 lie outside and
    // stay.
    EXPECT_EQ(engine::Regex(u"[\\u2600-\\u2B55]").ReplaceAll(u"\u25A0\u2600\u2714\u2B55\u2B56", u""), u"\u25A0\u2B56");

    const engine::Regex icon(u"<icon name=([^>\\s]+)([^>]*)/>");
    const auto match = icon.FindFirst(u"\U0001F600<icon name=coin w=2/>");
    ASSERT_TRUE(match);
    // The emoji before the tag takes two code units, so the match starts at 2, not 1.
    EXPECT_EQ(match->index, 2);
    EXPECT_EQ(match->length, 21);
    EXPECT_EQ(match->groups[1], u"coin");
    // The second group first takes the slash as well, then gives it back so that the closing "/>"
    // can match.
    EXPECT_EQ(match->groups[2], u" w=2");
    const auto words = engine::Regex(u"(\\w+)=([^\\s]+)").FindAll(u" w=2 h=a_1");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].groups[2], u"a_1");
    // Starting at 1 skips the opening bracket, and no other one follows.
    EXPECT_FALSE(icon.FindFirst(u"<icon name=a/>", 1));
    EXPECT_THROW(engine::Regex(u"(unclosed"), std::invalid_argument);
}

// Sets the position alone; the other vertex fields keep their defaults.
engine::UIVertex At(float x, float y) {
    engine::UIVertex v;
    v.position = {x, y, 0};
    return v;
}

TEST(MeshBuilding, QuadsAndTriangleStreamsGoBackAsQuads) {
    engine::MeshBuilder builder;
    builder.AddUIVertexQuad({At(0, 1), At(1, 1), At(1, 0), At(0, 0)});
    EXPECT_EQ(builder.currentVertCount(), 4);
    std::vector<engine::UIVertex> stream;
    builder.GetUIVertexStream(stream);
    // Four vertices become two triangles in the order 0, 1, 2, 2, 3, 0, so entry 3 is corner 2 at
    // (1, 0).
    ASSERT_EQ(stream.size(), 6u);
    EXPECT_EQ(stream[3].position.x, 1);
    EXPECT_EQ(stream[3].position.y, 0) << "the second triangle is (2, 3, 0)";

    builder.AddUIVertexTriangleStream({At(5, 5), At(6, 5), At(6, 4)});
    std::vector<engine::UIVertex> quads;
    builder.FillQuads(quads);
    // The quad gives four vertices and the lone triangle is padded to four, hence 8, with the
    // padding at index 7.
    ASSERT_EQ(quads.size(), 8u);
    EXPECT_EQ(quads[3].position.y, 0);
    EXPECT_EQ(quads[7].position.x, 6) << "a lone triangle repeats its third corner";
    EXPECT_EQ(quads[7].position.y, 4);

    builder.Clear();
    EXPECT_EQ(builder.currentVertCount(), 0);
    // After Clear there are no vertices left for these indices to name.
    EXPECT_THROW(builder.AddTriangle(0, 1, 2), std::out_of_range);
}

}  // namespace
