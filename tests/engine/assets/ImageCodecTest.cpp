/*
 * Checks that ImageCodec tells formats apart by their bytes and rejects PNG headers with huge
 * sizes, using a tiny real PNG patched to claim them.
 */
#include "platform/engine/assets/ImageCodec.h"

#include <gtest/gtest.h>

#include "platform/engine/assets/ResourcePack.h"
#include "tests/engine/assets/AssetTestSupport.h"

using engine::ImageCodec;

namespace {

// A PNG whose header claims another size; the chunk checksum is fixed up so only the size is wrong.
std::vector<std::uint8_t> PngClaimingSize(std::uint32_t width, std::uint32_t height) {
    auto png = assettest::PatternTexture(1, 1)->EncodeToPNG();
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height big-endian.
    auto put = [&](std::size_t at, std::uint32_t value) {
        // Highest byte first: 100000 is 0x000186A0 and is written as 00, 01, 86, A0.
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    // The checksum covers the chunk type and its data, 4+13 = 17 bytes from offset 12, and is
    // stored right behind them at 29.
    put(29, engine::ResourcePack::Crc32(std::span<const std::uint8_t>(png).subspan(12, 17)));
    return png;
}

}  // namespace

TEST(ImageCodec, RefusesForgedHugeSizesBeforeDecoding) {
    // At four channels, 16384x16384 would need 1 GiB, and the last size overflows 32-bit
    // arithmetic.
    for (auto [w, h] : {std::pair<std::uint32_t, std::uint32_t>{100000, 1}, {16384, 16384}, {0x7FFFFFFF, 0x7FFFFFFF}}) {
        try {
            ImageCodec::Decode(PngClaimingSize(w, h));
            ADD_FAILURE() << "decoded a " << w << "x" << h << " PNG";
        } catch (const ImageCodec::Error& error) {
            EXPECT_NE(std::string(error.what()).find("PNG"), std::string::npos) << error.what();
        }
    }
}

TEST(ImageCodec, TellsPngFromJpegFromNeither) {
    auto texture = assettest::PatternTexture(2, 2);
    EXPECT_EQ(ImageCodec::Decode(texture->EncodeToPNG()).channels, 4);
    EXPECT_EQ(ImageCodec::Decode(texture->EncodeToJPG()).channels, 3);
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    EXPECT_THROW(ImageCodec::Decode(gif), ImageCodec::Error);
}
