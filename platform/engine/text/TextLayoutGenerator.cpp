/*
 * Lays text out in three passes over the same indices: Measure gives each code unit an advance and
 * a colour, BreakLines cuts the text into adjoining ranges, and Populate places those ranges and
 * pushes one quad per unit. Since no unit is ever skipped, a vertex index divided by four is the
 * index of its character. GetPreferredWidth shares the first two passes but leaves the stored
 * vertices alone.
 */
#include "platform/engine/text/TextLayoutGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/engine/assets/Font.h"
#include "platform/engine/text/ColorUtility.h"

namespace engine {

namespace {

// Leaves room for float sums of advances that should fit exactly.
constexpr float kFit = 1e-3f;

// Stays zero wide for tag characters and for the low half of a surrogate pair.
struct Glyph {
    float advance = 0;
    Color32 color;
};

struct Line {
    std::size_t start;
    std::size_t end;  // one past the last character
};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool IsWholeNumber(std::u16string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The rich-text tags: b, i, color=HTML colour, size=whole number, material=anything, and
// their closing forms. Returns the tag's length when one starts at `at`.
class Markup {
public:
    Markup(Color32 color, int size) : baseColor_(color), baseSize_(size) {}

    std::size_t TagAt(std::u16string_view text, std::size_t at) {
        if (text[at] != u'<') return 0;
        // Another '<' before the '>' makes the first one plain text: in "<<b>" the tag starts at
        // index 1.
        const std::size_t close = text.find_first_of(u"<>", at + 1);
        if (close == std::u16string_view::npos || text[close] != u'>') return 0;
        const std::u16string_view body = text.substr(at + 1, close - at - 1);
        // Apply changes the colour and size stacks, so a tag must be read just once, from left to
        // right. An unknown tag returns 0 and is laid out as ordinary characters.
        if (!Apply(body)) return 0;
        return close - at + 1;
    }
    Color32 color() const { return colors_.empty() ? baseColor_ : colors_.back(); }
    int size() const { return sizes_.empty() ? baseSize_ : sizes_.back(); }

private:
    // Colours and sizes have separate stacks, so their tags need not nest properly. A closing tag
    // with nothing open is still consumed as a tag. Bold, italic and material tags are recognised
    // but change nothing in the layout.
    bool Apply(std::u16string_view body) {
        if (body == u"b" || body == u"i" || body == u"/b" || body == u"/i" || body == u"/material") return true;
        if (body == u"/color") {
            if (!colors_.empty()) colors_.pop_back();
            return true;
        }
        if (body == u"/size") {
            if (!sizes_.empty()) sizes_.pop_back();
            return true;
        }
        if (body.starts_with(u"material=")) return body.size() > 9;
        if (body.starts_with(u"color=")) {
            Color parsed;
            if (!ColorUtility::TryParseHtmlString(body.substr(6), parsed)) return false;
            colors_.push_back(Color32::FromColor(parsed));
            return true;
        }
        // Fewer than 12 characters leaves at most six digits after "size=", so the sum below
        // cannot overflow an int.
        if (body.starts_with(u"size=") && IsWholeNumber(body.substr(5)) && body.size() < 12) {
            int size = 0;
            for (char16_t c : body.substr(5)) size = size * 10 + (c - u'0');
            sizes_.push_back(std::max(size, 1));
            return true;
        }
        return false;
    }

    Color32 baseColor_;
    int baseSize_;
    std::vector<Color32> colors_;
    std::vector<int> sizes_;
};

// A font size below 1 means the font's own size. The result is rounded and at least 1: 13 at a
// scale of 1.5 is 19.5, which gives 20.
int PixelSize(const TextLayoutSettings& s, float scale) {
    const int size = s.fontSize >= 1 ? s.fontSize : s.font->fontSize();
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

float ScaleOf(const TextLayoutSettings& s) { return s.scaleFactor > 0 ? s.scaleFactor : 1.0f; }

std::vector<Glyph> Measure(std::u16string_view text, const TextLayoutSettings& s, int pixelSize, float scale) {
    std::vector<Glyph> glyphs(text.size());
    Markup markup(Color32::FromColor(s.color), pixelSize);
    for (std::size_t i = 0; i < text.size();) {
        if (s.richText) {
            if (const std::size_t length = markup.TagAt(text, i)) {
                // The tag has been applied by now, so its characters carry the colour that follows
                // it.
                for (std::size_t k = i; k < i + length; ++k) glyphs[k].color = markup.color();
                i += length;
                continue;
            }
        }
        const int size = markup.size() == pixelSize
                             ? pixelSize
                             : std::max(1, static_cast<int>(std::lround(static_cast<float>(markup.size()) * scale)));
        char32_t codePoint = text[i];
        std::size_t units = 1;
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // For example D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired
            // surrogate is measured as a code point of its own.
            codePoint = 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        }
        glyphs[i].advance = s.font->GetAdvance(codePoint, size);
        for (std::size_t k = i; k < i + units; ++k) glyphs[k].color = markup.color();
        i += units;
    }
    return glyphs;
}

// With advances of 10 and a width of 30, "ab cdef" becomes "ab ", "cde" and "f": the first break
// falls after the space, the second inside a word too wide for a line. Without a width, only "\n"
// breaks.
std::vector<Line> BreakLines(std::u16string_view text, const std::vector<Glyph>& glyphs, std::optional<float> width) {
    std::vector<Line> lines;
    std::size_t start = 0;
    std::size_t afterSpace = 0;  // the character after the line's last U+0020, when past start
    float pen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            lines.push_back({start, i + 1});
            start = afterSpace = i + 1;
            pen = 0;
            continue;
        }
        const float advance = glyphs[i].advance;
        // A space may run past the width, and a zero-wide unit never causes a break, which keeps
        // surrogate pairs whole. The test i > start leaves at least one character on each line, so
        // the loop ends even when a single character is too wide.
        while (width && advance > 0 && text[i] != u' ' && i > start && pen + advance > *width + kFit) {
            const std::size_t breakAt = afterSpace > start ? afterSpace : i;
            lines.push_back({start, breakAt});
            start = afterSpace = breakAt;
            pen = 0;
            // The part of the word carried to the new line is measured again. With the current
            // character it may still be too wide, hence a loop and not a single test.
            for (std::size_t k = start; k < i; ++k) pen += glyphs[k].advance;
        }
        pen += advance;
        if (text[i] == u' ') afterSpace = i + 1;
    }
    // Pushed even when empty: empty text has one line, and "a\n" has two.
    lines.push_back({start, text.size()});
    return lines;
}

// Trailing spaces and zero-wide units do not count, so a space in front of a closing tag does not
// shift centred or right-aligned text.
float LineWidth(std::u16string_view text, const std::vector<Glyph>& glyphs, const Line& line) {
    std::size_t end = line.end;
    while (end > line.start && (text[end - 1] == u' ' || glyphs[end - 1].advance == 0)) --end;
    float width = 0;
    for (std::size_t i = line.start; i < end; ++i) width += glyphs[i].advance;
    return width;
}

void PushQuad(std::vector<UIVertex>& verts, float x0, float x1, float top, float bottom, Color32 color) {
    // Upper-left, upper-right, lower-right, lower-left.
    const float corners[4][2] = {{x0, top}, {x1, top}, {x1, bottom}, {x0, bottom}};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        UIVertex v;
        v.color = color;
        v.position = {corners[i][0], corners[i][1], 0};
        v.uv0 = {uvs[i][0], uvs[i][1]};
        verts.push_back(v);
    }
}

}  // namespace

