#pragma once
// A block of RGBA8 pixels that cameras draw into: the screen's (Screen()) or a render
// texture's. Rows count from the bottom (row 0 is the bottom row) and columns from the left,
// as screen coordinates and texture rows do, so Texture2D::ReadPixels copies from it directly
// (a screen capture). Main thread only.
#include <cstdint>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/assets/PixelSource.h"

namespace engine {

class Framebuffer : public PixelSource {
public:
    enum class RowOrder { BottomUp, TopDown };

    Framebuffer() = default;
    // Sizes below 0 throw std::invalid_argument.
    Framebuffer(int width, int height);

    // The process-wide screen buffer, resized to Screen::width() x Screen::height() on each
    // call when the screen size changed (the pixels are then reset to transparent black).
    static Framebuffer& Screen();

    int width() const { return width_; }
    int height() const { return height_; }
    // New size; keeps the pixels when the size is unchanged, else resets them to zero.
    void Resize(int width, int height);

    // Colour channels are clamped to [0, 1] and rounded to 8 bits.
    void Clear(Color color);
    // Pixels whose centre lies in the rectangle (screen pixels); clipped to the buffer.
    void ClearRect(Rect area, Color color);
    // Blends `color` over the pixel by its alpha (source over): RGB = src*a + dst*(1-a),
    // A = a + dstA*(1-a). Outside the buffer nothing happens.
    void BlendPixel(int x, int y, Color color);

    // Outside the buffer: transparent black.
    Color GetPixel(int x, int y) const;
    // The four bytes r, g, b, a of a pixel inside the buffer (std::out_of_range outside).
    const std::uint8_t* PixelBytes(int x, int y) const;
    // Copies `count` pixels of row y from column x as r, g, b, a bytes; the span must lie
    // inside the buffer (std::out_of_range otherwise). The byte layout matches four 8-bit
    // channels per pixel, so texture code can copy rows straight out of it.
    void ReadRowRGBA(int x, int y, int count, std::uint8_t* out) const;
    // The rectangle (x, y from the bottom-left, width, height) as 3 bytes per pixel, alpha
    // dropped, rows in the order asked for. A rectangle leaving the buffer throws
    // std::out_of_range.
    std::vector<std::uint8_t> ReadRGB24(int x, int y, int width, int height,
                                        RowOrder order = RowOrder::BottomUp) const;
    // Every pixel, bottom row first, 4 bytes each.
    const std::vector<std::uint8_t>& Bytes() const { return pixels_; }

    // PixelSource: the same span rule and error as ReadRowRGBA.
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    void ReadRow(int x, int y, int count, Color32* out) const override;

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    }

    // The four bytes every pixel holds, or kMixed.
    static constexpr std::int64_t kMixed = -1;
    static constexpr std::int64_t FillOf(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        return std::int64_t{r} | std::int64_t{g} << 8 | std::int64_t{b} << 16 | std::int64_t{a} << 24;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::int64_t filled_ = FillOf(0, 0, 0, 0);
};

}  // namespace engine
