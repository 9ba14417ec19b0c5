// The rectangle members scripts call on RectTransform: the single-number accessors and the
// rectangle on the device screen, in the web view's native pixels from the top-left.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/RectTransform.h"
#include "tests/Extends/ForwarderFixture.h"
#include "tests/support/UILayout.h"

namespace {

class UIRectMembers : public extendstest::ForwarderFixture {
protected:
    // Both the resolution and the device profile are process-wide, and tests here change either or
    // both, so each is restored for whatever runs next.
    ~UIRectMembers() override {
        engine::Screen::Reset();
        engine::DeviceProfile::ResetCurrent();
    }

    // An element under a new canvas, anchored at the canvas's lower-left corner, reachable from
    // Lua as the global `rect`.
    engine::RectTransform& Element(engine::Rect pixels, engine::RenderMode mode = engine::RenderMode::ScreenSpaceOverlay,
                                   engine::Camera* camera = nullptr) {
        // The canvas is fully configured before the element is placed under it, and the frame is
        // stepped last. Tests must set the resolution and profile before calling this, since the
        // placement depends on the screen.
        engine::SceneObject& ui = *host.World().CreateObject("ui");
        auto* canvas = ui.AddComponent<engine::Canvas>();
        canvas->SetWorldCamera(camera);
        canvas->SetRenderMode(mode);
        canvas->SetPlaneDistance(10);
        engine::RectTransform& rect = testsupport::PlaceInPixels(Object("element", &ui), pixels);
        SetGlobal("rect", &rect);
        host.Step();  // places the canvas
        return rect;
    }
    engine::Rect ScreenRect() { return host.Eval<engine::Rect>("rect:getScreenRect()"); }
};

// With the default tolerance of 0 the comparison is exact; a test passes a tolerance only where
// projection brings in rounding.
void ExpectRect(engine::Rect got, engine::Rect expected, float tolerance = 0) {
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.width, expected.width, tolerance);
    EXPECT_NEAR(got.height, expected.height, tolerance);
}

TEST_F(UIRectMembers, OverlayCanvasOnTheNativeScreen) {
    engine::Screen::SetResolution(1080, 1920);
    Element({100, 1500, 200, 300});  // top-left (100, 1800), bottom-right (300, 1500)
    // The y axis flips: the element's top edge is at 1800 from the bottom, so it lies 1920 - 1800
    // = 120 from the top.
    ExpectRect(ScreenRect(), {100, 120, 200, 300});
}

// Native pixels are 1080 / 540 = 2 per engine pixel. The top edge is 750 + 150 = 900, which is 60
// below the top of a 960 screen and so 120 natively. Position and size are both doubled.
TEST_F(UIRectMembers, EngineScreenSmallerThanTheNativeOne) {
    engine::Screen::SetResolution(540, 960);  // the profile's screen stays 1080 x 1920
    Element({50, 750, 100, 150});
    ExpectRect(ScreenRect(), {100, 120, 200, 300});
    EXPECT_EQ(host.Eval<int>("WebView.nativeScreenWidth"), 1080);
}

// The profile's size takes the place of the default native one, again giving a factor of 2: the
// distance 120 from the top becomes 240, and 200 x 300 becomes 400 x 600.
TEST_F(UIRectMembers, NativeSizeFromTheProfile) {
    engine::DeviceProfile profile;
    profile.Set("webViewScreenWidth", 2160);
    profile.Set("webViewScreenHeight", 3840);
    engine::DeviceProfile::SetCurrent(profile);
    engine::Screen::SetResolution(1080, 1920);
    Element({100, 1500, 200, 300});
    ExpectRect(ScreenRect(), {200, 240, 400, 600});
    EXPECT_EQ(host.Eval<int>("WebView.nativeScreenHeight"), 3840);
}

// Without a canvas above it the element has no place on the screen, and scripts get a zero
// rectangle instead of an error.
TEST_F(UIRectMembers, NoCanvasGivesAnEmptyRect) {
    engine::SceneObject& loose = Object("loose");
    SetGlobal("rect", &engine::RectTransform::GetOrAdd(loose));
    ExpectRect(ScreenRect(), {0, 0, 0, 0});
}

TEST_F(UIRectMembers, CameraCanvasIsProjectedByItsCamera) {
    engine::Screen::SetResolution(1080, 1920);
    engine::SceneObject& eye = Object("eye");
    auto* camera = eye.AddComponent<engine::Camera>();
    Element({100, 1500, 200, 300}, engine::RenderMode::ScreenSpaceCamera, camera);
    // The corners pass through the camera's projection in floating point, so the result is the
    // overlay one only to within 0.05 pixels.
    ExpectRect(ScreenRect(), {100, 120, 200, 300}, 0.05f);
}

TEST_F(UIRectMembers, WorldCanvasWithoutCameraTakesWorldCornersAsPixels) {
    engine::Screen::SetResolution(1080, 1920);
    Element({10, 20, 30, 40}, engine::RenderMode::WorldSpace);
    // World units are read as pixels here. The top edge is 20 + 40 = 60, hence y 1920 - 60 = 1860,
    // and with equal engine and native sizes nothing is scaled.
    ExpectRect(ScreenRect(), {10, 1920 - 60, 30, 40});
}

// All three setters run before any getter, so this also shows that setting one property leaves the
// others as written. The values are exact in binary floating point, so equality is a fair check.
TEST_F(UIRectMembers, GettersReadWhatSettersWrote) {
    Element({0, 0, 10, 10});
    host.RunLua("rect:setPivot(0.5, 0.5) rect:setSizeDelta(30, 40) rect:setAnchoredPosition(7, -3)");
    EXPECT_EQ(host.Eval<float>("rect:getPivotX()"), 0.5f);
    EXPECT_EQ(host.Eval<float>("rect:getPivotY()"), 0.5f);
    EXPECT_EQ(host.Eval<float>("rect:getSizeDeltaX()"), 30.0f);
    EXPECT_EQ(host.Eval<float>("rect:getSizeDeltaY()"), 40.0f);
    EXPECT_EQ(host.Eval<float>("rect:getAnchoredPositionX()"), 7.0f);
    EXPECT_EQ(host.Eval<float>("rect:getAnchoredPositionY()"), -3.0f);
}

// The reported count includes the receiver, so `rect:setPivot(1)` is reported as 2. Both too few
// and too many arguments are refused; none are filled in or dropped.
TEST_F(UIRectMembers, ArgumentCountsAreExact) {
    Element({0, 0, 10, 10});
    EXPECT_EQ(ErrorOf("rect:getPivotX(1)"), "no form of RectTransform.getPivotX takes 2 arguments");
    EXPECT_EQ(ErrorOf("rect:setPivot(1)"), "no form of RectTransform.setPivot takes 2 arguments");
    EXPECT_EQ(ErrorOf("rect:setSizeDelta(1, 2, 3)"), "no form of RectTransform.setSizeDelta takes 4 arguments");
    EXPECT_EQ(ErrorOf("rect:getScreenRect(rect)"), "no form of RectTransform.getScreenRect takes 2 arguments");
}

}  // namespace
