#pragma once
// Plays a game folder headless: reads game.json, sets up the application, device profile and
// screen, makes the world and scene manager, opens the first scene and steps frames until a
// stop. The gamehost program's "run" is a thin shell over this; tests drive it directly too.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/scene/GameConfig.h"
#include "platform/engine/core/RuntimePlatform.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/core/World.h"

namespace engine {

class GameRunner {
public:
    struct Options {
        std::filesystem::path gameFolder;
        std::optional<std::int64_t> frames;  // stop after this many frames
        std::optional<double> seconds;       // stop after this much frame time (unscaled)
        bool realtime = false;               // wall-clock frames, paced at 60 per second
        std::string dataDir;                 // persistent data folder; empty: the default
        std::string platform;                // --platform; empty: the device profile's
        bool fresh = false;                  // empty the persistent data folder before the game starts
        // Runs once game.json is read, before the first scene opens: the system takes its own
        // settings from the config here.
        std::function<void(const GameConfig&)> configure;
    };
    enum class StopReason { NotStopped, Frames, Seconds, Quit, Interrupt };

    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kInterruptedExitCode = 130;

    explicit GameRunner(Options options);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // Everything up to and including the first scene's Awake and OnEnable. std::runtime_error
    // with a clear message for a bad game folder, a bad platform name or a bad first scene.
    void Open();
    // Steps frames until a stop, then sends the application events (pause first on an
    // interrupt, then quit) and tears the world down. Returns the exit status: the code given
    // to Application::Quit, kInterruptedExitCode after an interrupt, else 0.
    int Run();
    StopReason stopReason() const { return stopReason_; }
    std::int64_t framesRun() const { return framesRun_; }

    const GameConfig& config() const { return config_; }
    World& world() const { return *world_; }
    SceneManager& scenes() const { return *scenes_; }

    // Async-signal-safe: the loop stops before its next frame.
    static void Interrupt();
    static bool Interrupted();

    // "android", "ios", "editor", "other", or an exact RuntimePlatform name; nullopt otherwise.
    static std::optional<RuntimePlatform> ParsePlatform(std::string_view name);

    // Deletes everything inside `folder` and keeps the folder; a missing folder is left missing.
    // CheckFreshTarget first.
    static void EmptyDataFolder(const std::filesystem::path& folder, const std::filesystem::path& gameFolder);
    // std::runtime_error, saying why, for what --fresh must never empty: the root, a folder that
    // is or holds the home folder or `gameFolder`, or something that is no folder.
    static void CheckFreshTarget(const std::filesystem::path& folder, const std::filesystem::path& gameFolder);

private:
    StopReason DueStop(double elapsed) const;
    void Close();

    Options options_;
    GameConfig config_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    StopReason stopReason_ = StopReason::NotStopped;
    std::int64_t framesRun_ = 0;
};

}  // namespace engine
