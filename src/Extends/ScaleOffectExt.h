#pragma once
// Keeps a scene object's local scale at a target's local scale minus an offset, re-applied on
// every frame update (or after all frame updates with mRefresh_inLateUpdate, a scene setting).
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"

namespace Extends {

enum class ScaleOffectType { Null = 0, KeppScaleOffset = 1 };

class ScaleOffectExt : public engine::Behaviour {
public:
    // Plain form.
    static ScaleOffectExt* GetOrAdd(engine::SceneObject& object);

    // Applies at once.
    void KeepScaleOffest(engine::Transform& target, float x, float y, float z);
    void StopScaleAction() { mOt = ScaleOffectType::Null; }

    void Step();

    bool mRefresh_inLateUpdate = false;
    engine::Ref<engine::Transform> mTargetDes;
    ScaleOffectType mOt = ScaleOffectType::Null;
    engine::Vector3 mOffest;

    void Update() override;
    void LateUpdate() override;
};

}  // namespace Extends
