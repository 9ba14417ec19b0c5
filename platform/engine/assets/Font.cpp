/*
 * Measures text and tracks the room glyphs need in a font's texture. Measurements come from a
 * FreeType face when the font was made from a file, otherwise from the fixed metrics given to the
 * constructor. RequestGlyphs adds a cell for each new pair of code point and size, grows the
 * texture when the cells no longer fit, and then tells the handlers, which are shared by all
 * fonts.
 */
#include "platform/engine/assets/Font.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace engine {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<std::uint8_t> bytes;  // FreeType reads them for as long as the face lives

    // The face belongs to the library and must go first. The bytes are a member, so they are freed
    // only after this body has run. The null tests cover a face whose setup stopped half way.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    float PerEm() const { return static_cast<float>(face->units_per_EM); }
};

namespace {

// The notification is one for all fonts, as the text system listens to every font at once.
CallbackList<Font*>& Handlers() {
    static CallbackList<Font*> handlers;
    return handlers;
}

void CheckMetrics(const std::string& name, const FontMetrics& m) {
    const bool finite = std::isfinite(m.advance) && std::isfinite(m.lineHeight) && std::isfinite(m.ascent);
    // Written as !(lineHeight > 0) because zero is refused too, unlike for the other two.
    if (!finite || m.advance < 0 || m.ascent < 0 || !(m.lineHeight > 0))
        throw std::invalid_argument("Font '" + name +
                                    "': metrics must be finite, advance and ascent at least 0, line height above 0");
}

}  // namespace

Font::Font(std::string name, int fontSize, FontMetrics metrics)
    : Asset(std::move(name)), fontSize_(fontSize), metrics_(metrics) {
    if (fontSize < 1) throw std::invalid_argument("Font '" + GetName() + "': fontSize must be at least 1");
    CheckMetrics(GetName(), metrics);
    texture_ = std::make_shared<Texture2D>(initialTextureSize, initialTextureSize, TextureFormat::RGBA32, false,
                                           "Font Texture");
    material_ = std::make_shared<Material>("Font Material");
    material_->SetMainTexture(texture_);
}

std::shared_ptr<Font> Font::FromFontFile(std::string name, int fontSize, std::vector<std::uint8_t> bytes) {
    auto font = std::make_shared<Font>(std::move(name), fontSize);
    auto face = std::make_unique<Face>();
    // The bytes must reach their final place before the face is opened, since FreeType keeps the
    // pointer. Moving the unique_ptr later does not move them. Until then it owns everything, so
    // each throw below releases what was opened.
    face->bytes = std::move(bytes);
    if (FT_Init_FreeType(&face->library) != 0)
        throw std::runtime_error("Font '" + font->GetName() + "': the font library did not start");
    if (face->bytes.empty() ||
        FT_New_Memory_Face(face->library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0,
                           &face->face) != 0)
        throw std::invalid_argument("Font '" + font->GetName() + "': the bytes are not a font file");
    // Fonts with only bitmaps are refused, and a nonzero em keeps the divisions by PerEm valid.
    if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0)
        throw std::invalid_argument("Font '" + font->GetName() + "': the font file has no scalable outlines");
    font->face_ = std::move(face);
    return font;
}

Font::~Font() = default;

float Font::GetAdvance(char32_t codePoint, int size) const {
    if (codePoint < 0x20) return 0;
    if (!face_) return metrics_.advance * Scale(size);
    FT_Fixed units = 0;
    // A character the font lacks gives glyph 0, the font's missing-glyph shape, and is measured
    // with that width.
    const FT_UInt glyph = FT_Get_Char_Index(face_->face, codePoint);
    if (FT_Get_Advance(face_->face, glyph, FT_LOAD_NO_SCALE, &units) != 0) return 0;
    // FT_LOAD_NO_SCALE returns font units. With 1000 units per em and a scale of 20, an advance of
    // 500 becomes 10.
    return static_cast<float>(units) * Scale(size) / face_->PerEm();
}

float Font::GetLineHeight(int size) const {
    if (!face_) return metrics_.lineHeight * Scale(size);
    return static_cast<float>(face_->face->height) * Scale(size) / face_->PerEm();
}

