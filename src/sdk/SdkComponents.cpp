#include "src/sdk/SdkComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "src/sdk/DeviceInfo.h"
#include "src/sdk/PackageInfo.h"

namespace MySdk {

void RegisterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PackageInfo>("PackageInfo");
    ComponentRegistry::Register<DeviceInfo>("DeviceInfo");
}

}  // namespace MySdk
