/*
 * Renders small scenes and checks single pixels to pin down how cameras, sprites and render
 * targets combine into a frame. A typical test builds its scene through the fixture, steps the
 * world and compares screen or texture pixels with byte colours, so a change to the scene shows
 * only after the next Frame() or an explicit Camera::Render(). Two parameterized suites walk
 * tables of cases, one for sprite sorting and one for camera depth. Two small components hook into
 * the frame itself: one reads the screen from a coroutine, the other throws while drawing.
 */
#include "platform/engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/render/RenderFixture.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineWait.h"

using engine::Camera;
using engine::CameraClearFlags;
using engine::Framebuffer;
using engine::SpriteRenderer;
using enginetest::kBlack;
using enginetest::kBlue;
using enginetest::kGreen;
using enginetest::kRed;
using enginetest::Rgba;

namespace {

constexpr Rgba kRedPixel{255, 0, 0, 255};
constexpr Rgba kGreenPixel{0, 255, 0, 255};
constexpr Rgba kBluePixel{0, 0, 255, 255};
constexpr Rgba kBlackPixel{0, 0, 0, 255};

class RenderSystemTest : public enginetest::RenderFixture {};

// A sprite shows only through a camera: with none, the pixel where it would sit is as black as the
// corner, with alpha 255 rather than 0.
TEST_F(RenderSystemTest, ScreenIsOpaqueBlackWithoutCameras) {
    AddSprite("sprite", {0, 0, 0}, {2, 2}, kRed);
    Frame();
    EXPECT_EQ(Pixel(0, 0), kBlackPixel);
    EXPECT_EQ(Pixel(100, 50), kBlackPixel);
}

// 10 pixels per world unit: the 2x2 sprite at the origin covers x 90..109 and y 40..59.
TEST_F(RenderSystemTest, FillsTheClearColourAndSpritesWhereTheCameraSeesThem) {
    AddCamera("cam", kGreen);
    AddSprite("sprite", {0, 0, 0}, {2, 2}, kRed);
    SpriteRenderer* corner = AddSprite("corner", {-10, -5, 0}, {1, 1}, kBlue);
    // A bottom-left pivot makes the quad grow up and right from (-10, -5), which is screen (0, 0),
    // so it covers x 0..9 and y 0..9. Centred there, three quarters of it would fall off the
    // screen.
    corner->SetPivot({0, 0});
    Frame();

    struct Probe {
        int x, y;
        Rgba expected;
    };
    // Neighbouring pixels fix the edges: 109 is red and 110 green, 90 is red and 89 green, so a
    // quad that is off by one pixel fails here.
    for (const Probe& probe : {Probe{0, 99, kGreenPixel}, Probe{199, 0, kGreenPixel}, Probe{100, 50, kRedPixel},
                               Probe{90, 40, kRedPixel}, Probe{109, 59, kRedPixel}, Probe{89, 50, kGreenPixel},
                               Probe{110, 50, kGreenPixel}, Probe{100, 60, kGreenPixel}, Probe{100, 39, kGreenPixel},
                               Probe{0, 0, kBluePixel}, Probe{9, 9, kBluePixel}, Probe{10, 9, kGreenPixel}}) {
        EXPECT_EQ(Pixel(probe.x, probe.y), probe.expected) << "at " << probe.x << ", " << probe.y;
    }
}

TEST_F(RenderSystemTest, DrawsTheTransformedQuadNotItsBox) {
    AddCamera("cam", kGreen);
    SpriteRenderer* sprite = AddSprite("diamond", {0, 0, 0}, {2, 2}, kRed);
    sprite->GetTransform().SetEulerAngles({0, 0, 45});
    sprite->GetTransform().SetLocalScale({2, 1, 1});  // wider before turning: a long diamond
    Frame();
    // The quad is 4 x 2 units turned by 45 degrees, and its box reaches about 2.12 units, or 21
    // pixels, each way from the centre. (112, 62) lies about 1.77 units along the long axis,
    // within the half length of 2; (112, 38) lies about 1.7 units along the short axis, beyond the
    // half width of 1.
    EXPECT_EQ(Pixel(100, 50), kRedPixel);
    EXPECT_EQ(Pixel(112, 62), kRedPixel);  // along the long diagonal
    EXPECT_EQ(Pixel(112, 38), kGreenPixel);  // inside the box, outside the quad
    EXPECT_EQ(Pixel(100, 72), kGreenPixel);
}

TEST_F(RenderSystemTest, BlendsTranslucentSprites) {
    AddCamera("cam", kGreen);
    AddSprite("glass", {0, 0, 0}, {2, 2}, {1, 0, 0, 0.5f});
    Frame();
    // Half red over the remaining half of the green: 0.5 * 255 rounds to 128 in both channels, and
    // the screen stays opaque.
    EXPECT_EQ(Pixel(100, 50), (Rgba{128, 128, 0, 255}));
}

// One way to change two sprites that start out equal, and the colour that must then show where
// they overlap.
struct SortCase {
    const char* name;
    std::function<void(SpriteRenderer& red, SpriteRenderer& blue)> arrange;
    Rgba top;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SortCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class RenderSorting : public RenderSystemTest, public testing::WithParamInterface<SortCase> {};

// Both sprites cover the same pixels, so the centre shows whichever was drawn last. Red is created
// first, which makes blue the winner unless the case changes something.
TEST_P(RenderSorting, DecidesWhichSpriteEndsOnTop) {
    AddCamera("cam", kBlack);
    SpriteRenderer* red = AddSprite("red", {0, 0, 0}, {2, 2}, kRed);
    SpriteRenderer* blue = AddSprite("blue", {0, 0, 0}, {2, 2}, kBlue);
    GetParam().arrange(*red, *blue);
    Frame();
    EXPECT_EQ(Pixel(100, 50), GetParam().top);
}

// Together the cases fix the precedence of the sort keys: layer, then order, then distance, then
// creation. Most expect red, because blue would win by default and a setting that had no effect
// would go unnoticed. The names become part of the test names, so they must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSorting,
    testing::Values(SortCase{"LaterCreatedOnTopWhenAllIsEqual", [](auto&, auto&) {}, kBluePixel},
                    SortCase{"HigherOrderOnTop", [](auto& red, auto&) { red.SetSortingOrder(1); }, kRedPixel},
                    SortCase{"NegativeOrderBelow", [](auto&, auto& blue) { blue.SetSortingOrder(-1); }, kRedPixel},
                    SortCase{"LaterLayerBeatsOrder",
                             [](auto& red, auto& blue) {
                                 // The new layer comes after the default one, so red at order 0 in
                                 // it still covers blue at order 100.
                                 engine::SortingLayer::Define("Front");
                                 red.SetSortingLayerName("Front");
                                 blue.SetSortingOrder(100);
                             },
                             kRedPixel},
                    SortCase{"NearerOnTopAtEqualOrder",
                             [](auto& red, auto& blue) {
                                 // The camera looks along +z from z = -10, so red is 9 units away
                                 // and blue 11.
                                 red.GetTransform().SetPosition({0, 0, -1});
                                 blue.GetTransform().SetPosition({0, 0, 1});
                             },
                             kRedPixel},
                    SortCase{"OrderBeatsDistance",
                             [](auto& red, auto& blue) {
                                 // Red is 15 units away and blue only 5, so distance alone would
                                 // put blue on top.
                                 red.GetTransform().SetPosition({0, 0, 5});
                                 red.SetSortingOrder(1);
                                 blue.GetTransform().SetPosition({0, 0, -5});
                             },
                             kRedPixel},
                    SortCase{"DisabledIsNotDrawn", [](auto&, auto& blue) { blue.SetEnabled(false); }, kRedPixel},
                    SortCase{"InactiveIsNotDrawn",
                             [](auto&, auto& blue) { blue.GetSceneObject().SetActive(false); }, kRedPixel}),
    [](const auto& info) { return info.param.name; });

// Two cameras that each clear to their own colour. blueRect is in fractions of the screen, so
// {0.5, 0, 0.5, 1} is x 100..199; left and right are the colours expected at x = 10 and x = 190.
struct DepthCase {
    const char* name;
    float greenDepth, blueDepth;
    engine::Rect blueRect;
    Rgba left, right;
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class RenderDepth : public RenderSystemTest, public testing::WithParamInterface<DepthCase> {};

TEST_P(RenderDepth, DrawsCamerasFromLowToHighDepth) {
    const DepthCase& c = GetParam();
    AddCamera("green", kGreen, c.greenDepth);
    AddCamera("blue", kBlue, c.blueDepth)->SetRect(c.blueRect);
    Frame();
    EXPECT_EQ(Pixel(10, 50), c.left);
    EXPECT_EQ(Pixel(190, 50), c.right);
}

// A full-screen clear hides whatever was drawn before it, so the colour left over tells which
// camera ran last. At equal depths that is blue, the one added later.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderDepth,
    testing::Values(DepthCase{"HigherDepthCoversAll", 0, 1, {0, 0, 1, 1}, kBluePixel, kBluePixel},
                    DepthCase{"LowerDepthIsCovered", 1, 0, {0, 0, 1, 1}, kGreenPixel, kGreenPixel},
                    DepthCase{"ViewportCoversOnlyItsPart", 0, 1, {0.5f, 0, 0.5f, 1}, kGreenPixel, kBluePixel},
                    DepthCase{"ViewportBelowIsCovered", 0, -1, {0.5f, 0, 0.5f, 1}, kGreenPixel, kGreenPixel},
                    DepthCase{"EqualDepthsInEnableOrder", 0, 0, {0, 0, 1, 1}, kBluePixel, kBluePixel}),
    [](const auto& info) { return info.param.name; });

TEST_F(RenderSystemTest, DepthOnlyCameraDrawsItsLayersOverTheLowerPicture) {
    Camera* back = AddCamera("back", kGreen, 0);
    // The masks split the scene: back sees everything but layer 8 and front sees layer 8 alone, so
    // each sprite is drawn by one camera.
    back->SetCullingMask(~(1 << 8));
    Camera* front = AddCamera("front", kBlue, 1);
    front->SetClearFlags(CameraClearFlags::Depth);
    front->SetCullingMask(1 << 8);
    AddSprite("world", {-5, 0, 0}, {2, 2}, kRed);
    SpriteRenderer* hud = AddSprite("hud", {5, 0, 0}, {2, 2}, kBlue);
    hud->GetSceneObject().SetLayer(8);
    Frame();
    EXPECT_EQ(Pixel(10, 10), kGreenPixel);
    EXPECT_EQ(Pixel(50, 50), kRedPixel);
    EXPECT_EQ(Pixel(150, 50), kBluePixel);

    // With back disabled, only front draws. Its mask still leaves out the red sprite, and no
    // camera fills the background.
    front->SetClearFlags(CameraClearFlags::Nothing);
    back->SetEnabled(false);
    Frame();
    EXPECT_EQ(Pixel(10, 10), kBlackPixel);  // the frame starts black; nobody cleared
    EXPECT_EQ(Pixel(150, 50), kBluePixel);
}

TEST_F(RenderSystemTest, TargetTextureCameraDrawsOffScreen) {
    // At half height 5 the camera shows 10 units over 10 rows, so one pixel is one unit. The 2:1
    // shape matches the screen and keeps the same view.
    auto texture = std::make_shared<engine::RenderTexture>(20, 10);
    Camera* camera = AddCamera("offscreen", kBlue);
    camera->SetTargetTexture(texture);
    AddSprite("sprite", {0, 0, 0}, {2, 2}, kRed);
    Frame();
    EXPECT_EQ(Pixel(100, 50), kBlackPixel);
    EXPECT_EQ(PixelOf(texture->Pixels(), 0, 0), kBluePixel);
    EXPECT_EQ(PixelOf(texture->Pixels(), 10, 5), kRedPixel);  // 1 pixel per unit: 9..10 x 4..5
    EXPECT_EQ(PixelOf(texture->Pixels(), 11, 5), kBluePixel);
}

// The screenshot path: one camera drawn at once into a texture of its own, then read back.
TEST_F(RenderSystemTest, RenderingACameraOnDemandLeavesTheScreenAlone) {
    Camera* camera = AddCamera("cam", kGreen);
    AddSprite("sprite", {0, 0, 0}, {2, 2}, kRed);
    // Puts green on the screen first; the later Render() must leave that picture alone although
    // the background has turned blue by then.
    Frame();
    auto texture = std::make_shared<engine::RenderTexture>(40, 20);
    camera->SetTargetTexture(texture);
    camera->SetBackgroundColor(kBlue);
    // Draws at once, without stepping the world. At 40 x 20 there are 2 pixels per unit, so the
    // sprite covers x 18..21 and y 8..11.
    camera->Render();
    EXPECT_EQ(Pixel(0, 0), kGreenPixel);
    EXPECT_EQ(PixelOf(texture->Pixels(), 0, 0), kBluePixel);
    EXPECT_EQ(PixelOf(texture->Pixels(), 20, 10), kRedPixel);

    engine::RenderTexture::SetActive(texture);
    // Comparing addresses shows that the active buffer is the texture's own and not a copy.
    EXPECT_EQ(&engine::RenderTexture::ActivePixels(), &texture->Pixels());
    engine::RenderTexture::SetActive(nullptr);
    EXPECT_EQ(&engine::RenderTexture::ActivePixels(), &Framebuffer::Screen());
}

TEST_F(RenderSystemTest, RenderTexturesKeepTheTextureSizeBound) {
    // Zero, negative and overlong sides are refused. 16384 x 16384 is refused for its area, since
    // the check below accepts a side of 16384.
    for (auto [width, height] : {std::pair{0, 8}, {8, -1}, {16385, 8}, {8, 100000}, {16384, 16384}}) {
        EXPECT_THROW(engine::RenderTexture(width, height), std::invalid_argument) << width << "x" << height;
    }
    EXPECT_EQ(engine::RenderTexture(16384, 1).width(), 16384);
}

// Reads the screen once the frame it ran in has been drawn, as a screen capture does.
class EndOfFrameReader : public engine::Behaviour {
public:
    // Must be set before the first Update(), which uses it unchecked.
    SpriteRenderer* sprite = nullptr;
    std::optional<Rgba> seen;

