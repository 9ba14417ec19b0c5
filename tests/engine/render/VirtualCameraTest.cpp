// The camera rig's virtual cameras: which one is live, the aspect their lens reports, and the
// driver that hands the live one's lens and placement to its camera each frame.
#include "platform/engine/render/VirtualCamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/Screen.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CameraRig.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Camera;
using engine::CameraRig;
using engine::CameraRigDriver;
using engine::VirtualCamera;

// Fixes the screen at 200 by 100, so an aspect taken from it is 2, and logs each camera the rig
// reports as updated. GoogleTest builds a new fixture for each test, so each starts with an empty
// world and an empty log.
class VirtualCameras : public testing::Test {
protected:
    VirtualCameras() {
        engine::Screen::SetResolution(200, 100);
        listener = CameraRig::AddCameraUpdated([this](Camera* camera) { updated.push_back(camera); });
    }
    // The listener captures this, so it has to be gone before the fixture is. A destructor's body
    // runs before its members are destroyed, which leaves the id and the log still valid here.
    ~VirtualCameras() override {
        CameraRig::RemoveCameraUpdated(listener);
        engine::Screen::Reset();
    }

    // The order of calls matters: a camera made later is enabled later, and that settles ties
    // between equal priorities.
    VirtualCamera* Virtual(const char* name, int priority) {
        auto* camera = world.CreateObject(name)->AddComponent<VirtualCamera>();
        camera->SetPriority(priority);
        return camera;
    }
    // A camera with a driver, its aspect fixed at 0.5.
    Camera* Driven() {
        engine::SceneObject* eye = world.CreateObject("eye");
        auto* camera = eye->AddComponent<Camera>();
        // 0.5 is far from the screen's 2, so a reported aspect shows at once which of the two it
        // came from.
        camera->SetAspect(0.5f);
        eye->AddComponent<CameraRigDriver>();
        return camera;
    }

    engine::World world;
    CameraRig::Id listener;
    // Borrowed pointers to cameras the world owns, in the order they were reported.
    std::vector<Camera*> updated;
};

TEST_F(VirtualCameras, HighestPriorityIsLiveAndTheLastEnabledWinsTies) {
    EXPECT_EQ(VirtualCamera::LiveIn(world), nullptr);
    VirtualCamera* low = Virtual("low", 5);
    VirtualCamera* high = Virtual("high", 20);
    VirtualCamera* tie = Virtual("tie", 20);
    EXPECT_EQ(VirtualCamera::LiveIn(world), tie);
    // Turning the component off and on changes no priority, both stay at 20, but makes this camera
    // the last one enabled, so it takes the tie back.
    high->SetEnabled(false);
    high->SetEnabled(true);
    EXPECT_EQ(VirtualCamera::LiveIn(world), high);
    // Two ways of dropping out: one camera loses its active object, the other its own enabled
    // flag. With both 20s out, the 5 is live.
    high->GetSceneObject().SetActive(false);
    tie->SetEnabled(false);
    EXPECT_EQ(VirtualCamera::LiveIn(world), low);
    world.DestroyImmediate(low);
    EXPECT_EQ(VirtualCamera::LiveIn(world), nullptr);
}

TEST_F(VirtualCameras, LensReportsTheDrivenCamerasAspectElseTheScreens) {
    VirtualCamera* rig = Virtual("rig", 10);
    EXPECT_FLOAT_EQ(rig->GetLens().aspect, 2.0f);
    Camera* camera = Driven();
    EXPECT_FLOAT_EQ(rig->GetLensAspect(), 0.5f);
    // The driver itself stays enabled here; the next case is the reverse, with the camera on and
    // the driver off. Both must fall back to 200 / 100 = 2.
    camera->SetEnabled(false);
    EXPECT_FLOAT_EQ(rig->GetLensAspect(), 2.0f) << "a driver without a live camera drives nothing";
    camera->SetEnabled(true);
    camera->GetSceneObject().GetComponent<CameraRigDriver>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(rig->GetLensAspect(), 2.0f);
}

TEST_F(VirtualCameras, DriverCopiesLensAndPlacementThenNotifies) {
    Camera* camera = Driven();
    world.Step(0.1f);
    EXPECT_TRUE(updated.empty()) << "no live virtual camera: nothing to hand over";

    VirtualCamera* rig = Virtual("rig", 10);
    rig->GetTransform().SetPosition({1, 2, -3});
    rig->GetTransform().SetEulerAngles({0, 90, 0});
    engine::LensSettings lens;
    // The values all differ from one another and are set by hand, so a field copied into the wrong
    // place would show up below.
    lens.fieldOfView = 40;
    lens.orthographicSize = 3;
    lens.nearClipPlane = 0.5f;
    lens.farClipPlane = 50;
    lens.aspect = 9;  // not handed over
    rig->SetLens(lens);
    world.Step(0.1f);
    // Exactly one entry after two steps: the first step had no live camera and reported nothing,
    // the second reported the driven camera once.
    ASSERT_EQ(updated, std::vector<Camera*>{camera});
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 40);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 3);
    EXPECT_FLOAT_EQ(camera->GetNearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->GetFarClipPlane(), 50);
    // Still the camera's own 0.5 and not the lens's 9: aspect is read from the camera into the
    // lens, never written the other way.
    EXPECT_FLOAT_EQ(camera->GetAspect(), 0.5f);
    const engine::Vector3 at = camera->GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, 2);
    EXPECT_FLOAT_EQ(at.z, -3);
    // A turn of 90 degrees about y swings forward from +z to +x. The tolerance allows for rounding
    // in the rotation.
    EXPECT_NEAR(camera->GetTransform().GetForward().x, 1, 1e-5f);
}

TEST_F(VirtualCameras, ScenesStorePriorityAndLens) {
    // The scene file names the component by its type text, so the type has to be registered before
    // the load.
    engine::RegisterRenderComponents();
    testsupport::TempFolder folder;
    folder.Write("scenes/Rig.json", R"({"objects": [{"name": "rig", "components": [{"type": "VirtualCamera", "fields": {
        "priority": 30, "lens": {"fieldOfView": 35, "farClipPlane": 80}}}]}]})");
    engine::SceneManager scenes{world};
    scenes.SetScenesFolder(folder.path() / "scenes");
    scenes.LoadScene("Rig");
    engine::SceneObject* rig = world.Find("rig");
    ASSERT_NE(rig, nullptr);
    // Runs the same checks on the loaded object and on a clone of it, so the stored fields must
    // survive copying too.
    for (engine::SceneObject* object : {rig, engine::Instantiate(*rig)}) {
        const auto* camera = object->GetComponent<VirtualCamera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->GetPriority(), 30);
        EXPECT_FLOAT_EQ(camera->Lens().fieldOfView, 35);
        EXPECT_FLOAT_EQ(camera->Lens().farClipPlane, 80);
        EXPECT_FLOAT_EQ(camera->Lens().orthographicSize, 5) << "left out: the default";
    }
}

}  // namespace
