/*
 * Gives Lua the device's unique identifier and model name as properties that can be read but not
 * assigned.
 */
#include "platform/engine/core/Device.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterDevice(State& state) {
    using engine::Device;
    lua::Library(state, "Device")
        .StaticProperty("uniqueIdentifier", &Device::uniqueIdentifier)
        .StaticProperty("model", &Device::model);
}

}  // namespace lua::bindings
