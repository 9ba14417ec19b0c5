#include "src/Extends/PositionOffectExt.h"

#include <utility>

#include "platform/engine/render/Camera.h"
#include "platform/engine/core/World.h"
#include "src/Extends/Forwarder.h"

namespace Extends {

PositionOffectExt* PositionOffectExt::GetOrAdd(engine::SceneObject& object) {
    return Forwarder::GetOrAdd<PositionOffectExt>(object);
}

void PositionOffectExt::KeepPositionOffest(engine::Transform& target, float x, float y, float z) {
    mTargetDes = &target;
    mOffest = {x, y, z};
    mOt = PositionOffectType::KeepOffset;
    Step();
}

void PositionOffectExt::KeepScreenPositionOffest(engine::Transform& target, engine::Camera* toWorld,
                                                 engine::Camera* toScreen, float x, float y, float z) {
    mTargetDes = &target;
    mToWorldCamera = toWorld;
    mToScreenCamera = toScreen;
    mOffest = {x, y, z};
    mOt = PositionOffectType::ScreenKeepOffset;
    Step();
}

void PositionOffectExt::KeepPositionFollow(engine::Transform& target, float speed, float stopDistance,
                                           lua::Function arrive, lua::Function lost) {
    mTargetDes = &target;
    mSpeed = speed;
    mStopDistance = stopDistance;
    mArriveFunc = std::move(arrive);
    mLostFunc = std::move(lost);
    mOt = PositionOffectType::Follow;
}

void PositionOffectExt::StopPositionAction() { mOt = PositionOffectType::Null; }

void PositionOffectExt::Step() {
    engine::Transform* target = mTargetDes.Get();
    if (!target) {
        const PositionOffectType was = mOt;
        mOt = PositionOffectType::Null;
        if (was == PositionOffectType::Follow) Forwarder::Call(mLostFunc);
        return;
    }
    engine::Transform& self = GetTransform();
    switch (mOt) {
        case PositionOffectType::ScreenKeepOffset: {
            engine::Camera* toScreen = mToScreenCamera.Get();
            engine::Camera* toWorld = mToWorldCamera.Get();
            if (!toScreen || !toWorld) {
                mOt = PositionOffectType::Null;
                return;
            }
            self.SetPosition(toWorld->ScreenToWorldPoint(toScreen->WorldToScreenPoint(target->GetPosition() + mOffest)));
            return;
        }
        case PositionOffectType::KeepOffset:
            // Subtracted here, added in screen mode.
            self.SetPosition(target->GetPosition() - mOffest);
            return;
        case PositionOffectType::Follow: {
            const engine::Vector3 goal = target->GetPosition();
            const engine::Vector3 here = self.GetPosition();
            const engine::Vector3 toGoal = goal - here;
            const float distance = engine::Magnitude(toGoal);
            if (distance > mStopDistance) {
                const engine::Vector3 direction = distance > 0.00001f ? toGoal / distance : engine::kVector3Zero;
                const engine::Vector3 next = here + direction * (GetWorld().GetClock().deltaTime() * mSpeed);
                if (engine::Dot(toGoal, goal - next) > 0) {
                    self.SetPosition(next);
                    return;
                }
                self.SetPosition(goal);
            }
            Forwarder::Call(mArriveFunc);
            return;
        }
        case PositionOffectType::Null:
            return;
    }
}

void PositionOffectExt::OnEnable() {
    rigListener_ = engine::CameraRig::AddCameraUpdated([this](engine::Camera*) {
        if (mRefresh_inLateUpdate && useCameraRig) CallHook("OnCameraUpdated", [this] { Step(); });
    });
}

void PositionOffectExt::OnDisable() {
    engine::CameraRig::RemoveCameraUpdated(rigListener_);
    rigListener_ = 0;
}

void PositionOffectExt::Update() {
    if (!mRefresh_inLateUpdate) Step();
}

void PositionOffectExt::LateUpdate() {
    if (mRefresh_inLateUpdate && !useCameraRig) Step();
}

void PositionOffectExt::OnDestroy() {
    mArriveFunc = {};
    mLostFunc = {};
}

std::string PositionOffectExt::HookName(std::string_view) const {
    // Every hook that steps the follower may call the arrival or loss function.
    return "KeepPositionFollow callback";
}

}  // namespace Extends
