/*
 * Binds the DeviceInfo class to Lua as a table of static functions. Most entries hand the C++
 * function over directly, so the binding layer converts arguments and results by its signature.
 * Three go through a small lambda: the two that fill a script's dictionary, and the one that wraps
 * a Java handle.
 */
#include <memory>

#include "platform/lua/Class.h"
#include "platform/lua/services/JavaValues.h"
#include "src/bind/SdkBind.h"
#include "src/sdk/DeviceInfo.h"
#include "src/sdk/DictionaryArgument.h"

namespace bind {

// Adds the class to the given state, so it has to run for a state before a script there uses
// DeviceInfo.
void RegisterDeviceInfo(lua::State& state) {
    using MySdk::DeviceInfo;
    using Dictionary = std::shared_ptr<lua::ObjectDictionary>;
    lua::Class<DeviceInfo, engine::Behaviour>(state, "DeviceInfo")
        .Static("insertParameters",
                [](const Dictionary& dic) {
                    // A nil dictionary throws here, before insertParameters is entered, and the
                    // text names the function for the script author. Otherwise the callee gets a
                    // reference to the script's own dictionary, not a copy.
                    DeviceInfo::insertParameters(MySdk::DictionaryArgument("DeviceInfo.insertParameters", dic));
                })
        .Static("insertParametersWhite",
                [](const Dictionary& dic) {
                    DeviceInfo::insertParametersWhite(
                        MySdk::DictionaryArgument("DeviceInfo.insertParametersWhite", dic));
                })
        // The script owns the handle; the layer releases it when the script drops it.
        .Static("GetMainActivity", [] { return lua::ShareJavaObject(DeviceInfo::GetMainActivity()); })
        .Static("GetCountryCode", &DeviceInfo::GetCountryCode)
        .Static("tz", &DeviceInfo::tz)
        .Static("sim_state", &DeviceInfo::sim_state)
        .Static("tz_city", &DeviceInfo::tz_city)
        .Static("os", &DeviceInfo::os)
        .Static("os_ver", &DeviceInfo::os_ver)
        .Static("sdk_int", &DeviceInfo::sdk_int)
        .Static("fac", &DeviceInfo::fac)
        .Static("model", &DeviceInfo::model)
        .Static("lang", &DeviceInfo::lang)
        .Static("network", &DeviceInfo::network)
        .Static("network_plugin", &DeviceInfo::network_plugin)
        .Static("resolution", &DeviceInfo::resolution)
        .Static("product", &DeviceInfo::product)
        .Static("settings", &DeviceInfo::settings)
        .Static("device_product", &DeviceInfo::device_product)
        .Static("device_type", &DeviceInfo::device_type)
        .Static("bp_ro_product_cpu_abi", &DeviceInfo::bp_ro_product_cpu_abi)
        .Static("mcc", &DeviceInfo::mcc)
        .Static("user_agent", &DeviceInfo::user_agent);
}

}  // namespace bind
