// The camera fitters of a scene object: HorizontalFOVLock's vertical angle and ScreenAdjust's
// orthographic size, written to the rig's lens and to the camera on the same object, and the
// virtual camera's lens as scripts see it.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/VirtualCamera.h"
#include "platform/engine/scene/SceneBuilder.h"
#include "src/components/view/HorizontalFOVLock.h"
#include "src/components/view/ScreenAdjust.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using engine::Camera;
using engine::Screen;
using engine::VirtualCamera;

class ViewFitters : public extendstest::ForwarderFixture {
protected:
    // The scene JSON names its components by type string, so the types are registered before a
    // test builds a view. This constructor runs again for each test, so registration has to
    // tolerate being repeated.
    ViewFitters() { engine::EngineComponents::Register(); }
    // The resolution and the device profile are static and outlive the fixture. Without this
    // reset, a size set in one test would change the aspect that a later test computes with.
    ~ViewFitters() override {
        Screen::Reset();
        engine::DeviceProfile::ResetCurrent();
    }

    // An object "view" built from a scene with these components, the camera and the rig's
    // virtual camera reachable from Lua as `cam` and `rig` (nil when absent).
    engine::SceneObject& View(const std::string& components) {
        engine::SceneBuilder builder(host.World(), "View.json");
        // The text is spliced straight into the JSON array, so callers join several components
        // with commas and leave none at the end.
        builder.StageScene(engine::SceneBuilder::Parse(
            R"({"objects": [{"name": "view", "components": [)" + components + "]}]}", "View.json"));
        engine::SceneObject& view = *builder.Activate().front();
        SetGlobal("view", &view);
        // Each call rebinds the globals, so a test that builds several views reads the latest one
        // through `cam` and `rig`.
        host.RunLua("cam = view:GetComponent('Camera') rig = view:GetComponent('VirtualCamera')");
        return view;
    }
    float Number(const std::string& expression) { return host.Eval<float>(expression); }
};

constexpr const char* kCamera = R"({"type": "Camera"})";
constexpr const char* kRig = R"({"type": "VirtualCamera"})";

// std::to_string writes six decimals, so 60 becomes 60.000000, which is still a valid JSON number.
std::string Lock(float degrees) {
    return R"({"type": "HorizontalFOVLock", "fields": {"fixedHorizontalFOV": )" + std::to_string(degrees) + "}}";
}

TEST_F(ViewFitters, LockGivesTheVerticalAngleForTheAspect) {
    struct Case {
        float horizontal;
        int width, height;
        float vertical;
    };
    // The vertical angle is 2 * atan(tan(horizontal / 2) / aspect). For 60 degrees on 1920 x 1080,
    // tan(30) = 0.57735 divided by 1.7778 is 0.32476, whose arctangent is 17.99 degrees, doubled
    // to 35.98. On a square screen both angles are equal.
    const Case cases[] = {
        {60, 1920, 1080, 35.9834f}, {60, 1080, 1920, 91.4928f}, {60, 1000, 1000, 60}, {90, 1080, 1920, 121.2845f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        View(std::string(kRig) + ", " + kCamera + ", " + Lock(c.horizontal));
        EXPECT_NEAR(Number("cam.fieldOfView"), c.vertical, 1e-4);
        EXPECT_NEAR(Number("rig.lens.fieldOfView"), c.vertical, 1e-4) << "the lens reports the camera's aspect";
    }
}

TEST_F(ViewFitters, FittersWriteWhatIsThere) {
    Screen::SetResolution(1080, 1920);
    struct Case {
        std::string fitter;
        const char* camera;  // what it writes on the camera and on the lens
        const char* lens;
        float value;
    };
    const Case cases[] = {{Lock(60), "cam.fieldOfView", "rig.lens.fieldOfView", 91.4928f},
                          {R"({"type": "ScreenAdjust"})", "cam.orthographicSize", "rig.lens.orthographicSize", 6.4f}};
    // Each fitter is tried with only a camera, then with only a rig, then with neither, so neither
    // target may be a precondition for writing the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitter);
        View(std::string(kCamera) + ", " + c.fitter);
        EXPECT_NEAR(Number(c.camera), c.value, 1e-4);
        View(std::string(kRig) + ", " + c.fitter);
        EXPECT_NEAR(Number(c.lens), c.value, 1e-4);
        View(c.fitter);
        EXPECT_TRUE(Errors().empty()) << "neither there is no error";
    }
}

TEST_F(ViewFitters, LockRunsOnceAtCreation) {
    Screen::SetResolution(1080, 1920);
    engine::SceneObject& view = View(std::string(kRig) + ", " + kCamera + ", " + Lock(60));
    // Both inputs change after creation. Were the lock to run again in the step, 90 degrees at
    // 16:9 would give about 58.7 instead of the 91.4928 computed from 60 degrees on the portrait
    // screen.
    Screen::SetResolution(1920, 1080);
    view.GetComponent<components::HorizontalFOVLock>()->fixedHorizontalFOV = 90;
    host.Step();
    EXPECT_NEAR(Number("cam.fieldOfView"), 91.4928f, 1e-4);
    EXPECT_NEAR(Number("rig.lens.fieldOfView"), 91.4928f, 1e-4);
}

