#pragma once
// PNG and JPEG encoding and decoding of 8-bit RGB and RGBA pixel buffers. Rows are stored
// top row first here, as the file formats store them; Texture2D flips them to its own order.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class ImageCodec {
public:
    // Raised for bytes that do not decode and for sizes past the limits below.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Image {
        int width = 0;
        int height = 0;
        int channels = 0;  // 3 (RGB) or 4 (RGBA)
        std::vector<std::uint8_t> pixels;  // width * height * channels, top row first
    };

    // Larger images are refused before any pixel memory is taken, so a forged header cannot
    // make us allocate gigabytes.
    static constexpr int maxDimension = 16384;
    static constexpr std::int64_t maxPixels = std::int64_t{1} << 26;

    static bool IsPng(std::span<const std::uint8_t> bytes);
    static bool IsJpeg(std::span<const std::uint8_t> bytes);

    // Decodes PNG or JPEG (told apart by their signatures). PNG keeps its alpha channel when
    // it has one (including palette transparency); grey images come back as RGB.
    static Image Decode(std::span<const std::uint8_t> bytes);

    // pixels: width * height * channels bytes, top row first; channels 3 or 4.
    static std::vector<std::uint8_t> EncodePng(const std::uint8_t* pixels, int width, int height, int channels);
    // Alpha, when present, is dropped. quality is clamped to 1..100.
    static std::vector<std::uint8_t> EncodeJpeg(const std::uint8_t* pixels, int width, int height, int channels,
                                                int quality);

    // Throws Error unless 1 <= width, height <= maxDimension and width * height <= maxPixels.
    static void CheckSize(std::int64_t width, std::int64_t height);

private:
    ImageCodec() = delete;
};

}  // namespace engine
