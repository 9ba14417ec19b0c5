#include "platform/engine/EngineComponents.h"

#include "platform/engine/LifecycleLogger.h"
#include "platform/engine/MainThreadDispatcherDrainer.h"
#include "platform/engine/RenderComponents.h"

namespace engine {

void EngineComponents::Register() {
    LifecycleLogger::Register();
    MainThreadDispatcherDrainer::Register();
    RegisterRenderComponents();
}

}  // namespace engine
