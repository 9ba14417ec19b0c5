#pragma once
// A texture held as CPU pixels, 8 bits per channel. Coordinates start at the bottom-left
// pixel, as the rest of the engine counts them (row 0 is the bottom row); PNG and JPEG data
// are flipped on the way in and out. Nothing is uploaded anywhere: Apply only counts.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/Color32.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/assets/PixelSource.h"
#include "platform/engine/assets/TextureFormat.h"

namespace engine {

class Texture2D : public Asset, public PixelSource {
public:
    static constexpr AssetType staticType = AssetType::Texture2D;

    // New pixels are all zero bytes: transparent black for RGBA32, black for RGB24. Sizes outside 1..ImageCodec::maxDimension (or too many pixels) throw
    // std::invalid_argument.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
              std::string name = {});

    AssetType GetAssetType() const override { return staticType; }

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    // How often Apply was called: the stand-in for an upload to the graphics device.
    int applyCount() const { return applyCount_; }

    // Coordinates outside the texture are clamped to its edge when reading and ignored when
    // writing. RGB24 textures read alpha as 1 and drop it when written.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 color);
    // u, v in 0..1 over the whole texture, clamped at the edges, filtered between the four
    // nearest pixel centres.
    Color GetPixelBilinear(float u, float v) const;

    // Every pixel, bottom row first. SetPixels32 throws std::invalid_argument unless it gets
    // exactly width * height pixels.
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(std::span<const Color32> pixels);
    // The pixel bytes as held: bottom row first, 3 or 4 bytes a pixel by format.
    const std::vector<std::uint8_t>& GetRawTextureData() const { return pixels_; }
    // Throws std::invalid_argument unless the size is exactly width * height * bytes a pixel.
    void LoadRawTextureData(std::span<const std::uint8_t> bytes);

    // Copies the rectangle `source` (pixel units, truncated to whole pixels) of `from` into
    // this texture with its bottom-left corner at (destX, destY). A rectangle that leaves
    // either image throws std::out_of_range and copies nothing.
    void ReadPixels(const PixelSource& from, Rect source, int destX, int destY);

    void Apply() { ++applyCount_; }
    // New size and format; every pixel is reset.
    void Reinitialize(int width, int height, TextureFormat format);

    // PNG keeps alpha for RGBA32; JPEG always drops it. quality is clamped to 1..100.
    std::vector<std::uint8_t> EncodeToPNG() const;
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
    // Replaces size, format and pixels with the decoded PNG or JPEG image: RGBA32 when the
    // image has alpha, RGB24 otherwise. Bytes that do not decode leave the texture as it was
    // and return false, with the reason in *error when given.
    bool LoadImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    // PixelSource
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    void ReadRow(int x, int y, int count, Color32* out) const override;

private:
    int bytesPerPixel() const { return static_cast<int>(format_); }
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    }
    std::vector<std::uint8_t> TopDownPixels() const;

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = false;
    int applyCount_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
