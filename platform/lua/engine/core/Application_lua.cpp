/*
 * Gives Lua the application's paths, identity, platform and network state as properties of a
 * static library, plus Quit and the two enums needed to read platform and internetReachability.
 * The properties have getters and no setters, so scripts can't assign them.
 */
#include "platform/engine/core/Application.h"
#include "platform/lua/Enum.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterApplication(State& state) {
    using engine::Application;
    using engine::NetworkReachability;
    using engine::RuntimePlatform;

    // Kept as a named object, unlike the other enum, because its values are added one by one in
    // the loop.
    lua::Enum<RuntimePlatform> platforms(state, "RuntimePlatform");
    // The names come from the engine's own table, so a platform added there shows up in Lua
    // without a change here. The table pairs value then name, while Value takes the name first.
    for (const auto& [value, name] : engine::detail::runtimePlatformNames) platforms.Value(std::string(name), value);
    lua::Enum<NetworkReachability>(state, "NetworkReachability")
        .Value("NotReachable", NetworkReachability::NotReachable)
        .Value("ViaCarrier", NetworkReachability::ViaCarrier)
        .Value("ViaLocalArea", NetworkReachability::ViaLocalArea);

    // Quit without an argument ends with exit code 0; the second overload passes on the script's
    // own code.
    lua::Library(state, "Application")
        .StaticProperty("dataPath", &Application::dataPath)
        .StaticProperty("persistentDataPath", &Application::persistentDataPath)
        .StaticProperty("streamingAssetsPath", &Application::streamingAssetsPath)
        .StaticProperty("temporaryCachePath", &Application::temporaryCachePath)
        .StaticProperty("identifier", &Application::identifier)
        .StaticProperty("version", &Application::version)
        .StaticProperty("productName", &Application::productName)
        .StaticProperty("companyName", &Application::companyName)
        .StaticProperty("isDevelopmentBuild", &Application::isDevelopmentBuild)
        .StaticProperty("platform", &Application::platform)
        .StaticProperty("isEditor", &Application::isEditor)
        .StaticProperty("isMobilePlatform", &Application::isMobilePlatform)
        .StaticProperty("internetReachability", &Application::internetReachability)
        .Static("Quit", [] { Application::Quit(0); })
        .Static("Quit", [](int exitCode) { Application::Quit(exitCode); });
}

}  // namespace lua::bindings
