/*
 * Checks Texture2D pixel access, its limits, PNG and JPEG coding, copying between textures and
 * bilinear sampling. Most tests start from assettest::PatternTexture, whose pixels can be computed
 * again with Pattern(x, y), so expected values need no stored images. Rows count from the bottom
 * throughout. Operations that refuse their input are also checked for leaving the old pixels in
 * place.
 */
#include "platform/engine/assets/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/assets/ImageCodec.h"
#include "tests/engine/assets/AssetTestSupport.h"

using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;

namespace {

// The sizes are compared first because reads outside a texture are clamped: with different sizes
// the loop would compare repeated edge pixels instead of noticing.
void ExpectSamePixels(const Texture2D& a, const Texture2D& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.GetPixel32(x, y), b.GetPixel32(x, y)) << x << "," << y;
}

}  // namespace

TEST(Texture2D, PixelsClampOnReadAndIgnoreWritesOutside) {
    auto texture = assettest::PatternTexture(3, 2);
    // Each coordinate is clamped on its own: x = -5 becomes 0, and (9, 9) becomes (2, 1), the last
    // pixel of a 3x2 texture.
    EXPECT_EQ(texture->GetPixel32(-5, 0), assettest::Pattern(0, 0));
    EXPECT_EQ(texture->GetPixel32(9, 9), assettest::Pattern(2, 1));
    const auto before = texture->GetRawTextureData();
    // Column 3 is the first one past a width of 3. In a flat pixel array it would land on the
    // start of the next row, so comparing the whole buffer matters.
    texture->SetPixel32(3, 0, {1, 2, 3, 4});
    texture->SetPixel32(0, -1, {1, 2, 3, 4});
    EXPECT_EQ(texture->GetRawTextureData(), before);
}

TEST(Texture2D, FloatColoursRoundAndClampToBytes) {
    Texture2D texture(1, 1);
    // 0.5 * 255 = 127.5 rounds up to 128, 2.0 and -1.0 are clamped to 255 and 0, and 1/255 comes
    // out as exactly 1.
    texture.SetPixel(0, 0, {0.5f, 2.0f, -1.0f, 1.0f / 255.0f});
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{128, 255, 0, 1}));
    const engine::Color read = texture.GetPixel(0, 0);
    EXPECT_FLOAT_EQ(read.g, 1.0f);
    EXPECT_FLOAT_EQ(read.r, 128 / 255.0f);
}

TEST(Texture2D, Rgb24ReadsOpaqueAndDropsAlpha) {
    Texture2D texture(2, 1, TextureFormat::RGB24);
    texture.SetPixel32(1, 0, {10, 20, 30, 40});
    EXPECT_EQ(texture.GetPixel32(1, 0), (Color32{10, 20, 30, 255}));
    // Two pixels of three bytes: the row has no padding to a multiple of four.
    EXPECT_EQ(texture.GetRawTextureData().size(), 6u);
}

TEST(Texture2D, RefusesSizesOutsideTheLimits) {
    for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-3, 4}, {engine::ImageCodec::maxDimension + 1, 1}, {16384, 16384}})
        EXPECT_THROW(Texture2D(w, h), std::invalid_argument) << w << "x" << h;
}

TEST(Texture2D, PngRoundTripKeepsEveryPixelAndTheFormat) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        auto texture = assettest::PatternTexture(7, 5, format);
        const auto png = texture->EncodeToPNG();
        ASSERT_TRUE(engine::ImageCodec::IsPng(png));
        // Starts at another size on purpose, since LoadImage has to replace the width, height and
        // format with those of the image.
        Texture2D decoded(1, 1);
        std::string error;
        ASSERT_TRUE(decoded.LoadImage(png, &error)) << error;
        EXPECT_EQ(decoded.format(), format);
        ExpectSamePixels(*texture, decoded);
    }
}

TEST(Texture2D, EncodedImagesHaveTheTopRowFirst) {
    // Row 0 of a texture is its bottom row; image files start with the top row.
    Texture2D texture(1, 2, TextureFormat::RGB24);
    texture.SetPixel32(0, 0, {255, 0, 0, 255});  // bottom: red
    texture.SetPixel32(0, 1, {0, 0, 255, 255});  // top: blue
    auto image = engine::ImageCodec::Decode(texture.EncodeToPNG());
    ASSERT_EQ(image.channels, 3);
    // With three channels the first pixel takes bytes 0 to 2 and the second 3 to 5, so index 2 is
    // the first pixel's blue and index 3 the second one's red.
    EXPECT_EQ(image.pixels[2], 255);  // first pixel in the file is blue
    EXPECT_EQ(image.pixels[3], 255);  // second is red
}

