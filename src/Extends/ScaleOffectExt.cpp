#include "src/Extends/ScaleOffectExt.h"

#include "platform/engine/core/Transform.h"
#include "src/Extends/Forwarder.h"

namespace Extends {

ScaleOffectExt* ScaleOffectExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<ScaleOffectExt>(object); }

void ScaleOffectExt::KeepScaleOffest(engine::Transform& target, float x, float y, float z) {
    mTargetDes = &target;
    mOffest = {x, y, z};
    mOt = ScaleOffectType::KeppScaleOffset;
    Step();
}

void ScaleOffectExt::Step() {
    engine::Transform* target = mTargetDes.Get();
    if (!target) {
        mOt = ScaleOffectType::Null;
        return;
    }
    if (mOt == ScaleOffectType::KeppScaleOffset) GetTransform().SetLocalScale(target->GetLocalScale() - mOffest);
}

void ScaleOffectExt::Update() {
    if (!mRefresh_inLateUpdate) Step();
}

void ScaleOffectExt::LateUpdate() {
    if (mRefresh_inLateUpdate) Step();
}

}  // namespace Extends
