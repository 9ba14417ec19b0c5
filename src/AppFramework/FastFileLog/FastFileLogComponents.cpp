/*
 * Gives the scene loader the names under which the file logger's types and their fields are
 * stored. The ObjectLogConfig record is registered before DragAndLog, whose loggerConfigs list is
 * made of such records; TestDragAndLog is registered without fields.
 */
#include "src/AppFramework/FastFileLog/FastFileLogComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "src/AppFramework/FastFileLog/DragAndLog.h"
#include "src/AppFramework/FastFileLog/TestDragAndLog.h"

namespace FastFileLog {

void RegisterComponents() {
    engine::StoredRecord<ObjectLogConfig>::Register("ObjectLogConfig")
        .Field("sceneObject", &ObjectLogConfig::sceneObject)
        .Field("enabled", &ObjectLogConfig::enabled)
        .Field("printToScreen", &ObjectLogConfig::printToScreen)
        .Field("printToFile", &ObjectLogConfig::printToFile);
    engine::ComponentRegistry::Register<DragAndLog>("DragAndLog").Field("loggerConfigs", &DragAndLog::loggerConfigs);
    engine::ComponentRegistry::Register<TestDragAndLog>("TestDragAndLog");
}

}  // namespace FastFileLog
