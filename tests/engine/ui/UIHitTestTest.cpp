#include "platform/engine/ui/UIHitTest.h"

#include <gtest/gtest.h>

#include "engine/ui/UIFixture.h"

using engine::Canvas;
using engine::Graphic;
using engine::UIHitTest;
using enginetest::kRed;

namespace {

class UIHitTestTest : public enginetest::UIFixture {
protected:
    UIHitTestTest() { canvas = AddCanvas("ui"); }
    Canvas* canvas;
};

TEST_F(UIHitTestTest, ListsGraphicsUnderThePointTopmostFirst) {
    Graphic* back = AddGraphic("back", canvas->GetTransform(), {0, 0, 100, 100}, kRed);
    Graphic* front = AddGraphic("front", canvas->GetTransform(), {50, 0, 100, 100}, kRed);
    EXPECT_EQ(UIHitTest::RaycastAll(world, {60, 10}), (std::vector<Graphic*>{front, back}));
    EXPECT_EQ(UIHitTest::Raycast(world, {10, 10}), back);
    EXPECT_EQ(UIHitTest::Raycast(world, {180, 10}), nullptr);
}

TEST_F(UIHitTestTest, RaycastTargetOffLetsThePointThrough) {
    Graphic* back = AddGraphic("back", canvas->GetTransform(), {0, 0, 100, 100}, kRed);
    Graphic* front = AddGraphic("front", canvas->GetTransform(), {0, 0, 100, 100}, kRed);
    front->SetRaycastTarget(false);
    EXPECT_EQ(UIHitTest::Raycast(world, {10, 10}), back);
    front->SetRaycastTarget(true);
    front->SetEnabled(false);
    EXPECT_EQ(UIHitTest::Raycast(world, {10, 10}), back);
}

// Draws nothing, yet catches the point before what lies behind it.
TEST_F(UIHitTestTest, GraphicThatDrawsNothingStillBlocks) {
    AddGraphic("button", canvas->GetTransform(), {0, 0, 100, 100}, kRed);
    auto* blocker =
        AddGraphic<enginetest::HitOnlyGraphic>("blocker", canvas->GetTransform(), {0, 0, 200, 100}, kRed);
    Frame();
    EXPECT_TRUE(blocker->GetMesh().empty());
    EXPECT_EQ(UIHitTest::Raycast(world, {10, 10}), blocker);
}

TEST_F(UIHitTestTest, CanvasOrderDecidesTheTopmost) {
    Graphic* low = AddGraphic("low", canvas->GetTransform(), {0, 0, 100, 100}, kRed);
    Canvas* under = AddCanvas("under");
    under->SetSortingOrder(-1);
    AddGraphic("later but under", under->GetTransform(), {0, 0, 100, 100}, kRed);
    EXPECT_EQ(UIHitTest::Raycast(world, {10, 10}), low);
}

class LeftHalfOnly : public Graphic {
public:
    bool IsRaycastLocationValid(engine::Vector2 point, const engine::Camera*) override { return point.x < 50; }
};

TEST_F(UIHitTestTest, HitFilterNarrowsTheRect) {
    auto* half = AddGraphic<LeftHalfOnly>("half", canvas->GetTransform(), {0, 0, 100, 100}, kRed);
    EXPECT_EQ(UIHitTest::Raycast(world, {40, 10}), half);
    EXPECT_EQ(UIHitTest::Raycast(world, {60, 10}), nullptr);
}

TEST_F(UIHitTestTest, CameraCanvasesAreHitThroughTheirCameraBelowOverlays) {
    engine::Camera* camera = AddCamera("cam", enginetest::kBlack);
    Canvas* inView = AddCanvas("in view");
    inView->SetPlaneDistance(5);
    inView->SetWorldCamera(camera);
    inView->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    Graphic* world3d = AddGraphic("in view", inView->GetTransform(), {0, 0, 100, 100}, kRed);
    Graphic* overlay = AddGraphic("overlay", canvas->GetTransform(), {50, 0, 100, 100}, kRed);
    EXPECT_EQ(UIHitTest::RaycastAll(world, {60, 10}), (std::vector<Graphic*>{overlay, world3d}));
    EXPECT_EQ(UIHitTest::Raycast(world, {10, 10}), world3d);
    camera->GetTransform().SetPosition({50, 0, -10});  // the canvas follows its camera
    EXPECT_EQ(UIHitTest::Raycast(world, {10, 10}), world3d);
}

}  // namespace
