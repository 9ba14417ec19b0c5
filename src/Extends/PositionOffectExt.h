#pragma once
// Keeps a scene object's world position in a fixed relation to a target, re-applied on every
// step: at an offset below the target, at the target's screen point seen through another camera,
// or chasing it at a speed and reporting arrival and loss to Lua.
//
// It steps on every frame update, or with mRefresh_inLateUpdate after all frame updates, or then
// with useCameraRig on the camera rig's camera-updated notification instead.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/render/CameraRig.h"
#include "platform/engine/core/Math.h"
#include "platform/lua/Function.h"

namespace engine {
class Camera;
}

namespace Extends {

enum class PositionOffectType { Null = 0, KeepOffset = 1, Follow = 2, ScreenKeepOffset = 3 };

class PositionOffectExt : public engine::Behaviour {
public:
    // Plain form.
    static PositionOffectExt* GetOrAdd(engine::SceneObject& object);

    // Places the object at once at the target's position minus the offset.
    void KeepPositionOffest(engine::Transform& target, float x, float y, float z);
    // toWorld shows this object, toScreen the target: the target's position plus the offset,
    // through toScreen's screen and back into the world through toWorld. Placed at once.
    void KeepScreenPositionOffest(engine::Transform& target, engine::Camera* toWorld, engine::Camera* toScreen,
                                  float x, float y, float z);
    // Chases from the next step on; arrive runs on every step within the stop distance, lost once
    // when the target goes.
    void KeepPositionFollow(engine::Transform& target, float speed, float stopDistance, lua::Function arrive,
                            lua::Function lost);
    // Mode Null; everything else stays.
    void StopPositionAction();

    // One step of the current mode, as the engine's moments run it.
    void Step();

    bool mRefresh_inLateUpdate = false;
    engine::Ref<engine::Transform> mTargetDes;
    engine::Vector3 mOffest;
    PositionOffectType mOt = PositionOffectType::Null;
    bool useCameraRig = false;
    float mSpeed = 0;
    float mStopDistance = 0;
    lua::Function mArriveFunc;
    lua::Function mLostFunc;
    engine::Ref<engine::Camera> mToWorldCamera;
    engine::Ref<engine::Camera> mToScreenCamera;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Reports name the callback as the script set it.
    std::string HookName(std::string_view hook) const override;

private:
    engine::CameraRig::Id rigListener_ = 0;
};

}  // namespace Extends
