#pragma once
// Java calls with fixed result types for scripts, registered as methods of the Java handle
// types (JavaObject, and JavaClass through it). Static calls go to the handle's class; NP
// calls pass no arguments. A Java failure is the bridge's JavaException. Keeps no state.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/java/JavaObject.h"

namespace components {

class JavaObjectLuaExtensions {
public:
    using Text = std::optional<std::string>;

    static std::int32_t CallStatic_int(const services::JavaObject& handle, const std::string& method,
                                       const services::JavaArgs& args);
    static std::int32_t CallStaticNP_int(const services::JavaObject& handle, const std::string& method);
    static void CallStaticNP(const services::JavaObject& handle, const std::string& method);
    static Text CallStaticNP_string(const services::JavaObject& handle, const std::string& method);
    static Text CallStatic_string(const services::JavaObject& handle, const std::string& method,
                                  const services::JavaArgs& args);
    static void CallNP(const services::JavaObject& handle, const std::string& method);

private:
    JavaObjectLuaExtensions() = delete;
};

}  // namespace components
