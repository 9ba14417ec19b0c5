/*
 * Renders whole frames with UI graphics and reads pixels back to see which graphic ended up on
 * top. The fixture gives each test a camera that clears to green and an overlay canvas, so green
 * shows where neither a graphic nor a sprite was drawn. Other tests watch the mesh: a change marks
 * the graphic, and the next Frame() rebuilds it, so the order of change, frame and check matters.
 */
#include "platform/engine/render/Graphic.h"

#include <gtest/gtest.h>

#include "engine/ui/UIFixture.h"

using engine::Canvas;
using engine::Graphic;
using enginetest::kBlue;
using enginetest::kGreen;
using enginetest::kRed;
using enginetest::kWhite;
using enginetest::Rgba;

namespace {

constexpr Rgba kRedPixel{255, 0, 0, 255};
constexpr Rgba kGreenPixel{0, 255, 0, 255};
constexpr Rgba kBluePixel{0, 0, 255, 255};
constexpr Rgba kWhitePixel{255, 255, 255, 255};

class GraphicTest : public enginetest::UIFixture {
protected:
    // The world is usable here because base classes are constructed first. Tests that expect
    // kGreenPixel depend on this camera's background.
    GraphicTest() {
        AddCamera("cam", kGreen);
        canvas = AddCanvas("ui");
    }
    // Points to a component held by its scene object, so the fixture does not delete it.
    Canvas* canvas;
};

TEST_F(GraphicTest, OverlayGraphicsDrawTheirRectOverTheCameras) {
    AddSprite("sprite", {0, 0, 0}, {2, 2}, kBlue);
    AddGraphic("panel", canvas->GetTransform(), {10, 10, 50, 20}, kRed);
    AddGraphic("over sprite", canvas->GetTransform(), {95, 45, 10, 10}, kWhite);
    Frame();
    EXPECT_EQ(Pixel(10, 10), kRedPixel);
    // The rect {10, 10, 50, 20} covers x 10 to 59 and y 10 to 29. This is its last pixel, and the
    // next three probes lie just outside it on the right, left and top.
    EXPECT_EQ(Pixel(59, 29), kRedPixel);
    EXPECT_EQ(Pixel(60, 10), kGreenPixel);
    EXPECT_EQ(Pixel(9, 10), kGreenPixel);
    EXPECT_EQ(Pixel(10, 30), kGreenPixel);
    // The white graphic covers x 95 to 104 and hides the sprite's middle; at 92 the sprite still
    // shows beside it.
    EXPECT_EQ(Pixel(100, 50), kWhitePixel);
    EXPECT_EQ(Pixel(92, 50), kBluePixel);
}

TEST_F(GraphicTest, LaterSiblingsAndChildrenDrawOnTop) {
    Graphic* back = AddGraphic("back", canvas->GetTransform(), {0, 0, 100, 100}, kRed);
    AddGraphic("child", back->GetTransform(), {0, 0, 20, 20}, kWhite);
    AddGraphic("front", canvas->GetTransform(), {10, 0, 100, 5}, kBlue);
    Frame();
    EXPECT_EQ(Pixel(5, 10), kWhitePixel);
    // Drawing order is back, its child, then front. All three overlap at (15, 2), and front wins
    // even over the child because it follows back's whole subtree.
    EXPECT_EQ(Pixel(15, 2), kBluePixel);
    EXPECT_EQ(Pixel(50, 50), kRedPixel);
}

TEST_F(GraphicTest, CanvasSortingOrderDecidesBetweenCanvases) {
    Canvas* top = AddCanvas("top");
    top->SetSortingOrder(5);
    AddGraphic("top graphic", top->GetTransform(), {0, 0, 50, 50}, kBlue);
    AddGraphic("low graphic", canvas->GetTransform(), {0, 0, 50, 50}, kRed);  // created later, sorted lower

    // A nested canvas overriding the sorting leaves its parent's place.
    Canvas* popup = AddCanvas("popup", &canvas->GetTransform());
    popup->SetOverrideSorting(true);
    popup->SetSortingOrder(10);
    auto& popupRect = *popup->GetSceneObject().GetComponent<engine::RectTransform>();
    // Stretching the nested canvas over its parent makes both start at the same corner, so the
    // popup graphic's x range, 40 to 59, is in screen pixels like the others.
    popupRect.SetAnchorMin({0, 0});
    popupRect.SetAnchorMax({1, 1});
    popupRect.SetSizeDelta({0, 0});
    AddGraphic("popup graphic", popup->GetTransform(), {40, 0, 20, 20}, kWhite);
    Frame();
    // Order 5 beats 0 although the low graphic was created later. At x = 45 all three graphics
    // overlap and the popup's order 10 wins.
    EXPECT_EQ(Pixel(10, 10), kBluePixel);
    EXPECT_EQ(Pixel(45, 10), kWhitePixel);

    popup->SetOverrideSorting(false);  // back with its parent, under the top canvas
    Frame();
    // The top graphic reaches x = 49, so it hides the popup at 45. At 55 the popup has nothing
    // above it and stays visible.
    EXPECT_EQ(Pixel(45, 10), kBluePixel);
    EXPECT_EQ(Pixel(55, 10), kWhitePixel);
}

TEST_F(GraphicTest, MeshIsRebuiltOnlyWhenMarked) {
    Graphic* panel = AddGraphic("panel", canvas->GetTransform(), {0, 0, 10, 10}, kRed);
    Frame();
    // Serves as a baseline, so the checks below do not depend on how many builds the first frame
    // takes.
    const int built = panel->GetRebuildCount();
    EXPECT_EQ(panel->GetMesh().size(), 4u);
    Frame();
    EXPECT_EQ(panel->GetRebuildCount(), built);

    panel->SetColor(kBlue);
    // Setting the colour only marks the vertices; the count rises when the next frame rebuilds the
    // mesh.
    EXPECT_TRUE(panel->IsVerticesDirty());
    Frame();
    EXPECT_EQ(panel->GetRebuildCount(), built + 1);
    EXPECT_EQ(Pixel(5, 5), kBluePixel);

    panel->GetRectTransform().SetSizeDelta({30, 10});  // a new size marks the vertices too
    Frame();
    EXPECT_EQ(panel->GetRebuildCount(), built + 2);
    EXPECT_EQ(Pixel(25, 5), kBluePixel);
}

TEST_F(GraphicTest, GraphicThatNeverMarksItsVerticesDrawsNothing) {
    auto* hitOnly = AddGraphic<enginetest::HitOnlyGraphic>("blocker", canvas->GetTransform(), {0, 0, 50, 50}, kRed);
    Frame();
    // Either of these changes would get an ordinary graphic rebuilt in the next frame; here the
    // count has to stay at 0.
    hitOnly->GetRectTransform().SetSizeDelta({60, 60});
    hitOnly->SetColor(kBlue);
    Frame();
    EXPECT_TRUE(hitOnly->GetMesh().empty());
    EXPECT_EQ(hitOnly->GetRebuildCount(), 0);
    EXPECT_EQ(Pixel(10, 10), kGreenPixel);
}

// Empties the mesh in OnFillVBO, so the vertex count tells which fill ran: 0 for the legacy one, 4
// for the default one, which ignores this override.
class EmptyLegacyFill : public Graphic {
public:
    explicit EmptyLegacyFill(bool legacy) { useLegacyMeshGeneration_ = legacy; }

protected:
    void OnFillVBO(std::vector<engine::UIVertex>& vbo) override { vbo.clear(); }
};

TEST_F(GraphicTest, LegacyFlagPicksTheFillOperation) {
    // A ready-made instance is handed over because the flag goes through the constructor. The
    // object takes ownership, and the cast back is valid since the type was created right here.
    auto* legacy = static_cast<EmptyLegacyFill*>(
        world.CreateObject("legacy", &canvas->GetTransform())->AddComponent(std::make_unique<EmptyLegacyFill>(true)));
    auto* modern = static_cast<EmptyLegacyFill*>(
        world.CreateObject("modern", &canvas->GetTransform())->AddComponent(std::make_unique<EmptyLegacyFill>(false)));
    Frame();
    EXPECT_TRUE(legacy->GetMesh().empty());
    EXPECT_EQ(modern->GetMesh().size(), 4u);
    // An empty mesh could also mean that nothing was built; a count of 1 shows that the legacy
    // fill did run.
    EXPECT_EQ(legacy->GetRebuildCount(), 1);
}

TEST_F(GraphicTest, DisabledOrInactiveGraphicsAreNotDrawn) {
    Graphic* off = AddGraphic("off", canvas->GetTransform(), {0, 0, 10, 10}, kRed);
    Graphic* hidden = AddGraphic("hidden", canvas->GetTransform(), {20, 0, 10, 10}, kRed);
    off->SetEnabled(false);
    hidden->GetSceneObject().SetActive(false);
    AddGraphic("lonely", world.CreateObject("no canvas")->GetTransform(), {40, 0, 10, 10}, kRed);
    Frame();
    EXPECT_EQ(Pixel(5, 5), kGreenPixel);
    EXPECT_EQ(Pixel(25, 5), kGreenPixel);
    EXPECT_EQ(Pixel(45, 5), kGreenPixel);  // no canvas above it
    // Now the graphic is enabled and its canvas is not, which alone must keep it off the screen.
    canvas->SetEnabled(false);
    off->SetEnabled(true);
    Frame();
    EXPECT_EQ(Pixel(5, 5), kGreenPixel);
}

TEST_F(GraphicTest, CameraCanvasIsDrawnByItsCameraUnderTheOverlay) {
    // Relies on the fixture's green camera being first in the list.
    engine::Camera* camera = engine::Camera::allCameras().front();
    Canvas* inView = AddCanvas("in view");
    inView->SetPlaneDistance(5);
    inView->SetWorldCamera(camera);
    inView->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    // The camera canvas's units are screen pixels too: it fills the camera's view.
    AddGraphic("camera panel", inView->GetTransform(), {0, 0, 100, 100}, kBlue);
    AddGraphic("overlay panel", canvas->GetTransform(), {50, 0, 100, 100}, kRed);
    Frame();
    EXPECT_EQ(Pixel(10, 10), kBluePixel);
    // Blue covers x 0 to 99 and red x 50 to 149, so 49 is the last column where blue is not hidden
    // by the overlay.
    EXPECT_EQ(Pixel(49, 99), kBluePixel);
    EXPECT_EQ(Pixel(60, 10), kRedPixel);
    EXPECT_EQ(Pixel(160, 10), kGreenPixel);

    camera->SetEnabled(false);  // nothing draws the camera canvas now
    Frame();
    // Black replaces the green background as well as the blue panel, since a disabled camera does
    // not clear to its colour either.
    EXPECT_EQ(Pixel(10, 10), (Rgba{0, 0, 0, 255}));
}

TEST_F(GraphicTest, FindsItsNearestCanvas) {
    Graphic* panel = AddGraphic("panel", canvas->GetTransform(), {0, 0, 10, 10}, kRed);
    EXPECT_EQ(panel->GetCanvas(), canvas);
    Canvas* nested = AddCanvas("nested", &canvas->GetTransform());
    Graphic* inner = AddGraphic("inner", nested->GetTransform(), {0, 0, 10, 10}, kRed);
    EXPECT_EQ(inner->GetCanvas(), nested);
    // The search upwards passes over a disabled canvas and goes on to the next enabled one.
    nested->SetEnabled(false);
    EXPECT_EQ(inner->GetCanvas(), canvas);
}

}  // namespace
