/*
 * Checks how a canvas sizes and places its rectangle over the screen, in front of a camera and in
 * the world, which camera serves it, and how nesting and sorting settings resolve. The fixture
 * builds canvases in its world, and a child stretched over a canvas makes the canvas area visible
 * through its world corners. Property changes are read back at once, whereas a new screen
 * resolution is checked after Frame() has run.
 */
#include "platform/engine/render/Canvas.h"

#include <gtest/gtest.h>

#include "engine/render/RenderFixture.h"
#include "platform/engine/render/RectTransform.h"

using engine::Canvas;
using engine::RectTransform;
using engine::RenderMode;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CanvasTest : public enginetest::RenderFixture {
protected:
    // A null parent puts the canvas at the top of the hierarchy, where it is a root canvas;
    // another canvas's transform nests it.
    Canvas* AddCanvas(const std::string& name, engine::Transform* parent = nullptr) {
        return world.CreateObject(name, parent)->AddComponent<Canvas>();
    }
    // A child filling its parent's rect.
    RectTransform* AddFill(Canvas& canvas) {
        auto& rect = RectTransform::GetOrAdd(*world.CreateObject("fill", &canvas.GetTransform()));
        // With the anchors at opposite corners the size is the parent's size plus the size delta,
        // so a zero delta makes the child exactly as large as the canvas.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return &rect;
    }
};

TEST_F(CanvasTest, BringsARectTransform) {
    Canvas* canvas = AddCanvas("ui");
    EXPECT_NE(canvas->GetSceneObject().GetComponent<RectTransform>(), nullptr);
}

TEST_F(CanvasTest, OverlayRootCoversTheScreenInPixels) {
    Canvas* canvas = AddCanvas("ui");
    RectTransform* fill = AddFill(*canvas);
    auto corners = fill->GetWorldCorners();
    ExpectNear(corners[0], {0, 0, 0});
    ExpectNear(corners[2], {200, 100, 0});

    // A factor of 2 halves the canvas's own size, 200 / 2 = 100 by 100 / 2 = 50, while its scale
    // doubles it back, so the world corner stays at pixel (200, 100).
    canvas->SetScaleFactor(2);
    auto& rect = *canvas->GetSceneObject().GetComponent<RectTransform>();
    EXPECT_EQ(rect.GetSizeDelta().x, 100);
    EXPECT_EQ(rect.GetSizeDelta().y, 50);
    ExpectNear(fill->GetWorldCorners()[2], {200, 100, 0});
    EXPECT_EQ(fill->GetRect().width, 100);
    // Zero must be refused because the canvas size is the screen size divided by this factor.
    EXPECT_THROW(canvas->SetScaleFactor(0), std::invalid_argument);

    // The next frame follows a new screen size.
    canvas->SetScaleFactor(1);
    engine::Screen::SetResolution(300, 150);
    Frame();
    ExpectNear(fill->GetWorldCorners()[2], {300, 150, 0});
}

TEST_F(CanvasTest, CameraModeFillsTheCamerasViewAtThePlaneDistance) {
    engine::Camera* camera = AddCamera("cam", enginetest::kBlack);
    Canvas* canvas = AddCanvas("ui");
    RectTransform* fill = AddFill(*canvas);
    canvas->SetPlaneDistance(5);
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    EXPECT_FALSE(canvas->DrawsOverScreen());
    EXPECT_EQ(canvas->GetEventCamera(), camera);
    // The plane 5 units in front of the camera lies at z = -5. The view there is 20 x 10 units, so
    // the 200 x 100 screen has 10 pixels per unit.
    ExpectNear(fill->GetWorldCorners()[0], {-10, -5, -5});
    ExpectNear(fill->GetWorldCorners()[2], {10, 5, -5});

    canvas->SetWorldCamera(nullptr);  // without a camera it is drawn over the screen
    EXPECT_TRUE(canvas->DrawsOverScreen());
    EXPECT_EQ(canvas->GetEventCamera(), nullptr);
}

TEST_F(CanvasTest, WorldSpaceKeepsItsPlacementAndUsesTheMainCamera) {
    engine::Camera* camera = AddCamera("cam", enginetest::kBlack);
    camera->GetSceneObject().SetTag("MainCamera");
    Canvas* canvas = AddCanvas("ui");
    canvas->SetRenderMode(RenderMode::WorldSpace);
    auto& rect = *canvas->GetSceneObject().GetComponent<RectTransform>();
    // Size and position are set after the switch to world space. Frame() must then leave them
    // alone, although it fits an overlay canvas to the screen.
    rect.SetSizeDelta({4, 2});
    canvas->GetTransform().SetPosition({1, 2, 3});
    Frame();
    ExpectNear(canvas->GetTransform().GetPosition(), {1, 2, 3});
    EXPECT_EQ(rect.GetSizeDelta().x, 4);
    // No world camera was assigned, so the camera found here is the one tagged MainCamera.
    EXPECT_EQ(canvas->GetEventCamera(), camera);
}

TEST_F(CanvasTest, NestedCanvasesKnowTheirRoot) {
    Canvas* root = AddCanvas("root");
    Canvas* nested = AddCanvas("nested", &root->GetTransform());
    Canvas* deeper = AddCanvas("deeper", &nested->GetTransform());
    EXPECT_TRUE(root->IsRootCanvas());
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(deeper->GetRootCanvas(), root);
    // Looking up the root passes over a disabled canvas, so nested becomes the root for itself and
    // for deeper. AllIn leaves the disabled one out.
    root->SetEnabled(false);
    EXPECT_TRUE(nested->IsRootCanvas());
    EXPECT_EQ(deeper->GetRootCanvas(), nested);
    EXPECT_EQ(Canvas::AllIn(world), (std::vector<Canvas*>{nested, deeper}));
}

TEST_F(CanvasTest, SortingProperties) {
    Canvas* canvas = AddCanvas("ui");
    EXPECT_FALSE(canvas->GetOverrideSorting());
    EXPECT_EQ(canvas->GetSortingOrder(), 0);
    EXPECT_EQ(canvas->GetSortingLayerName(), "Default");
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(-7);
    const int popup = engine::SortingLayer::Define("Popup");
    canvas->SetSortingLayerName("Popup");
    EXPECT_TRUE(canvas->GetOverrideSorting());
    EXPECT_EQ(canvas->GetSortingOrder(), -7);
    EXPECT_EQ(canvas->GetSortingLayerID(), popup);
    canvas->SetSortingLayerID(999);
    EXPECT_EQ(canvas->GetSortingLayerName(), "Default");
}

}  // namespace
