#pragma once
// Keeps a perspective view's horizontal field of view at a fixed angle on screens of any shape,
// by writing the vertical angle that gives it at the current aspect ratio to the rig's lens and
// then to the camera on the same object. Once, at creation: later screen or field changes are not
// followed. Scenes carry it; scripts do not reach it.
#include "platform/engine/core/Behaviour.h"

namespace engine {
class Camera;
}

namespace components {

class HorizontalFOVLock : public engine::Behaviour {
public:
    float fixedHorizontalFOV = 60;  // degrees

    // Single precision with the single-precision degree factors, as the game was tuned with.
    void adjust();

    void Awake() override { adjust(); }

    // With ShowCameraHorizontalFOV, which stores nothing.
    static void Register();
};

// A companion for an editing view, with no behaviour at run time; its fields stay unset.
class ShowCameraHorizontalFOV : public engine::Behaviour {
private:
    [[maybe_unused]] engine::Camera* camera_ = nullptr;
    [[maybe_unused]] float horizontalFOV_ = 0;
    [[maybe_unused]] float verticalFOV_ = 0;
};

}  // namespace components
