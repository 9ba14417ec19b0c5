/*
 * Checks how a camera maps world positions to pixels and back, which boxes and layers it sees, and
 * which cameras a world lists. The tests run on a 200 x 100 screen with two standard cameras: an
 * orthographic one at z = -10 that shows 10 units to each side and 5 up and down, and a
 * perspective one at the origin. Expected values follow from those numbers by hand. Point
 * conversions and box culling run from tables of named cases; the other tests change one camera
 * setting at a time and read the results back.
 */
#include "platform/engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderFixture.h"
#include "platform/engine/render/RenderTexture.h"

using engine::Bounds;
using engine::Camera;
using engine::Vector3;

namespace {

// Compares each component on its own, so a failure shows which axis is off. The failure is
// reported at these lines, not at the caller's.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public enginetest::RenderFixture {
protected:
    // Perspective, 90 degrees vertical, at the origin looking along +z; aspect 2 on 200x100.
    Camera* AddPerspective() {
        auto* camera = world.CreateObject("eye")->AddComponent<Camera>();
        // The tangent of half of 90 degrees is 1, so at depth d the view reaches d up and down
        // and, at aspect 2, 2d to each side.
        camera->SetFieldOfView(90);
        return camera;
    }
};

// Screen x and y are pixels from the bottom left; screen z is the distance in front of the camera
// in world units.
struct PointCase {
    const char* name;
    bool orthographic;
    Vector3 world;
    Vector3 screen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PointCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class CameraPoints : public CameraTest, public testing::WithParamInterface<PointCase> {};

// Takes each point through all six conversions, so each direction is checked against its inverse
// as well as against the table.
TEST_P(CameraPoints, ConvertBetweenWorldAndScreen) {
    const PointCase& c = GetParam();
    Camera* camera = c.orthographic ? AddCamera("cam", enginetest::kBlack) : AddPerspective();
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    const Vector3 viewport = camera->WorldToViewportPoint(c.world);
    // Viewport units run from 0 to 1 across the target, hence the division by its size. The depth
    // passes through unscaled.
    ExpectNear(viewport, {c.screen.x / 200, c.screen.y / 100, c.screen.z});
    ExpectNear(camera->ViewportToWorldPoint(viewport), c.world);
    ExpectNear(camera->ViewportToScreenPoint(viewport), c.screen);
    ExpectNear(camera->ScreenToViewportPoint(c.screen), viewport);
}

// Points off the screen are not clamped: x = 15 gives 100 + 15 * 10 = 250. In
// PerspectiveFartherShrinks, depth 20 shows 40 units to the side and 20 up, so (10, 5) lands at
// 100 + 100 * 10 / 40 = 125 and 50 + 50 * 5 / 20 = 62.5. The lambda makes test names, which may
// hold only letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraPoints,
    testing::Values(PointCase{"OrthoCentre", true, {0, 0, 0}, {100, 50, 10}},
                    PointCase{"OrthoTopRight", true, {10, 5, 0}, {200, 100, 10}},
                    PointCase{"OrthoBottomLeftFarther", true, {-10, -5, 20}, {0, 0, 30}},
                    PointCase{"OrthoOffScreen", true, {15, -7.5f, 0}, {250, -25, 10}},
                    PointCase{"PerspectiveCentre", false, {0, 0, 10}, {100, 50, 10}},
                    PointCase{"PerspectiveTopEdge", false, {0, 10, 10}, {100, 100, 10}},
                    PointCase{"PerspectiveRightEdge", false, {20, 0, 10}, {200, 50, 10}},
                    PointCase{"PerspectiveFartherShrinks", false, {10, 5, 20}, {125, 62.5f, 20}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CameraTest, FollowsItsTransform) {
    Camera* camera = AddPerspective();
    camera->GetTransform().SetPosition({5, 0, 0});
    camera->GetTransform().SetEulerAngles({0, 90, 0});  // looks along +x
    // Ten units ahead along the turned view, so it lands in the centre at depth 10.
    ExpectNear(camera->WorldToScreenPoint({15, 0, 0}), {100, 50, 10});
    // Its right is world -z.
    ExpectNear(camera->WorldToScreenPoint({15, 0, -20}), {200, 50, 10});
    EXPECT_LT(camera->WorldToScreenPoint({-5, 0, 0}).z, 0);  // behind
}

TEST_F(CameraTest, ViewportRectPlacesThePicture) {
    Camera* camera = AddCamera("cam", enginetest::kBlack);
    // The right half of the target is 100 x 100 pixels, which also changes the aspect to 1. Screen
    // points still count from the target's corner, so the view's centre is at x = 150, and its
    // right edge is now 5 world units away.
    camera->SetRect({0.5f, 0, 0.5f, 1});
    const engine::Rect pixels = camera->GetPixelRect();
    EXPECT_EQ(pixels.x, 100);
    EXPECT_EQ(pixels.width, 100);
    EXPECT_EQ(camera->GetPixelWidth(), 100);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.0f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {150, 50, 10});
    ExpectNear(camera->WorldToScreenPoint({5, 5, 0}), {200, 100, 10});

    // The left edge is cut at 0 and the right at 1; vertically, what remains of 0.5 to 2.5 is the
    // upper half, 50 pixels.
    camera->SetRect({-0.5f, 0.5f, 2, 2});  // clamped to the target
    EXPECT_EQ(camera->GetPixelRect().x, 0);
    EXPECT_EQ(camera->GetPixelRect().y, 50);
    EXPECT_EQ(camera->GetPixelRect().width, 200);
    EXPECT_EQ(camera->GetPixelRect().height, 50);
}

TEST_F(CameraTest, AspectFollowsThePixelsUntilSet) {
    Camera* camera = AddCamera("cam", enginetest::kBlack);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    camera->SetAspect(0.5f);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 0.5f);
    // The set aspect narrows the view to 5 * 0.5 = 2.5 units each side, but the picture still
    // fills all 200 pixels.
    ExpectNear(camera->WorldToScreenPoint({2.5f, 0, 0}), {200, 50, 10});
    // Without the reset, the new resolution would leave the aspect at 0.5.
    camera->ResetAspect();
    engine::Screen::SetResolution(100, 100);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.0f);
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
    Camera* camera = AddCamera("cam", enginetest::kBlack);
    // 64 x 32 has the screen's aspect of 2, so the same world corner (10, 5) lands on the
    // texture's corner.
    camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(64, 32));
    EXPECT_EQ(camera->GetPixelWidth(), 64);
    EXPECT_EQ(camera->GetPixelHeight(), 32);
    ExpectNear(camera->WorldToScreenPoint({10, 5, 0}), {64, 32, 10});
    camera->SetTargetTexture(nullptr);
    EXPECT_EQ(camera->GetPixelWidth(), 200);
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    Camera* ortho = AddCamera("ortho", enginetest::kBlack);
    // The z of 55 has no effect on the ray. It starts at -10 + 0.3 = -9.7, the camera's position
    // plus the near distance.
    const engine::Ray flat = ortho->ScreenPointToRay({200, 100, 55});
    ExpectNear(flat.origin, {10, 5, -9.7f});
    ExpectNear(flat.direction, {0, 0, 1});

    Camera* eye = AddPerspective();
    const engine::Ray ray = eye->ScreenPointToRay({200, 100, 0});
    // At the near distance of 0.3 the view reaches 0.6 to the side and 0.3 up, which is where the
    // top right pixel corner lies.
    ExpectNear(ray.origin, {0.6f, 0.3f, 0.3f});
    ExpectNear(ray.direction, engine::Normalized(Vector3{2, 1, 1}));
    const engine::Ray centre = eye->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, {0, 0, 1});
}

