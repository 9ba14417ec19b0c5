#pragma once
// Plays a game folder headless: reads game.json, sets up the application, device profile and
// screen, makes the world and scene manager, opens the first scene and steps frames until a
// stop. The gamehost program's "run" is a thin shell over this; tests drive it directly too.
//
// While it lives, a runner counts the console's error lines (a script error, an exception in a
// hook or routine, a failed load) and keeps the first, so a run that logged errors can end with
// a status that says so. It wraps the console sink that was current when it was made and puts it
// back when destroyed: runners that overlap must end in the reverse order of their making.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Console.h"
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
        bool allowErrors = false;            // errors logged do not change the exit status
        bool fresh = false;                  // empty the persistent data folder before the game starts
        std::filesystem::path inputFile;     // pointer input to play (PointerScript's JSON); empty: none
        // Runs once game.json is read, before the first scene opens: the system takes its own
        // settings from the config here.
        std::function<void(const GameConfig&)> configure;
    };
    enum class StopReason { NotStopped, Frames, Seconds, Quit, Interrupt, StartFailed };

    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kInterruptedExitCode = 130;
    // Errors were logged during the run (and allowErrors is off).
    static constexpr int kErrorsExitCode = 70;
    // The game could not start (World::startFailure): the run ends at once.
    static constexpr int kStartFailedExitCode = 71;

    explicit GameRunner(Options options);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // Everything up to and including the first scene's Awake and OnEnable. std::runtime_error
    // with a clear message for a bad game folder, a bad platform name, a bad input file or a bad
    // first scene.
    void Open();
    // Steps frames until a stop, then sends the application events (pause first on an
    // interrupt, then quit) and tears the world down. Returns the exit status, the first that
    // applies: kStartFailedExitCode when the game could not start, kInterruptedExitCode after an
    // interrupt, kErrorsExitCode when errors were logged (unless allowErrors), the code given to
    // Application::Quit, else 0.
    int Run();
    StopReason stopReason() const { return stopReason_; }
    std::int64_t framesRun() const { return framesRun_; }

    // Error lines logged since the runner was made.
    std::size_t errorCount() const;
    // One line for the end of a run: "2 errors; first: <the first line of the first error>",
    // led by "start-up failed; " when the game could not start; empty when neither happened.
    std::string Summary() const;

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

    void CountLine(LogLevel level, std::string_view text);

    Options options_;
    Console::Sink previousSink_;
    // Console lines come from any thread; recursive, as the previous sink may log in turn.
    mutable std::recursive_mutex errorsMutex_;
    std::size_t errorCount_ = 0;
    std::string firstError_;
    std::optional<std::string> startFailure_;
    GameConfig config_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    StopReason stopReason_ = StopReason::NotStopped;
    std::int64_t framesRun_ = 0;
};

}  // namespace engine
