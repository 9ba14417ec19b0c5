/*
 * At creation, adjust converts the fixed horizontal angle into a vertical one for the rig's lens
 * and for the camera, whichever of them is found. Each conversion uses that target's own aspect
 * ratio, so the two results can differ.
 */
#include "src/components/view/HorizontalFOVLock.h"

#include <cmath>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/VirtualCamera.h"
#include "src/components/view/ViewTargets.h"

namespace components {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

float VerticalFOV(float horizontal, float aspect) {
    // Half the angle gives the half width at distance 1, and dividing by the aspect gives the half
    // height: 90 degrees at 16:9 is 1 / 1.78 = 0.5625, or about 58.7 degrees vertically.
    const float t = std::tan(horizontal * kDegToRad * 0.5f);
    const float a = std::atan(t / aspect);
    return (a + a) * kRadToDeg;
}
}  // namespace

void HorizontalFOVLock::adjust() {
    const ViewTargets targets = FindViewTargets(*this);
    if (targets.rig) targets.rig->Lens().fieldOfView = VerticalFOV(fixedHorizontalFOV, targets.rig->GetLensAspect());
    if (targets.camera) targets.camera->SetFieldOfView(VerticalFOV(fixedHorizontalFOV, targets.camera->GetAspect()));
}

void HorizontalFOVLock::Register() {
    engine::ComponentRegistry::Register<HorizontalFOVLock>("HorizontalFOVLock")
        .Field("fixedHorizontalFOV", &HorizontalFOVLock::fixedHorizontalFOV);
    engine::ComponentRegistry::Register<ShowCameraHorizontalFOV>("ShowCameraHorizontalFOV");
}

}  // namespace components