// The bounds are a centre and half sizes, so {10.5, ...} with 1 spans x from 9.5 to 11.5.
struct CullCase {
    const char* name;
    bool orthographic;
    Bounds bounds;
    bool seen;
};

void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }

class CameraCulling : public CameraTest, public testing::WithParamInterface<CullCase> {};

TEST_P(CameraCulling, SeesBoxesThatReachIntoTheView) {
    const CullCase& c = GetParam();
    Camera* camera = c.orthographic ? AddCamera("cam", enginetest::kBlack) : AddPerspective();
    EXPECT_EQ(camera->Sees(c.bounds), c.seen);
}

// Most cases sit close to an edge: 11.5 - 1 = 10.5 is past the right side at 10, a depth of 0.2 is
// before the near plane at 0.3, and a depth of 1001 is past the far plane. The two perspective
// boxes at x = 19 differ only in depth: the view reaches 20 to the side at depth 10 but 10 at
// depth 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraCulling,
    testing::Values(CullCase{"OrthoInside", true, {{0, 0, 0}, {1, 1, 0}}, true},
                    CullCase{"OrthoOverlapsTheEdge", true, {{10.5f, 0, 0}, {1, 1, 0}}, true},
                    CullCase{"OrthoPastTheRight", true, {{11.5f, 0, 0}, {1, 1, 0}}, false},
                    CullCase{"OrthoAbove", true, {{0, 6.1f, 0}, {1, 1, 0}}, false},
                    CullCase{"OrthoBehind", true, {{0, 0, -11}, {1, 1, 0.5f}}, false},
                    CullCase{"OrthoNearerThanNearPlane", true, {{0, 0, -9.8f}, {1, 1, 0}}, false},
                    CullCase{"OrthoBeyondFar", true, {{0, 0, 991}, {1, 1, 0}}, false},
                    CullCase{"OrthoHugeAroundTheCamera", true, {{0, 0, 0}, {100, 100, 100}}, true},
                    CullCase{"PerspectiveAhead", false, {{0, 0, 10}, {1, 1, 1}}, true},
                    CullCase{"PerspectiveWideAtDistance", false, {{19, 0, 10}, {0.5f, 0.5f, 0}}, true},
                    CullCase{"PerspectiveOutsideTheCone", false, {{19, 0, 5}, {0.5f, 0.5f, 0}}, false},
                    CullCase{"PerspectiveBehind", false, {{0, 0, -5}, {1, 1, 1}}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(CameraTest, CullingMaskPicksLayers) {
    Camera* camera = AddCamera("cam", enginetest::kBlack);
    EXPECT_TRUE(camera->DrawsLayer(0));
    EXPECT_TRUE(camera->DrawsLayer(31));
    camera->SetCullingMask(1 << 5);
    EXPECT_TRUE(camera->DrawsLayer(5));
    EXPECT_FALSE(camera->DrawsLayer(0));
    // Layers run from 0 to 31. Numbers outside that range must be answered with false rather than
    // used as a shift, which C++ leaves undefined for 32 or -1 on a 32-bit int.
    EXPECT_FALSE(camera->DrawsLayer(32));
    EXPECT_FALSE(camera->DrawsLayer(-1));
}

TEST_F(CameraTest, MainAndAllCamerasListEnabledOnes) {
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
    Camera* first = AddCamera("first", enginetest::kBlack);
    Camera* tagged = AddCamera("tagged", enginetest::kBlack);
    tagged->GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first, tagged}));

    // The untagged camera is still enabled, yet it does not stand in as the main one.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first}));
    tagged->SetEnabled(true);
    // An inactive object takes its camera off the list, just as disabling the component does.
    first->GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{tagged}));

    // The remaining camera's object is still inactive, so the count falls to 0.
    world.DestroyImmediate(&tagged->GetSceneObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(CameraTest, CamerasOfAnotherWorldAreNotListed) {
    AddCamera("here", enginetest::kBlack);
    {
        // The inner scope ends this world before the last check, which then needs MakeCurrent
        // because the static list reads the current world.
        engine::World other;
        other.CreateObject("there")->AddComponent<Camera>();
        EXPECT_EQ(Camera::allCamerasCount(), 1);  // the new world is current
        EXPECT_EQ(Camera::AllIn(world).size(), 1u);
    }
    world.MakeCurrent();
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, RenderNeedsAnObject) {
    // Built directly instead of through AddComponent, so it belongs to no object and Render has to
    // refuse.
    Camera loose;
    EXPECT_THROW(loose.Render(), std::logic_error);
}

}  // namespace
