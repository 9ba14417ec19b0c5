// Screen captures: the framebuffer read into a texture after a frame, and that texture encoded.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/render/RenderFixture.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"

using engine::Color32;
using engine::Framebuffer;
using engine::Texture2D;
using enginetest::kBlue;
using enginetest::kGreen;
using enginetest::kRed;
using enginetest::kWhite;

namespace {

// The sprite's edges and colour split sit at known pixels, so a capture that is flipped, shifted
// or has its channels swapped gives a wrong colour at a probed point.
class ScreenCaptureTest : public enginetest::RenderFixture {
protected:
    // A white-and-red sprite over a green clear: screen x 100..179, y 50..89, white on the left.
    ScreenCaptureTest() {
        AddCamera("cam", kGreen);
        auto texture = std::make_shared<Texture2D>(8, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, x < 4 ? kWhite : kRed);
        auto* renderer = world.CreateObject("sprite")->AddComponent<engine::SpriteRenderer>();
        // One texture pixel per unit with the pivot at the bottom-left: the sprite spans 8 x 4
        // units from the origin, which is screen (100, 50).
        renderer->SetSprite(engine::Sprite::Create(texture, {0, 0, 8, 4}, {0, 0}, 1.0f));
        renderer->SetColor({1, 1, 0, 1});  // white shows yellow
    }

    // Reads the stored bytes directly, so the comparison with a texture's Color32 is exact and
    // needs no rounding from floats.
    static Color32 ScreenPixel(int x, int y) {
        const std::uint8_t* bytes = Framebuffer::Screen().PixelBytes(x, y);
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
};

TEST_F(ScreenCaptureTest, ReadPixelsCopiesTheScreenBottomRowFirst) {
    Frame();
    Texture2D shot(kWidth, kHeight);
    shot.ReadPixels(Framebuffer::Screen(), {0, 0, kWidth, kHeight}, 0, 0);
    // ASSERT stops at the first wrong pixel instead of reporting up to 20000 of them.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(shot.GetPixel32(x, y), ScreenPixel(x, y)) << x << ", " << y;
    // Columns 100..139 come from the white half and 140..179 from the red one, which the yellow
    // tint leaves red.
    EXPECT_EQ(shot.GetPixel32(120, 60), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(shot.GetPixel32(160, 60), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot.GetPixel32(0, 0), (Color32{0, 255, 0, 255}));

    // A crop of the sprite's corner into an RGB texture, placed at an offset.
    Texture2D crop(30, 20, engine::TextureFormat::RGB24);
    // Copies screen x 90..109, y 80..89 to x 5..24, y 5..14 of the crop. RGB24 stores no alpha, so
    // its pixels read back as opaque.
    crop.ReadPixels(Framebuffer::Screen(), {90, 80, 20, 10}, 5, 5);
    EXPECT_EQ(crop.GetPixel32(5, 5), (Color32{0, 255, 0, 255}));      // screen (90, 80): clear colour
    EXPECT_EQ(crop.GetPixel32(24, 14), (Color32{255, 255, 0, 255}));  // screen (109, 89): the sprite
    EXPECT_EQ(crop.GetPixel32(25, 15), (Color32{0, 0, 0, 255}));      // not copied

    // 150 + 80 passes the screen width of 200; such a rectangle is refused, not clipped.
    EXPECT_THROW(shot.ReadPixels(Framebuffer::Screen(), {150, 50, 80, 40}, 0, 0), std::out_of_range);
}

// PNG is lossless, so the pixels must match exactly. The target starts at 1 x 1 and has to take
// its size from the image.
TEST_F(ScreenCaptureTest, AnEncodedCaptureDecodesToTheSamePixels) {
    Frame();
    Texture2D shot(kWidth, kHeight, engine::TextureFormat::RGB24);
    shot.ReadPixels(Framebuffer::Screen(), {0, 0, kWidth, kHeight}, 0, 0);
    Texture2D decoded(1, 1);
    std::string error;
    ASSERT_TRUE(decoded.LoadImage(shot.EncodeToPNG(), &error)) << error;
    EXPECT_EQ(decoded.width(), kWidth);
    EXPECT_EQ(decoded.height(), kHeight);
    EXPECT_EQ(decoded.GetPixels32(), shot.GetPixels32());
}

TEST_F(ScreenCaptureTest, TheActiveRenderTextureIsReadInsteadOfTheScreen) {
    auto target = std::make_shared<engine::RenderTexture>(20, 10);
    engine::Camera* offscreen = AddCamera("offscreen", kBlue);
    offscreen->SetTargetTexture(target);
    Frame();
    // The other camera has cleared the screen to green, so blue at (0, 0) can only come from the
    // render texture.
    engine::RenderTexture::SetActive(target);
    Texture2D shot(20, 10);
    shot.ReadPixels(engine::RenderTexture::ActivePixels(), {0, 0, 20, 10}, 0, 0);
    EXPECT_EQ(shot.GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(shot.GetPixel32(10, 5), (Color32{255, 255, 0, 255}));  // 1 pixel per unit: the sprite's corner
}

}  // namespace
