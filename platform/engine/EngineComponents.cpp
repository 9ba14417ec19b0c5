#include "platform/engine/EngineComponents.h"

#include "platform/engine/LifecycleLogger.h"
#include "platform/engine/MainThreadDispatcherDrainer.h"

namespace engine {

void EngineComponents::Register() {
    LifecycleLogger::Register();
    MainThreadDispatcherDrainer::Register();
}

}  // namespace engine
