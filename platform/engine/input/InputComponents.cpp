#include "platform/engine/input/InputComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/input/ColliderPointerTester.h"

namespace engine {

void RegisterInputComponents() {
    ComponentRegistry::Register<ColliderPointerTester>("ColliderPointerTester")
        .Field("eventMask", &ColliderPointerTester::eventMask);
}

}  // namespace engine
