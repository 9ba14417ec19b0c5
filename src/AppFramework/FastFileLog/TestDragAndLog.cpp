#include "src/AppFramework/FastFileLog/TestDragAndLog.h"

#include "platform/engine/core/World.h"
#include "src/AppFramework/FastFileLog/LoggerRegistry.h"

namespace FastFileLog {

void TestDragAndLog::Update() {
    counter_ += GetWorld().GetClock().deltaTime();
    if (counter_ <= 1.0f) return;
    counter_ = 0;
    LoggerRegistry::Log(&GetSceneObject(), line);
}

}  // namespace FastFileLog
