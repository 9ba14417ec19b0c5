/*
 * On start, registers a logger for each enabled entry whose scene object still exists, under the
 * object's current name and with the entry's screen and file switches.
 */
#include "src/AppFramework/FastFileLog/DragAndLog.h"

#include "src/AppFramework/FastFileLog/LoggerRegistry.h"

namespace FastFileLog {

void DragAndLog::Start() {
    if (!LoggerRegistry::Exists()) return;
    for (const ObjectLogConfig& config : loggerConfigs) {
        const engine::SceneObject* object = config.sceneObject.Get();
        if (!object || !config.enabled) continue;
        LoggerRegistry::Register(object, object->GetName(), config.printToScreen, config.printToFile);
    }
}

}  // namespace FastFileLog
