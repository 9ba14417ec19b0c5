#pragma once
// The camera rig's virtual cameras: each holds a lens and a placement (its transform) that a
// rig driver hands to a real camera. Of the enabled virtual cameras on active objects of a world,
// the live one has the highest priority; among equals, the one enabled last. A driver on a
// camera's object copies the live one's lens and placement to that camera in every frame's
// LateUpdate and then raises CameraRig's camera-updated notification. Without a driver a virtual
// camera only holds its lens.
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/StoredRecord.h"

namespace engine {

class Camera;
class World;

// What a virtual camera hands to the camera it drives. Angles in degrees.
struct LensSettings {
    float fieldOfView = 60;  // vertical, for perspective views
    float orthographicSize = 5;  // half the visible height, for orthographic views
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Width over height as the lens reports it (VirtualCamera::GetLens fills it); not stored and
    // never handed to a camera, which keeps its own.
    float aspect = 0;
};

class VirtualCamera final : public Behaviour {
public:
    int GetPriority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // The lens with `aspect` filled by GetLensAspect; the aspect SetLens is given is not read.
    LensSettings GetLens() const;
    void SetLens(const LensSettings& lens) { lens_ = lens; }
    // The stored fields of the lens, for native writers: the aspect it holds is not read.
    LensSettings& Lens() { return lens_; }
    const LensSettings& Lens() const { return lens_; }

    // The aspect of the camera a live driver of this world drives, else the screen's width over
    // height (not a number on a 0 x 0 screen).
    float GetLensAspect() const;

    // The live virtual camera of the world, or null.
    static VirtualCamera* LiveIn(World& world);

    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    LensSettings lens_;
};

// Drives the camera on its own object from the live virtual camera, once per frame.
class CameraRigDriver final : public Behaviour {
public:
    // The camera on the own object, or null when it has none or it is destroyed.
    Camera* DrivenCamera() const;
    // One drive, as LateUpdate runs it: false when there is no camera or no live virtual camera,
    // and then nothing is written or raised.
    bool Drive();

    void LateUpdate() override { Drive(); }

    // The first enabled driver of the world on an active object whose camera is enabled, or null.
    static CameraRigDriver* LiveIn(const World& world);
};

// Stores the lens under the record name "LensSettings" and registers VirtualCamera and
// CameraRigDriver with the component registry; RegisterRenderComponents calls it.
void RegisterCameraRigComponents();

}  // namespace engine

template <>
inline constexpr bool engine::kStoredRecord<engine::LensSettings> = true;