TEST(Texture2D, JpegRoundTripIsClose) {
    // Smooth content: JPEG keeps it within a few levels at the default quality.
    Texture2D texture(32, 24, TextureFormat::RGB24);
    // The largest values are 31 * 8 = 248 and 23 * 10 = 230, so the casts never wrap and the
    // gradient has no sudden jump.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            texture.SetPixel32(x, y, {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 10), 128, 255});
    const auto jpeg = texture.EncodeToJPG();
    ASSERT_TRUE(engine::ImageCodec::IsJpeg(jpeg));
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(jpeg));
    EXPECT_EQ(decoded.format(), TextureFormat::RGB24);
    ASSERT_EQ(decoded.width(), 32);
    ASSERT_EQ(decoded.height(), 24);
    int worst = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const Color32 a = texture.GetPixel32(x, y), b = decoded.GetPixel32(x, y);
            // The bytes are promoted to int before subtracting, so a negative difference is not
            // wrapped. Alpha is left out, as JPEG has none.
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 12);
}

TEST(Texture2D, JpegQualityTradesSizeAndDropsAlpha) {
    auto texture = assettest::PatternTexture(64, 64);
    const auto low = texture->EncodeToJPG(10);
    const auto high = texture->EncodeToJPG(95);
    EXPECT_LT(low.size(), high.size());
    // The default quality is 75, and encoding the same pixels twice gives the same bytes.
    EXPECT_EQ(texture->EncodeToJPG(), texture->EncodeToJPG(75));
    EXPECT_EQ(texture->EncodeToJPG(0), texture->EncodeToJPG(1));  // clamped
    EXPECT_EQ(engine::ImageCodec::Decode(high).channels, 3);
}

TEST(Texture2D, LoadImageRefusesBadBytesAndKeepsThePixels) {
    const auto png = assettest::PatternTexture(4, 4)->EncodeToPNG();
    const auto jpeg = assettest::PatternTexture(16, 16)->EncodeToJPG();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The first 8 bytes of a PNG are its signature, so that case passes a format check by
    // signature and must fail later, in decoding. The halves carry a proper start and run out of
    // data.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut in half", std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"jpeg markers only", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 4)},
        {"jpeg cut in half", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
    };
    for (const Case& c : cases) {
        // The 2x3 size differs from both source images, so a resize before a failed decode would
        // show.
        auto texture = assettest::PatternTexture(2, 3);
        const auto before = texture->GetRawTextureData();
        std::string error;
        EXPECT_FALSE(texture->LoadImage(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(texture->width(), 2) << c.what;
        EXPECT_EQ(texture->GetRawTextureData(), before) << c.what;
    }
}

TEST(Texture2D, ReadPixelsCopiesARectangleAndRefusesOnesThatLeave) {
    auto source = assettest::PatternTexture(6, 5);
    Texture2D target(4, 4);
    // The 3x2 block from (2, 1) lands on columns 1 to 3 and rows 2 to 3, touching the far corner
    // of the 4x4 target without leaving it.
    target.ReadPixels(*source, {2, 1, 3, 2}, 1, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(target.GetPixel32(1 + x, 2 + y), assettest::Pattern(2 + x, 1 + y));
    // Pixels outside the copied block keep the value of a new texture, which is all zero, alpha
    // included.
    EXPECT_EQ(target.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));

    const auto before = target.GetRawTextureData();
    struct Case {
        engine::Rect rect;
        int x, y;
    };
    // In order: the source ends at column 7 of 6, the target at column 5 of 4, the source starts
    // at -1, the target row is -1, and the height of 6 exceeds the source's 5 rows.
    for (Case c : {Case{{4, 0, 3, 1}, 0, 0}, Case{{0, 0, 2, 2}, 3, 0}, Case{{-1, 0, 1, 1}, 0, 0},
                   Case{{0, 0, 1, 1}, 0, -1}, Case{{0, 0, 1, 6}, 0, 0}})
        EXPECT_THROW(target.ReadPixels(*source, c.rect, c.x, c.y), std::out_of_range);
    // The bounds are checked before copying, so a refused call leaves no partial copy.
    EXPECT_EQ(target.GetRawTextureData(), before);
}

TEST(Texture2D, BilinearSamplesBlendPixelCentres) {
    // With a width of 2 the pixel centres lie at 0.25 and 0.75. The middle, 0.5, is therefore an
    // even blend, and positions beyond either centre take the edge pixel.
    Texture2D texture(2, 1);
    texture.SetPixel32(0, 0, {0, 0, 0, 255});
    texture.SetPixel32(1, 0, {255, 255, 255, 255});
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.25f, 0.5f).r, 0.0f);  // centre of the first pixel
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.5f, 0.5f).r, 0.5f);
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(1.0f, 0.5f).r, 1.0f);   // clamped at the edge
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(-3.0f, 0.5f).r, 0.0f);
}

TEST(Texture2D, PixelArraysMustMatchTheSize) {
    Texture2D texture(2, 2);
    // A 2x2 texture needs 4 pixels or 16 bytes, so both arrays are one short.
    EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(3)), std::invalid_argument);
    EXPECT_THROW(texture.LoadRawTextureData(std::vector<std::uint8_t>(15)), std::invalid_argument);
    std::vector<Color32> pixels{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    texture.SetPixels32(pixels);
    EXPECT_EQ(texture.GetPixels32(), pixels);
    // The index is y * width + x, here 1 * 2 + 0 = 2.
    EXPECT_EQ(texture.GetPixel32(0, 1), pixels[2]);  // bottom row first
}
