#pragma once
// The application host over the engine stand-in: folders and platform from engine::Application,
// built-in resources from engine::Resources, the engine's random generator.
#include "src/AppFramework/AppHost.h"

namespace AppFramework {

class EngineAppHost : public AppHost {
public:
    AppPlatform Platform() const override;
    std::string DataPath() const override;
    std::string PersistentDataPath() const override;
    NetworkReachability Reachability() const override;
    // `name` is a resource path such as "lua/Main.lua"; the engine also tries its text extensions.
    std::optional<components::Bytes> LoadTextResource(const std::string& name) const override;
    int RandomRange(int min, int max) override;
    float RandomRange(float min, float max) override;
    // Frees unused pack assets, and collects the Lua state's garbage when the Lua host runs.
    void ClearMemory() override;
};

}  // namespace AppFramework
