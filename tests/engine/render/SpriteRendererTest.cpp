#include "platform/engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/RenderFixture.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"

using engine::Color;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Texture2D;
using enginetest::kBlue;
using enginetest::kGreen;
using enginetest::kRed;
using enginetest::kWhite;
using enginetest::Rgba;

namespace {

constexpr Rgba kGreenPixel{0, 255, 0, 255};
constexpr Rgba kBluePixel{0, 0, 255, 255};
constexpr Color kTint{1, 0.5f, 0.5f, 1};
constexpr Rgba kTintedWhite{255, 128, 128, 255};
constexpr Rgba kTintedBlue{0, 0, 128, 255};

// 8 x 4 pixels: the left half white, the right half blue.
std::shared_ptr<Texture2D> HalvesTexture() {
    auto texture = std::make_shared<Texture2D>(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, x < 4 ? kWhite : kBlue);
    return texture;
}

class SpriteRendererTest : public enginetest::RenderFixture {
protected:
    SpriteRendererTest() { AddCamera("cam", kGreen); }

    SpriteRenderer* AddTextured(std::shared_ptr<Sprite> sprite, Color tint = kWhite) {
        auto* renderer = world.CreateObject("sprite")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        renderer->SetColor(tint);
        return renderer;
    }
};

// 10 screen pixels per world unit, the origin at screen (100, 50).
TEST_F(SpriteRendererTest, DrawsTheTextureTimesTheTintOverTheSpritesQuad) {
    // One texture pixel per unit, pivot bottom-left: screen x 100..179, y 50..89.
    SpriteRenderer* renderer = AddTextured(Sprite::Create(HalvesTexture(), {0, 0, 8, 4}, {0, 0}, 1.0f), kTint);
    EXPECT_FLOAT_EQ(renderer->GetSize().x, 8);
    EXPECT_FLOAT_EQ(renderer->GetSize().y, 4);
    EXPECT_FLOAT_EQ(renderer->GetPivot().x, 0);
    Frame();
    struct Probe {
        int x, y;
        Rgba expected;
    };
    for (const Probe& p : {Probe{100, 50, kTintedWhite}, Probe{120, 89, kTintedWhite}, Probe{160, 50, kTintedBlue},
                           Probe{179, 89, kTintedBlue}, Probe{99, 50, kGreenPixel}, Probe{180, 70, kGreenPixel},
                           Probe{120, 49, kGreenPixel}, Probe{160, 90, kGreenPixel}}) {
        EXPECT_EQ(Pixel(p.x, p.y), p.expected) << p.x << ", " << p.y;
    }
}

TEST_F(SpriteRendererTest, SizeAndPivotComeFromTheSpritesRectAndNeighboursDoNotBleedIn) {
    // The blue right half's lower two rows at 2 pixels per unit: 2 x 1 units hanging from its
    // top centre, so screen x 90..109, y 40..49.
    SpriteRenderer* renderer = AddTextured(Sprite::Create(HalvesTexture(), {4, 0, 4, 2}, {0.5f, 1}, 2.0f));
    const engine::Bounds bounds = renderer->GetBounds();
    EXPECT_FLOAT_EQ(bounds.center.y, -0.5f);
    EXPECT_FLOAT_EQ(bounds.extents.x, 1);
    EXPECT_FLOAT_EQ(bounds.extents.y, 0.5f);
    Frame();
    for (int x : {90, 109})
        for (int y : {40, 49}) EXPECT_EQ(Pixel(x, y), kBluePixel) << x << ", " << y;
    EXPECT_EQ(Pixel(89, 45), kGreenPixel);
    EXPECT_EQ(Pixel(100, 50), kGreenPixel);

    renderer->SetSize({4, 1});  // stretched over a new size, from the same pivot
    Frame();
    EXPECT_EQ(Pixel(80, 45), kBluePixel);
}

TEST_F(SpriteRendererTest, FlipsMirrorTheTextureInsideTheQuad) {
    // 2 x 2 pixels, only the bottom-left one opaque: a 40 x 40 pixel quad around the origin.
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixel(0, 0, kBlue);
    const auto sprite = Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 0.5f);
    struct Case {
        bool flipX, flipY;
        int blueX, blueY;  // the quadrant the opaque pixel lands in
    };
    SpriteRenderer* renderer = AddTextured(sprite);
    for (Case c : {Case{false, false, 85, 35}, Case{true, false, 115, 35}, Case{false, true, 85, 65},
                   Case{true, true, 115, 65}}) {
        renderer->SetFlipX(c.flipX);
        renderer->SetFlipY(c.flipY);
        Frame();
        for (int x : {85, 115})
            for (int y : {35, 65}) {
                const bool blue = x == c.blueX && y == c.blueY;
                EXPECT_EQ(Pixel(x, y), blue ? kBluePixel : kGreenPixel)
                    << "flipX " << c.flipX << " flipY " << c.flipY << " at " << x << ", " << y;
            }
    }
}

TEST_F(SpriteRendererTest, NothingIsDrawnWithoutALiveSprite) {
    auto* bare = world.CreateObject("bare")->AddComponent<SpriteRenderer>();
    bare->SetColor(kRed);
    bare->SetSize({4, 4});
    Frame();
    EXPECT_EQ(Pixel(100, 50), kGreenPixel);

    const auto sprite = Sprite::Create(HalvesTexture(), {0, 0, 8, 4}, {0.5f, 0.5f}, 1.0f);
    SpriteRenderer* renderer = AddTextured(sprite);
    Frame();
    EXPECT_NE(Pixel(100, 50), kGreenPixel);
    sprite->DestroyAsset();  // its pack unloaded with its objects
    Frame();
    EXPECT_EQ(Pixel(100, 50), kGreenPixel);

    renderer->SetSprite(nullptr);
    EXPECT_FLOAT_EQ(renderer->GetSize().x, 8);  // the last sprite's size stays for culling
    Frame();
    EXPECT_EQ(Pixel(100, 50), kGreenPixel);
}

}  // namespace
