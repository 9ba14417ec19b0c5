#include "src/components/script/JavaObjectLuaExtensions.h"

namespace components {

std::int32_t JavaObjectLuaExtensions::CallStatic_int(const services::JavaObject& handle, const std::string& method,
                                                     const services::JavaArgs& args) {
    return handle.CallStatic<std::int32_t>(method, args);
}

std::int32_t JavaObjectLuaExtensions::CallStaticNP_int(const services::JavaObject& handle, const std::string& method) {
    return handle.CallStatic<std::int32_t>(method);
}

void JavaObjectLuaExtensions::CallStaticNP(const services::JavaObject& handle, const std::string& method) {
    handle.CallStatic<void>(method);
}

JavaObjectLuaExtensions::Text JavaObjectLuaExtensions::CallStaticNP_string(const services::JavaObject& handle,
                                                                           const std::string& method) {
    return handle.CallStatic<Text>(method);
}

JavaObjectLuaExtensions::Text JavaObjectLuaExtensions::CallStatic_string(const services::JavaObject& handle,
                                                                         const std::string& method,
                                                                         const services::JavaArgs& args) {
    return handle.CallStatic<Text>(method, args);
}

void JavaObjectLuaExtensions::CallNP(const services::JavaObject& handle, const std::string& method) {
    handle.Call<void>(method);
}

}  // namespace components