// Reads the value as a cell of a 3 by 3 grid counted row by row from the top: 0 gives {0, 1}, 5
// gives {1, 0.5} and 8 gives {1, 0}.
Vector2 AnchorFraction(TextAnchor anchor) {
    const int value = static_cast<int>(anchor);
    const int column = value % 3, row = value / 3;
    return {column * 0.5f, 1.0f - row * 0.5f};
}

bool TextLayoutGenerator::Populate(std::u16string_view text, const TextLayoutSettings& s) {
    verts_.clear();
    characterCount_ = lineCount_ = 0;
    if (!s.font) return false;
    const float scale = ScaleOf(s);
    const int pixelSize = PixelSize(s, scale);
    // From here on everything is in pixels.
    const float width = s.generationExtents.x * scale, height = s.generationExtents.y * scale;
    const std::vector<Glyph> glyphs = Measure(text, s, pixelSize, scale);
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<Line> lines = BreakLines(text, glyphs, wrap ? std::optional<float>(width) : std::nullopt);

    const float lineHeight = s.font->GetLineHeight(pixelSize);
    const float lineAdvance = lineHeight * s.lineSpacing;
    std::size_t kept = lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        // Keeps the lines that fit whole. With a line height of 20, a spacing of 1 and a height of
        // 50, two lines end at 40 and stay; a third would end at 60. None may be left.
        kept = 0;
        while (kept < lines.size() && static_cast<float>(kept) * lineAdvance + lineHeight <= height + kFit) ++kept;
    }
    lines.resize(kept);

    const Vector2 anchor = AnchorFraction(s.textAnchor);
    const float blockHeight = kept > 0 ? static_cast<float>(kept - 1) * lineAdvance + lineHeight : 0;
    // The top edge relative to the pivot, less the anchor's share of the free height. For a height
    // of 100, a pivot of 0.5 and a centred block of 40, that is 50 - 0.5 * 60 = 20, so the block
    // runs from 20 to -20.
    const float blockTop = (1 - s.pivot.y) * height - (1 - anchor.y) * (height - blockHeight);
    const float left = -s.pivot.x * width;
    // These starting values place the trailing quad when no line was kept.
    float pen = left + anchor.x * width, top = blockTop;
    Color32 lastColor = Color32::FromColor(s.color);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        top = blockTop - static_cast<float>(k) * lineAdvance;
        // Each line is aligned by its own width. In a width of 200 with a pivot of 0.5, a
        // right-aligned line of 80 starts at -100 + 120 = 20 and ends at 100.
        pen = left + anchor.x * (width - LineWidth(text, glyphs, line));
        for (std::size_t i = line.start; i < line.end; ++i) {
            PushQuad(verts_, pen, pen + glyphs[i].advance, top, top - lineHeight, glyphs[i].color);
            pen += glyphs[i].advance;
            lastColor = glyphs[i].color;
        }
    }
    // The four trailing vertices, collapsed to a point at the end of the last line;
    // Text::EmitLayout relies on them being there to leave out.
    PushQuad(verts_, pen, pen, top, top, lastColor);
    // The lines adjoin from index 0, so the end of the last one is the count of code units laid
    // out.
    characterCount_ = lines.empty() ? 0 : static_cast<int>(lines.back().end);
    lineCount_ = static_cast<int>(lines.size());
    return true;
}

float TextLayoutGenerator::GetPreferredWidth(std::u16string_view text, const TextLayoutSettings& s) const {
    if (!s.font) return 0;
    const float scale = ScaleOf(s);
    const std::vector<Glyph> glyphs = Measure(text, s, PixelSize(s, scale), scale);
    float widest = 0;
    for (const Line& line : BreakLines(text, glyphs, std::nullopt)) widest = std::max(widest, LineWidth(text, glyphs, line));
    return widest;
}

}  // namespace engine
