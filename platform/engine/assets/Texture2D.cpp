/*
 * Stores an image as one tightly packed byte array, bottom row first, and converts between it and
 * colours, raw bytes and encoded files. Pixel access goes through GetPixel32 and SetPixel32, which
 * apply the edge rules and the missing alpha of RGB24; the float, bilinear, row and rectangle
 * methods build on them. Size, format and pixels_ have to change together, because Offset trusts
 * all of them; Reinitialize and LoadImage are the two places that do so. The codec works with the
 * top row first, so rows are reversed on both sides of it.
 */
#include "platform/engine/assets/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/assets/ImageCodec.h"

namespace engine {

namespace {

// Rounds to the nearest step instead of truncating: 0.5 becomes 127.5, which lround takes to 128.
// The two tests ahead of it saturate values outside 0..1, infinities included, so the cast never
// sees a number that does not fit a byte.
std::uint8_t ToByte(float channel) {
    if (!(channel > 0)) return 0;  // NaN reads as 0
    if (channel >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

Color32 ToColor32(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Turns the codec's own error into the std::invalid_argument that callers of the constructor and
// Reinitialize are told to expect.
void CheckTextureSize(int width, int height) {
    try {
        ImageCodec::CheckSize(width, height);
    } catch (const ImageCodec::Error& error) {
        throw std::invalid_argument(std::string("Texture2D: ") + error.what());
    }
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name)
    : Asset(std::move(name)), mipChain_(mipChain) {
    Reinitialize(width, height, format);
}

// A bad format or size throws before any member changes, so the old image survives a refused call.
// The apply count and the mipChain flag carry over.
void Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    // An enum class can hold other values through a cast, and bytesPerPixel() uses the value as a
    // byte count, so anything but 3 or 4 would break every offset.
    if (format != TextureFormat::RGB24 && format != TextureFormat::RGBA32)
        throw std::invalid_argument("Texture2D: unknown texture format");
    CheckTextureSize(width, height);
    width_ = width;
    height_ = height;
    format_ = format;
    // bytesPerPixel() reads format_, so the new format must be stored first. The cast makes the
    // whole product std::size_t: 2 x 2 pixels in RGB24 give 12 bytes.
    pixels_.assign(static_cast<std::size_t>(width) * height * bytesPerPixel(), 0);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // std::clamp needs a low bound no greater than the high one, which holds because the accepted
    // sizes start at 1.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = pixels_.data() + Offset(x, y);
    return {p[0], p[1], p[2], format_ == TextureFormat::RGBA32 ? p[3] : std::uint8_t{255}};
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = pixels_.data() + Offset(x, y);
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    if (format_ == TextureFormat::RGBA32) p[3] = color.a;
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, ToColor32(color)); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // std::clamp lets NaN through, and converting NaN to int further down would be undefined, so
    // NaN reads as coordinate 0.
    if (std::isnan(u)) u = 0;
    if (std::isnan(v)) v = 0;
    // Pixel centres lie at half positions, hence the shift by 0.5. With a width of 4, u = 0.5
    // gives fx = 1.5, so columns 1 and 2 are mixed half and half. u = 0 gives fx = -0.5 and
    // columns -1 and 0, which GetPixel both clamps to column 0, leaving the plain edge colour.
    const float fx = std::clamp(u, 0.0f, 1.0f) * width_ - 0.5f;
    const float fy = std::clamp(v, 0.0f, 1.0f) * height_ - 0.5f;
    // floor, not a bare cast: -0.5 has to become -1 so that the weight tx stays within 0..1;
    // truncation would give 0 and a weight of -0.5.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
    const Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    auto blend = [&](float a00, float a10, float a01, float a11) {
        return mix(mix(a00, a10, tx), mix(a01, a11, tx), ty);
    };
    return {blend(c00.r, c10.r, c01.r, c11.r), blend(c00.g, c10.g, c01.g, c11.g), blend(c00.b, c10.b, c01.b, c11.b),
            blend(c00.a, c10.a, c01.a, c11.a)};
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) ReadRow(0, y, width_, out.data() + static_cast<std::size_t>(y) * width_);
    return out;
}

// Writes through SetPixel32 rather than copying memory, because an RGB24 texture holds three bytes
// a pixel and drops the alpha. The size check keeps the index below inside the span.
void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != static_cast<std::size_t>(width_) * height_)
        throw std::invalid_argument("Texture2D.SetPixels32: expected " + std::to_string(width_ * height_) +
                                    " pixels, got " + std::to_string(pixels.size()));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel32(x, y, pixels[static_cast<std::size_t>(y) * width_ + x]);
}

