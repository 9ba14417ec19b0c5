#pragma once
// What the view fitters write to on their own object: the camera rig's virtual camera (its lens)
// and the engine camera, each only when present under the engine's object test, so a destroyed
// one counts as absent.
namespace engine {
class Camera;
class Component;
class VirtualCamera;
}  // namespace engine

namespace components {

struct ViewTargets {
    engine::VirtualCamera* rig = nullptr;
    engine::Camera* camera = nullptr;
};

ViewTargets FindViewTargets(const engine::Component& on);

}  // namespace components
