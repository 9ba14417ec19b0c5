#include "platform/engine/EngineComponents.h"

#include "platform/engine/core/LifecycleLogger.h"
#include "platform/engine/core/MainThreadDispatcherDrainer.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/text/TextComponents.h"
#include "platform/engine/ui/UIComponents.h"

namespace engine {

void EngineComponents::Register() {
    LifecycleLogger::Register();
    MainThreadDispatcherDrainer::Register();
    RegisterRenderComponents();
    RegisterTextComponents();
    RegisterUIComponents();
}

}  // namespace engine