    // Starts the read once, so `seen` keeps the picture of the first frame this component ran in.
    void Update() override {
        if (started_) return;
        started_ = true;
        sprite->SetColor(kBlue);  // changed this frame: the capture must show it
        StartCoroutine(Read());
    }

private:
    engine::Routine Read() {
        // Suspends until the frame has been drawn; reading straight away would return the previous
        // frame's picture.
        co_await engine::WaitForEndOfFrame{};
        seen = enginetest::ToRgba(Framebuffer::Screen().GetPixel(100, 50));
    }
    bool started_ = false;
};

TEST_F(RenderSystemTest, EndOfFrameRoutinesReadThatFramesPicture) {
    AddCamera("cam", kGreen);
    SpriteRenderer* sprite = AddSprite("sprite", {0, 0, 0}, {2, 2}, kRed);
    Frame();
    // Added after a frame that left the centre red, so blue in `seen` proves that the read waited
    // for the second frame's drawing.
    auto* reader = world.CreateObject("reader")->AddComponent<EndOfFrameReader>();
    reader->sprite = sprite;
    Frame();
    ASSERT_TRUE(reader->seen.has_value());
    EXPECT_EQ(*reader->seen, kBluePixel);
}

TEST_F(RenderSystemTest, FollowsAScreenResize) {
    AddCamera("cam", kGreen);
    Frame();
    engine::Screen::SetResolution(50, 40);
    Frame();
    EXPECT_EQ(Framebuffer::Screen().width(), 50);
    // (49, 39) is the last pixel of the new size, so the camera's clear must reach the new corner
    // too.
    EXPECT_EQ(Pixel(49, 39), kGreenPixel);
}

// A failing renderer is reported and the rest of the frame is drawn.
class ThrowingRenderer : public engine::MeshRenderer {
public:
    void Draw(const Camera&, Framebuffer&, engine::Rect) const override { throw std::runtime_error("broken mesh"); }
};

TEST_F(RenderSystemTest, ReportsARendererThatFailsAndDrawsTheRest) {
    engine::ConsoleRecorder console;
    AddCamera("cam", kGreen);
    // Created before the sprite, so at equal sort keys its Draw() throws first, and the red centre
    // shows that the frame carried on.
    world.CreateObject("bad")->AddComponent<ThrowingRenderer>();
    AddSprite("sprite", {0, 0, 0}, {2, 2}, kRed);
    Frame();
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "broken mesh"));
    EXPECT_EQ(Pixel(100, 50), kRedPixel);
}

}  // namespace
