/*
 * Chooses one virtual camera per world and copies its lens and placement to the real camera on a
 * driver's object. OnEnable and OnDisable maintain a per-world list whose order settles ties,
 * VirtualCamera::LiveIn picks from that list and Drive applies the pick. In the other direction,
 * GetLensAspect asks CameraRigDriver::LiveIn for a real camera to report on.
 */
#include "platform/engine/render/VirtualCamera.h"

#include <algorithm>
#include <utility>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CameraRig.h"

namespace engine {

namespace {

// A world's enabled virtual cameras in the order they were enabled, so that the last one enabled
// wins among equal priorities.
struct EnabledVirtualCameras {
    explicit EnabledVirtualCameras(World&) {}
    std::vector<Ref<VirtualCamera>> cameras;
};

}  // namespace

LensSettings VirtualCamera::GetLens() const {
    LensSettings lens = lens_;
    lens.aspect = GetLensAspect();
    return lens;
}

float VirtualCamera::GetLensAspect() const {
    if (IsAttached()) {
        // DrivenCamera needs no null check here, since LiveIn returns only a driver that has a
        // camera.
        if (CameraRigDriver* driver = CameraRigDriver::LiveIn(GetWorld())) return driver->DrivenCamera()->GetAspect();
    }
    // The casts come before the division: 1920 x 1080 gives about 1.78, where integers would give
    // 1.
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

void VirtualCamera::OnEnable() { GetWorld().Extension<EnabledVirtualCameras>().cameras.emplace_back(this); }

void VirtualCamera::OnDisable() {
    // Sweeps out references that have died along with this camera's own entry.
    std::erase_if(GetWorld().Extension<EnabledVirtualCameras>().cameras,
                  [this](const Ref<VirtualCamera>& ref) { return !ref || ref.Get() == this; });
}

VirtualCamera* VirtualCamera::LiveIn(World& world) {
    auto* enabled = world.FindExtension<EnabledVirtualCameras>();
    if (!enabled) return nullptr;
    VirtualCamera* live = nullptr;
    for (const Ref<VirtualCamera>& ref : enabled->cameras) {
        if (!ref || !ref->IsActiveAndEnabled()) continue;
        // The >= lets a later entry replace an equal one: priorities 10, 20, 20 in enabling order
        // make the third camera live.
        if (!live || ref->priority_ >= live->priority_) live = ref.Get();
    }
    return live;
}

Camera* CameraRigDriver::DrivenCamera() const {
    Camera* camera = GetComponent<Camera>();
    return camera && !camera->IsDestroyed() ? camera : nullptr;
}

bool CameraRigDriver::Drive() {
    Camera* camera = DrivenCamera();
    VirtualCamera* live = camera ? VirtualCamera::LiveIn(GetWorld()) : nullptr;
    // Leaves before the first write, so without a live virtual camera the real one keeps its last
    // lens and placement.
    if (!live) return false;
    const LensSettings& lens = std::as_const(*live).Lens();
    camera->SetFieldOfView(lens.fieldOfView);
    camera->SetOrthographicSize(lens.orthographicSize);
    camera->SetNearClipPlane(lens.nearClipPlane);
    camera->SetFarClipPlane(lens.farClipPlane);
    Transform& placement = camera->GetTransform();
    placement.SetPosition(live->GetTransform().GetPosition());
    placement.SetRotation(live->GetTransform().GetRotation());
    // Raised last, so listeners find the new lens and placement already on the camera.
    CameraRig::RaiseCameraUpdated(camera);
    return true;
}

CameraRigDriver* CameraRigDriver::LiveIn(const World& world) {
    for (CameraRigDriver* driver : world.FindObjectsOfType<CameraRigDriver>()) {
        if (!driver->IsActiveAndEnabled()) continue;
        // Both the driver and its camera must be active and enabled, so a driver beside a disabled
        // camera does not hide a usable one after it.
        if (Camera* camera = driver->DrivenCamera(); camera && camera->IsActiveAndEnabled()) return driver;
    }
    return nullptr;
}

void RegisterCameraRigComponents() {
    StoredRecord<LensSettings>::Register("LensSettings")
        .Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("orthographicSize", &LensSettings::orthographicSize)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera")
        .Property("priority", &VirtualCamera::GetPriority, &VirtualCamera::SetPriority)
        .Property("lens", [](const VirtualCamera& camera) { return camera.Lens(); }, &VirtualCamera::SetLens);
    ComponentRegistry::Register<CameraRigDriver>("CameraRigDriver");
}

}  // namespace engine
