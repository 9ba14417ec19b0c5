#include "platform/engine/core/MainThreadDispatcherDrainer.h"

#include <exception>
#include <string>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/FailureReport.h"
#include "platform/engine/core/MainThreadDispatcher.h"

namespace engine {

void MainThreadDispatcherDrainer::Register() {
    ComponentRegistry::Register<MainThreadDispatcherDrainer>("MainThreadDispatcherDrainer");
}

std::size_t MainThreadDispatcherDrainer::Drain() {
    try {
        return MainThreadDispatcher::Drain();
    } catch (const std::exception& error) {
        LogFailure("a main-thread action", error);
    }
    return 0;
}

}  // namespace engine
