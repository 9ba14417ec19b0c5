#include "platform/engine/core/Device.h"

#include "platform/engine/core/DeviceProfile.h"

namespace engine {

std::string Device::uniqueIdentifier() { return DeviceProfile::Current()->Get("deviceUniqueIdentifier", ""); }

std::string Device::model() { return DeviceProfile::Current()->Get("deviceModel", ""); }

}  // namespace engine
