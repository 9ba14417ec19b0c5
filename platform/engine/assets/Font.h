#pragma once
// A font by name and size, with the metrics text layout needs: the advance of each character,
// the line height and the ascent, in pixels at a given size. Two kinds:
//   fixed metrics (the default): every character from U+0020 on advances `advance` em, lines
//     are `lineHeight` em apart and the baseline lies `ascent` em below a line's top, so layout
//     numbers are exact;
//   a font file (TrueType or OpenType) read with FreeType: the face's own advances, line height
//     and ascender, unhinted.
// Characters below U+0020 advance nothing. A font also has a dynamic texture that glyphs would
// be drawn into, and a material showing it; when that texture is rebuilt at a new size, every
// handler of the texture-rebuilt notification hears of it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/CallbackList.h"

namespace engine {

// In em: fractions of the size asked for.
struct FontMetrics {
    float advance = 0.5f;
    float lineHeight = 1.0f;
    float ascent = 0.8f;
};

class Font : public Asset {
public:
    static constexpr AssetType staticType = AssetType::Font;
    static constexpr int initialTextureSize = 256;
    // The dynamic texture grows no further; RequestGlyphs refuses glyphs that would need more.
    static constexpr int maxTextureSize = 4096;

    // fontSize below 1 throws std::invalid_argument, and so do metrics that are not finite,
    // a negative advance or ascent, or a line height not above 0.
    Font(std::string name, int fontSize, FontMetrics metrics = {});
    // A font file's bytes; std::invalid_argument when they hold no face FreeType can read.
    static std::shared_ptr<Font> FromFontFile(std::string name, int fontSize, std::vector<std::uint8_t> bytes);
    ~Font() override;

    AssetType GetAssetType() const override { return staticType; }

    int fontSize() const { return fontSize_; }
    // Whether the metrics come from a font file.
    bool HasFontFile() const { return face_ != nullptr; }

    // Pixels at `size`; a size below 1 stands for the font's own.
    float GetAdvance(char32_t codePoint, int size) const;
    float GetLineHeight(int size) const;
    float GetAscent(int size) const;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Its main texture is texture().
    const std::shared_ptr<Material>& material() const { return material_; }
    // Gives the texture a new size (its pixels cleared) and raises the notification.
    void RebuildTexture(int width, int height);
    // Makes room in the dynamic texture for the characters' glyphs at `size` (below 1: the
    // font's own), code point by code point (a surrogate pair is one). Each glyph not yet in
    // the texture takes a cell as wide as its advance and as high as a line, both rounded up
    // (zero-wide ones take none); cells are packed in rows, left to right in the order first
    // asked for, a row as high as its highest cell. When they no longer fit, the texture
    // doubles, its narrower side first (the width when both are equal), until they do, and is
    // rebuilt once at that size, raising the notification. Glyphs that would need a texture
    // beyond maxTextureSize on a side throw std::invalid_argument and are not kept.
    void RequestGlyphs(std::u16string_view chars, int size = 0);

    // The notification, for every font. Handlers run in the order added; one may add or remove
    // handlers, which counts from the next notification on.
    using TextureRebuiltHandler = std::function<void(Font*)>;
    using HandlerId = CallbackList<Font*>::Id;
    static HandlerId AddTextureRebuiltHandler(TextureRebuiltHandler handler);
    static void RemoveTextureRebuiltHandler(HandlerId id);
    // Raises the notification for `font`, which may be null.
    static void NotifyTextureRebuilt(Font* font);

private:
    struct Face;

    float Scale(int size) const { return static_cast<float>(size < 1 ? fontSize_ : size); }

    // A glyph's cell in the texture, in pixels.
    struct Cell {
        char32_t codePoint;
        int size;
        int width;
        int height;
    };
    // Whether the cells pack into a texture of that size.
    static bool CellsFit(const std::vector<Cell>& cells, int width, int height);

    int fontSize_;
    FontMetrics metrics_;
    std::unique_ptr<Face> face_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Material> material_;
    std::vector<Cell> cells_;  // in the order first asked for
};

}  // namespace engine
