// ScratchTest as scripts call it: the grid it samples, what counts as scratched, and its errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/render/RenderTexture.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using engine::Color;
using engine::Texture2D;

// A 200 x 200 screen with an overlay canvas holding `mask` (100 x 100, pivot (0.5, 0.5), at the
// screen's centre) and `area` (the same by default), and an orthographic camera `cam` that shows
// world x, y as the same screen pixels. `Mask(...)` makes the global `tex`.
class ScratchMeasure : public extendstest::ForwarderFixture {
protected:
    ScratchMeasure() {
        engine::Screen::SetResolution(200, 200);
        engine::RenderTexture::SetActive(nullptr);
        engine::SceneObject& ui = *host.World().CreateObject("ui");
        ui.AddComponent<engine::Canvas>();
        mask = &engine::RectTransform::GetOrAdd(Object("maskObject", &ui));
        mask->SetSizeDelta({100, 100});
        SetGlobal("mask", mask);
        area = &engine::RectTransform::GetOrAdd(Object("areaObject", &ui));
        area->SetSizeDelta({100, 100});
        SetGlobal("area", area);
        engine::SceneObject& eye = Object("eye");
        eye.GetTransform().SetPosition({100, 100, -10});
        camera = eye.AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(100);
        SetGlobal("cam", camera);
        host.Step();  // places the canvas
    }
    ~ScratchMeasure() override {
        engine::Screen::Reset();
        engine::RenderTexture::SetActive(nullptr);
    }

    // A 100 x 100 mask, `paint` deciding each pixel.
    template <class F>
    void Mask(F paint) {
        texture = std::make_shared<Texture2D>(100, 100);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) texture->SetPixel(x, y, paint(x, y));
        }
        SetGlobal("tex", texture);
    }
    float Percent(const std::string& steps = "25, 25") {
        return host.Eval<float>("ScratchTest.getScratchPercent(nil, mask, tex, cam, area, " + steps + ")");
    }

    engine::RectTransform* mask;
    engine::RectTransform* area;
    engine::Camera* camera;
    std::shared_ptr<Texture2D> texture;
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};

TEST_F(ScratchMeasure, GridHasBothEndsExclusive) {
    // Red only in the top row and the right column: the grid of 16 never reaches them.
    Mask([](int x, int y) { return x == 99 || y == 99 ? kRed : kBlack; });
    EXPECT_EQ(Percent(), 0.0f);
    // Only the lower-left pixel: the one sample at (0, 0) of 16.
    Mask([](int x, int y) { return x == 0 && y == 0 ? kRed : kBlack; });
    EXPECT_EQ(Percent(), 1.0f / 16);
}

TEST_F(ScratchMeasure, OnlyRedAboveZeroCounts) {
    Mask([](int, int) { return kBlack; });
    EXPECT_EQ(Percent(), 0.0f);
    Mask([](int, int) { return Color{0.01f, 0, 0, 0}; });
    EXPECT_EQ(Percent(), 1.0f);
    Mask([](int, int) { return Color{0, 1, 1, 1}; });
    EXPECT_EQ(Percent(), 0.0f);
}

TEST_F(ScratchMeasure, AreaBeyondTheMaskSamplesItsEdge) {
    area->SetSizeDelta({200, 200});
    Mask([](int x, int) { return x == 99 ? kRed : kBlack; });
    // Columns at u = 0 (clamped), 0, 0.5 and 1 (clamped): the last one reads the right column.
    EXPECT_EQ(Percent("50, 50"), 0.25f);
}

TEST_F(ScratchMeasure, ZeroWidthMaskSamplesTheLeftEdge) {
    mask->SetSizeDelta({0, 100});
    Mask([](int x, int) { return x == 0 ? kRed : kBlack; });
    EXPECT_EQ(Percent(), 1.0f);
}

TEST_F(ScratchMeasure, MissedCornerOrEmptyGridGivesZero) {
    Mask([](int, int) { return kRed; });
    // Through the camera the mask lies behind it: the corners miss its plane.
    mask->GetTransform().SetPosition({100, 100, -20});
    EXPECT_EQ(host.Eval<float>("ScratchTest.getScratchPercent(cam, mask, tex, cam, area, 25, 25)"), 0.0f);
    area->SetSizeDelta({0, 100});
    EXPECT_EQ(Percent(), 0.0f);
    EXPECT_EQ(host.Eval<float>("ScratchTest.getScratchPercent(nil, mask, nil, cam, area, 25, 25)"), 0.0f)
        << "a missing mask texture is noticed at the first sample only";
}

TEST_F(ScratchMeasure, BadArgumentsAreLuaErrors) {
    Mask([](int, int) { return kRed; });
    struct Bad {
        const char* call;
        const char* message;
    };
    const Bad cases[] = {
        {"ScratchTest.getScratchPercent(nil, mask, tex, cam, area, 25)",
         "no form of ScratchTest.getScratchPercent takes 6 arguments"},
        {"ScratchTest.getScratchPercent(nil, mask, nil, cam, area, 25, 25)", "maskTexture is missing"},
        {"ScratchTest.getScratchPercent(nil, mask, tex, nil, area, 25, 25)", "areaCamera is missing"},
        {"ScratchTest.getScratchPercent(nil, mask, tex, cam, nil, 25, 25)", "areaRect is missing"},
        {"ScratchTest.getScratchPercent(nil, nil, tex, cam, area, 25, 25)", "maskRect is missing"},
        {"ScratchTest.getScratchPercent(nil, mask, tex, cam, area, 0, 25)", "stepX must be greater than 0"},
        {"ScratchTest.getScratchPercent(nil, mask, tex, cam, area, 25, -1)", "stepY must be greater than 0"},
        {"ScratchTest.getScratchPercent(nil, mask, tex, cam, area, 1e-9, 25)", "stepX 1e-09 is too small to move on from -50"},
        {"ScratchTest.New(1)", "invalid arguments to ctor method: ScratchTest.New"},
        {"ScratchTest.RenderToTexture2D(nil)", "the render texture is missing"},
    };
    for (const Bad& c : cases) EXPECT_NE(ErrorOf(c.call).find(c.message), std::string::npos) << ErrorOf(c.call);
    EXPECT_TRUE(host.Eval<bool>("ScratchTest.New() ~= nil"));
}

TEST_F(ScratchMeasure, RenderToTexture2DCopiesAndLeavesTheTargetActive) {
    auto target = std::make_shared<engine::RenderTexture>(256, 128);
    target->Pixels().Clear({0, 0, 1, 1});
    target->Pixels().ClearRect({0, 0, 10, 5}, kRed);
    SetGlobal("target", target);
    host.RunLua("copy = ScratchTest.RenderToTexture2D(target)");
    EXPECT_EQ(host.Eval<int>("copy.width"), 256);
    EXPECT_EQ(host.Eval<int>("copy.height"), 128);
    EXPECT_EQ(host.Eval<float>("copy:GetPixel(9, 4).r"), 1.0f);
    EXPECT_EQ(host.Eval<float>("copy:GetPixel(10, 4).b"), 1.0f);
    EXPECT_EQ(host.Eval<float>("copy:GetPixel(255, 127).b"), 1.0f);
    EXPECT_TRUE(host.Eval<bool>("RenderTexture.active == target"));
    EXPECT_FALSE(host.Eval<bool>("ScratchTest.RenderToTexture2D(target) == copy"));
}

}  // namespace
