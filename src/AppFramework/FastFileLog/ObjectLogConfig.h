#pragma once
// One entry of DragAndLog's list: a scene object to give a logger, and its settings.
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/StoredRecord.h"

namespace FastFileLog {

struct ObjectLogConfig {
    engine::Ref<engine::SceneObject> sceneObject;
    bool enabled = true;
    bool printToScreen = false;
    bool printToFile = false;
};

}  // namespace FastFileLog

template <>
inline constexpr bool engine::kStoredRecord<FastFileLog::ObjectLogConfig> = true;