// Starts each test from a view with a rig, a camera and the fitter with its default fields,
// created on a 1080 x 1920 screen. The base constructor has already registered the types when View
// runs here.
class ScreenFit : public ViewFitters {
protected:
    ScreenFit() {
        Screen::SetResolution(1080, 1920);
        View(std::string(kRig) + ", " + kCamera + R"(, {"type": "ScreenAdjust"})");
        host.RunLua("fit = view:GetComponent('ScreenAdjust')");
    }
    // Adjusts on this screen; the camera's and the lens's sizes must agree.
    float SizeOn(int width, int height) {
        Screen::SetResolution(width, height);
        // A new resolution does not reach the sizes by itself here, as no frame is stepped; the
        // explicit call makes the fitter recompute.
        host.RunLua("fit:adjust()");
        const float size = Number("cam.orthographicSize");
        EXPECT_EQ(Number("rig.lens.orthographicSize"), size);
        return size;
    }
};

TEST_F(ScreenFit, SizeKeepsTheDesignWidth) {
    // The exact comparison pins the float result of the width formula, which lands one float step
    // below 6.4f.
    EXPECT_EQ(Number("cam.orthographicSize"), 6.3999996f) << "at creation";
    struct Case {
        int width, height;
        float size;
    };
    // The size is half the height that shows devWidth across the screen: devWidth * height / width
    // / 2. With the default width of 7.2, 1536 x 2048 gives 7.2 * 2048 / 1536 / 2 = 4.8, and a
    // taller screen gives a larger size.
    const Case cases[] = {{1080, 1920, 6.3999996f}, {1536, 2048, 4.8f}, {1080, 2340, 7.8f}, {1920, 1080, 2.025f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SizeOn(c.width, c.height), c.size) << c.width << " x " << c.height;

    // A changed field counts from the next adjust: 10.8 * 1920 / 1080 / 2 = 9.6.
    host.RunLua("fit.devWidth = 10.8");
    EXPECT_FLOAT_EQ(SizeOn(1080, 1920), 9.6f);
}

TEST_F(ScreenFit, SizeKeepsTheDesignHeightWithoutAdjustWidth) {
    // With the flag off the size is half of devHeight, whatever the aspect: the default of 12.8
    // gives 6.4 on all three screens.
    host.RunLua("fit.adjustwidth = false");
    for (const auto& [width, height] : {std::pair{1080, 1920}, {1920, 1080}, {1536, 2048}}) {
        EXPECT_EQ(SizeOn(width, height), 6.4f) << width << " x " << height;
    }
}

TEST_F(ScreenFit, EmptyScreenWritesNothing) {
    // The resolution set by the constructor is dropped first, so that the zero size of the device
    // profile is the one in effect.
    Screen::Reset();
    engine::DeviceProfile profile;
    profile.Set("screenWidth", 0);
    profile.Set("screenHeight", 0);
    engine::DeviceProfile::SetCurrent(profile);
    // Both sizes are set to 1, a value the fitter would not compute from its defaults, so an
    // unchanged 1 shows that nothing was written. The lens has to be read, changed and assigned
    // back, because a read gives a copy.
    host.RunLua("cam.orthographicSize = 1 local l = rig.lens l.orthographicSize = 1 rig.lens = l fit:adjust()");
    EXPECT_EQ(Number("cam.orthographicSize"), 1);
    EXPECT_EQ(Number("rig.lens.orthographicSize"), 1);
}

TEST_F(ScreenFit, ScriptsReachTheFieldsAndFailOnANilObject) {
    // Half of the new height of 20 is 10, which shows that values set from Lua are the ones adjust
    // uses.
    host.RunLua("fit.devHeight = 20 fit.adjustwidth = false fit:adjust()");
    EXPECT_EQ(Number("cam.orthographicSize"), 10);
    EXPECT_EQ(Number("fit.devWidth"), 7.2f);
    // The Lua global `fit` still refers to the destroyed component. Reading or writing a field
    // through it must raise a Lua error that names the field, as for a nil object.
    host.World().DestroyImmediate(host.World().Find("view")->GetComponent<components::ScreenAdjust>());
    for (const std::string field : {"devHeight", "devWidth", "adjustwidth"}) {
        EXPECT_EQ(ErrorOf("return fit." + field), "attempt to index " + field + " on a nil value");
        EXPECT_EQ(ErrorOf("fit." + field + " = 1"), "attempt to index " + field + " on a nil value");
    }
}

TEST_F(ViewFitters, VirtualCameraLensIsAValueScriptsSetBack) {
    Screen::SetResolution(1000, 500);
    View(kRig);
    // The far plane is set on a temporary copy and is lost, while the changes to `l` take effect
    // when it is assigned back. The far plane therefore stays at 1000.
    host.RunLua("local l = rig.lens l.fieldOfView = 30 l.nearClipPlane = 2 rig.lens.farClipPlane = 9 rig.lens = l");
    auto* rig = host.World().Find("view")->GetComponent<VirtualCamera>();
    EXPECT_EQ(rig->Lens().fieldOfView, 30);
    EXPECT_EQ(rig->Lens().nearClipPlane, 2);
    EXPECT_EQ(rig->Lens().farClipPlane, 1000) << "a lens read is a copy";
    EXPECT_EQ(Number("rig.lens.aspect"), 2) << "no driver: the screen's";
    host.RunLua("rig.priority = 3");
    EXPECT_EQ(rig->GetPriority(), 3);
    EXPECT_EQ(Number("LensSettings.New().orthographicSize"), 5);
}

}  // namespace