float Font::GetAscent(int size) const {
    if (!face_) return metrics_.ascent * Scale(size);
    return static_cast<float>(face_->face->ascender) * Scale(size) / face_->PerEm();
}

void Font::RebuildTexture(int width, int height) {
    // The same texture object is resized, so the material's pointer to it stays valid.
    texture_->Reinitialize(width, height, texture_->format());
    NotifyTextureRebuilt(this);
}

void Font::RequestGlyphs(std::u16string_view chars, int size) {
    const int glyphSize = size < 1 ? fontSize_ : size;
    // Works on a copy, so if a glyph is too large or the whole set does not fit, the font keeps
    // its old cells and texture.
    std::vector<Cell> cells = cells_;
    const auto known = [&](char32_t codePoint) {
        return std::any_of(cells.begin(), cells.end(),
                           [&](const Cell& c) { return c.codePoint == codePoint && c.size == glyphSize; });
    };
    const double lineHeight = std::ceil(static_cast<double>(GetLineHeight(glyphSize)));
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t codePoint = chars[i];
        if (codePoint >= 0xD800 && codePoint < 0xDC00 && i + 1 < chars.size() && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] < 0xE000) {
            // Joins a surrogate pair: D83D DE00 becomes 10000 + F400 + 200 = 1F600, all in
            // hexadecimal. An unpaired half is kept as a code point of its own.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        }
        if (known(codePoint)) continue;
        const double width = std::ceil(static_cast<double>(GetAdvance(codePoint, glyphSize)));
        // Characters without width, control characters among them, need no cell and are looked at
        // again on each request.
        if (!(width > 0)) continue;
        if (width > maxTextureSize || lineHeight > maxTextureSize)
            throw std::invalid_argument("Font '" + GetName() + "': a glyph at size " + std::to_string(glyphSize) +
                                        " is larger than the largest texture (" + std::to_string(maxTextureSize) +
                                        " pixels a side)");
        cells.push_back({codePoint, glyphSize, static_cast<int>(width), static_cast<int>(lineHeight)});
    }
    // Cells are only ever appended, so an equal count means nothing new was asked for.
    if (cells.size() == cells_.size()) return;

    int width = std::max(texture_->width(), 1);
    int height = std::max(texture_->height(), 1);
    const bool grows = !CellsFit(cells, width, height);
    while (!CellsFit(cells, width, height)) {
        if (width >= maxTextureSize && height >= maxTextureSize)
            throw std::invalid_argument("Font '" + GetName() + "': the glyphs asked for do not fit the largest texture (" +
                                        std::to_string(maxTextureSize) + " x " + std::to_string(maxTextureSize) + ")");
        // Doubles the shorter side, width first when equal: 256 by 256 becomes 512 by 256, then
        // 512 by 512. Once the width is at its limit only the height grows.
        if (width <= height && width < maxTextureSize) width *= 2;
        else height *= 2;
    }
    // Stored before the rebuild, so a handler that requests the same glyphs again finds them known
    // and does not start another rebuild.
    cells_ = std::move(cells);
    if (grows) RebuildTexture(width, height);
}

// Lays cells out in rows, in the order given. At width 100, cells of 60x10, 50x12 and 40x8 make a
// first row 10 high and a second 12 high, so a height of 22 is needed.
bool Font::CellsFit(const std::vector<Cell>& cells, int width, int height) {
    int x = 0;
    int rowTop = 0;
    int rowHeight = 0;
    for (const Cell& cell : cells) {
        if (cell.width > width) return false;
        if (x + cell.width > width) {
            rowTop += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        x += cell.width;
        rowHeight = std::max(rowHeight, cell.height);
        if (rowTop + rowHeight > height) return false;
    }
    return true;
}

Font::HandlerId Font::AddTextureRebuiltHandler(TextureRebuiltHandler handler) { return Handlers().Add(std::move(handler)); }

void Font::RemoveTextureRebuiltHandler(HandlerId id) { Handlers().Remove(id); }

void Font::NotifyTextureRebuilt(Font* font) { Handlers().Invoke(font); }

}  // namespace engine
