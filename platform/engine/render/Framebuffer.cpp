/*
 * Stores pixels as one bottom-up array of four bytes each, which clears and blends write and the
 * read methods copy out. Besides the pixels it tracks in filled_ whether they all hold one known
 * colour, so that a repeated full clear costs nothing. Code that writes pixels has to update
 * filled_ too, or a later Clear could skip work it needs to do. The read methods check their
 * bounds before they form an address.
 */
#include "platform/engine/render/Framebuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/engine/core/Screen.h"

namespace engine {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t ToByte(float channel) {
    if (!(channel > 0)) return 0;  // NaN too
    if (channel >= 1) return 255;
    return static_cast<std::uint8_t>(channel * 255.0f + 0.5f);
}

std::string Describe(int x, int y, int w, int h) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
           std::to_string(h) + ")";
}

}  // namespace

Framebuffer::Framebuffer(int width, int height) { Resize(width, height); }

// All callers share this one buffer, so a call after a screen size change also resets the pixels
// seen through references taken earlier.
Framebuffer& Framebuffer::Screen() {
    static Framebuffer screen;
    screen.Resize(engine::Screen::width(), engine::Screen::height());
    return screen;
}

// The size check comes first, so a throw leaves the old size and pixels in place.
void Framebuffer::Resize(int width, int height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("framebuffer size must not be negative, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    filled_ = FillOf(0, 0, 0, 0);
}

void Framebuffer::Clear(Color color) { ClearRect({0, 0, float(width_), float(height_)}, color); }

void Framebuffer::ClearRect(Rect area, Color color) {
    // A pixel belongs to the area when its centre does.
    const int x0 = std::max(0, static_cast<int>(std::ceil(area.x - 0.5f)));
    // With area.y = 1.5 and height 2 the bounds are ceil(1.0) = 1 and ceil(3.0) = 3, so rows 1 and
    // 2 are cleared. The upper bound is exclusive, so adjoining areas don't share a row.
    const int y0 = std::max(0, static_cast<int>(std::ceil(area.y - 0.5f)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(area.x + area.width - 0.5f)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(area.y + area.height - 0.5f)));
    // An empty span must leave here, since the first pixel's address is taken below.
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const bool whole = x0 == 0 && y0 == 0 && x1 == width_ && y1 == height_;
    // The packed value uses only the low 32 bits of 64, so no colour can equal the negative
    // kMixed.
    const std::int64_t fill = FillOf(bytes[0], bytes[1], bytes[2], bytes[3]);
    // A frame with nothing drawn clears a screen that is still clear.
    if (whole && filled_ == fill) return;
    // Even a partial clear in the colour already present marks the buffer mixed; that only costs
    // the next full clear its shortcut.
    filled_ = whole ? fill : kMixed;
    // The first row is written pixel by pixel and then serves as the source for copying the other
    // rows.
    std::uint8_t* first = &pixels_[Offset(x0, y0)];
    for (int x = x0; x < x1; ++x) std::memcpy(first + static_cast<std::size_t>(x - x0) * 4, bytes, 4);
    const std::size_t span = static_cast<std::size_t>(x1 - x0) * 4;
    for (int y = y0 + 1; y < y1; ++y) std::memcpy(&pixels_[Offset(x0, y)], first, span);
}

void Framebuffer::BlendPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Set before either path writes, so the next full clear does run.
    filled_ = kMixed;
    std::uint8_t* pixel = &pixels_[Offset(x, y)];
    if (color.a >= 1) {
        pixel[0] = ToByte(color.r);
        pixel[1] = ToByte(color.g);
        pixel[2] = ToByte(color.b);
        pixel[3] = 255;
        return;
    }
    // White at alpha 0.25 over opaque black gives 0.25 * 255 + 0.5 = 64 in each colour channel,
    // and alpha 0.25 + 0.75 = 1, stored as 255.
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    const float keep = 1.0f - a;
    pixel[0] = ToByte(color.r * a + pixel[0] / 255.0f * keep);
    pixel[1] = ToByte(color.g * a + pixel[1] / 255.0f * keep);
    pixel[2] = ToByte(color.b * a + pixel[2] / 255.0f * keep);
    pixel[3] = ToByte(a + pixel[3] / 255.0f * keep);
}

Color Framebuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* pixel = &pixels_[Offset(x, y)];
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

// The pointer refers into the buffer's own storage and holds until a Resize changes the size.
const std::uint8_t* Framebuffer::PixelBytes(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                                std::to_string(width_) + "x" + std::to_string(height_) + " framebuffer");
    }
    return &pixels_[Offset(x, y)];
}

void Framebuffer::ReadRowRGBA(int x, int y, int count, std::uint8_t* out) const {
    if (count < 0 || x < 0 || y < 0 || y >= height_ || x + count > width_) {
        throw std::out_of_range("row span " + Describe(x, y, count, 1) + " is outside the " + std::to_string(width_) +
                                "x" + std::to_string(height_) + " framebuffer");
    }
    // A count of 0 passes the check even at x == width_, where the offset can lie past the last
    // pixel, so no address is formed for it.
    if (count > 0) std::memcpy(out, &pixels_[Offset(x, y)], static_cast<std::size_t>(count) * 4);
}

void Framebuffer::ReadRow(int x, int y, int count, Color32* out) const {
    static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes to copy rows straight");
    ReadRowRGBA(x, y, count, reinterpret_cast<std::uint8_t*>(out));
}

std::vector<std::uint8_t> Framebuffer::ReadRGB24(int x, int y, int width, int height, RowOrder order) const {
    if (width < 0 || height < 0 || x < 0 || y < 0 || x + width > width_ || y + height > height_) {
        throw std::out_of_range("rectangle " + Describe(x, y, width, height) + " is outside the " +
                                std::to_string(width_) + "x" + std::to_string(height_) + " framebuffer");
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::uint8_t* out = rgb.data();
    for (int row = 0; row < height; ++row) {
        // For y = 2 and height 3, TopDown reads rows 4, 3, 2 and BottomUp reads 2, 3, 4.
        const int sourceY = order == RowOrder::BottomUp ? y + row : y + height - 1 - row;
        // A rectangle of zero width may start at the right edge, where there is no pixel to point
        // at.
        const std::uint8_t* in = width > 0 ? &pixels_[Offset(x, sourceY)] : nullptr;
        for (int column = 0; column < width; ++column, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    return rgb;
}

}  // namespace engine
