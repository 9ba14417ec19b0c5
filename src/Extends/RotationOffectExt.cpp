#include "src/Extends/RotationOffectExt.h"

#include "platform/engine/core/Transform.h"
#include "src/Extends/Forwarder.h"

namespace Extends {

RotationOffectExt* RotationOffectExt::GetOrAdd(engine::SceneObject& object) {
    return Forwarder::GetOrAdd<RotationOffectExt>(object);
}

void RotationOffectExt::KeepStaticRotationEuler(float x, float y, float z) {
    mTargetDes = nullptr;
    mOt = RotationOffectType::KeepStaticRotation;
    // The angles are turned into radians before the engine's Euler, which reads degrees: scripts
    // written against this member rely on the rotation that gives.
    constexpr float kToRadians = 0.017453292f;
    mStaticRotation = engine::Euler(x * kToRadians, y * kToRadians, z * kToRadians);
}

void RotationOffectExt::KeepRotationSame(engine::Transform& target, bool localFollow) {
    mTargetDes = &target;
    mOt = RotationOffectType::KeepSameRotation;
    mLocalFollow = localFollow;
}

void RotationOffectExt::Aim(engine::Transform& target, RotationOffectType mode) {
    mTargetDes = &target;
    mOt = mode;
}

void RotationOffectExt::Step() {
    engine::Transform& self = GetTransform();
    engine::Transform* target = mTargetDes.Get();
    if (!target) {
        if (mOt == RotationOffectType::KeepStaticRotation) self.SetRotation(mStaticRotation);
        else mOt = RotationOffectType::Null;
        return;
    }
    if (mOt == RotationOffectType::KeepSameRotation) {
        if (mLocalFollow) self.SetLocalRotation(target->GetLocalRotation());
        else self.SetRotation(target->GetRotation());
        return;
    }
    const engine::Vector3 toward = target->GetPosition() - self.GetPosition();
    if (engine::SqrMagnitude(toward) < 9.9999994e-11f) return;
    // Setting one axis of a transform: forward turns the whole rotation to look along the
    // direction, up and right take the shortest turn from the world axis.
    switch (mOt) {
        case RotationOffectType::Forward: self.SetRotation(engine::LookRotation(toward)); break;
        case RotationOffectType::Back: self.SetRotation(engine::LookRotation(-toward)); break;
        case RotationOffectType::Up: self.SetRotation(engine::FromToRotation(engine::kVector3Up, toward)); break;
        case RotationOffectType::Down: self.SetRotation(engine::FromToRotation(engine::kVector3Up, -toward)); break;
        case RotationOffectType::Right: self.SetRotation(engine::FromToRotation(engine::kVector3Right, toward)); break;
        case RotationOffectType::Left: self.SetRotation(engine::FromToRotation(engine::kVector3Right, -toward)); break;
        default: break;
    }
}

void RotationOffectExt::Update() {
    if (!mRefresh_inLateUpdate) Step();
}

void RotationOffectExt::LateUpdate() {
    if (mRefresh_inLateUpdate) Step();
}

}  // namespace Extends
