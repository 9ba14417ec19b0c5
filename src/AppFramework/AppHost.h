#pragma once
// What the framework's static settings and utilities need from the engine: folders, platform,
// reachability, built-in resources, the random generator, memory clean-up and the device calls. The engine installs
// one at start-up; tests install their own to pin each platform's folders.
#include "platform/engine/core/Math.h"
#include "src/components/script/LuaByteBuffer.h"

#include <memory>
#include <optional>
#include <string>

namespace AppFramework {

// The platforms whose folder rules differ.
enum class AppPlatform { Android, IOS, MacEditor, Other };

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

class AppHost {
public:
    virtual ~AppHost() = default;

    virtual AppPlatform Platform() const = 0;
    // The engine's application data folder (the game folder), without a trailing "/".
    virtual std::string DataPath() const = 0;
    // The engine's persistent data folder, without a trailing "/".
    virtual std::string PersistentDataPath() const = 0;

    virtual NetworkReachability Reachability() const { return NetworkReachability::NotReachable; }
    // A built-in text resource's bytes by name (no extension), or nothing when absent.
    virtual std::optional<components::Bytes> LoadTextResource(const std::string& name) const;
    // An integer from min up to but not including max; min when the range is empty.
    virtual int RandomRange(int min, int max);
    // A float from min to max inclusive.
    virtual float RandomRange(float min, float max);
    // Frees what nothing references any more (unused assets, Lua garbage).
    virtual void ClearMemory() {}
    // One vibration of the device; a host without a motor does nothing.
    virtual void Vibrate() {}
    // Plays a movie over the whole screen on the background colour and tells whether it played.
    // A host without a screen plays nothing.
    virtual bool PlayFullScreenMovie(const std::string& path, const engine::Color& background);

    // Main thread only, like every reader of it.
    static void Install(std::shared_ptr<AppHost> host);
    // The installed host; a clear error when none is installed yet.
    static AppHost& Current();
    static bool IsInstalled();
};

}  // namespace AppFramework