void Texture2D::LoadRawTextureData(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != pixels_.size())
        throw std::invalid_argument("Texture2D.LoadRawTextureData: expected " + std::to_string(pixels_.size()) +
                                    " bytes, got " + std::to_string(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), pixels_.begin());
}

// Columns past the edge repeat the edge pixel, since GetPixel32 clamps them.
void Texture2D::ReadRow(int x, int y, int count, Color32* out) const {
    for (int i = 0; i < count; ++i) out[i] = GetPixel32(x + i, y);
}

void Texture2D::ReadPixels(const PixelSource& from, Rect source, int destX, int destY) {
    // Truncates towards zero, each value on its own: x = 1.9 with width = 2.9 copies columns 1 and
    // 2. Infinity and NaN are refused first because they have no integer value.
    auto whole = [](float value) {
        if (!std::isfinite(value)) throw std::out_of_range("Texture2D.ReadPixels: rectangle is not finite");
        return static_cast<std::int64_t>(value);
    };
    const std::int64_t sx = whole(source.x), sy = whole(source.y);
    const std::int64_t w = whole(source.width), h = whole(source.height);
    // The sums are 64-bit, so adding a position to a size does not wrap as int could. Passing both
    // checks also means the casts to int below lose nothing. An empty rectangle within bounds
    // passes and copies no pixels.
    if (w < 0 || h < 0 || sx < 0 || sy < 0 || sx + w > from.pixelWidth() || sy + h > from.pixelHeight())
        throw std::out_of_range("Texture2D.ReadPixels: the rectangle leaves the source of " +
                                std::to_string(from.pixelWidth()) + "x" + std::to_string(from.pixelHeight()));
    if (destX < 0 || destY < 0 || destX + w > width_ || destY + h > height_)
        throw std::out_of_range("Texture2D.ReadPixels: the rectangle does not fit the texture of " +
                                std::to_string(width_) + "x" + std::to_string(height_));
    std::vector<Color32> row(static_cast<std::size_t>(w));
    for (std::int64_t r = 0; r < h; ++r) {
        from.ReadRow(static_cast<int>(sx), static_cast<int>(sy + r), static_cast<int>(w), row.data());
        for (std::int64_t c = 0; c < w; ++c)
            SetPixel32(destX + static_cast<int>(c), destY + static_cast<int>(r), row[static_cast<std::size_t>(c)]);
    }
}

std::vector<std::uint8_t> Texture2D::TopDownPixels() const {
    const std::size_t stride = static_cast<std::size_t>(width_) * bytesPerPixel();
    std::vector<std::uint8_t> out(pixels_.size());
    // Row y lands at height - 1 - y: with three rows, the bottom row 0 goes to row 2 and row 1
    // stays in place.
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels_.data() + static_cast<std::size_t>(y) * stride, stride,
                    out.data() + static_cast<std::size_t>(height_ - 1 - y) * stride);
    return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    // The temporary from TopDownPixels lives until the full expression ends, so its data() stays
    // valid throughout the encoder call.
    return ImageCodec::EncodePng(TopDownPixels().data(), width_, height_, bytesPerPixel());
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return ImageCodec::EncodeJpeg(TopDownPixels().data(), width_, height_, bytesPerPixel(), quality);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, std::string* error) {
    ImageCodec::Image image;
    try {
        // Decodes into a local image, so a failure returns before any member is touched. On
        // success *error is left as it was.
        image = ImageCodec::Decode(bytes);
    } catch (const ImageCodec::Error& e) {
        if (error) *error = e.what();
        return false;
    }
    width_ = image.width;
    height_ = image.height;
    // The format has to match the channel count that the stride below is built from, or later
    // offsets would not line up with the copied rows.
    format_ = image.channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    const std::size_t stride = static_cast<std::size_t>(width_) * image.channels;
    pixels_.resize(image.pixels.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(image.pixels.data() + static_cast<std::size_t>(height_ - 1 - y) * stride, stride,
                    pixels_.data() + static_cast<std::size_t>(y) * stride);
    return true;
}

}  // namespace engine
