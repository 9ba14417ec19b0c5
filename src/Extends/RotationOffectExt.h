#pragma once
// Keeps a scene object's rotation in a relation to a target, re-applied on every step: a fixed
// world rotation, the target's own rotation, or one axis turned toward or away from the target.
// It steps on every frame update, or with mRefresh_inLateUpdate after all frame updates.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"

namespace Extends {

enum class RotationOffectType {
    Null = 0,
    KeepStaticRotation = 1,
    KeepSameRotation = 2,
    Forward = 3,
    Up = 4,
    Right = 5,
    Back = 6,
    Down = 7,
    Left = 8,
};

class RotationOffectExt : public engine::Behaviour {
public:
    // Plain form.
    static RotationOffectExt* GetOrAdd(engine::SceneObject& object);

    // Holds, without a target, the world rotation the engine's Euler gives for these angles
    // multiplied by 0.017453292 (degrees to radians).
    void KeepStaticRotationEuler(float x, float y, float z);
    // Copies the target's local rotation, or its world rotation when localFollow is false.
    void KeepRotationSame(engine::Transform& target, bool localFollow);
    // Points one axis toward the target (forward, up, right) or away from it (back, down, left).
    void KeepRotationOffest_Forward(engine::Transform& target) { Aim(target, RotationOffectType::Forward); }
    void KeepRotationOffest_Up(engine::Transform& target) { Aim(target, RotationOffectType::Up); }
    void KeepRotationOffest_Right(engine::Transform& target) { Aim(target, RotationOffectType::Right); }
    void KeepRotationOffest_Back(engine::Transform& target) { Aim(target, RotationOffectType::Back); }
    void KeepRotationOffest_Down(engine::Transform& target) { Aim(target, RotationOffectType::Down); }
    void KeepRotationOffest_Left(engine::Transform& target) { Aim(target, RotationOffectType::Left); }
    void StopRotationAction() { mOt = RotationOffectType::Null; }

    void Step();

    bool mRefresh_inLateUpdate = false;
    engine::Ref<engine::Transform> mTargetDes;
    RotationOffectType mOt = RotationOffectType::Null;
    bool mLocalFollow = true;
    engine::Quaternion mStaticRotation;

    void Update() override;
    void LateUpdate() override;

private:
    void Aim(engine::Transform& target, RotationOffectType mode);
};

}  // namespace Extends
