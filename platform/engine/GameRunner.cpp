/*
 * Drives one game from set-up to exit status. Open configures the application and builds the
 * world, Run steps that world until DueStop names a reason, and Close takes it down. Meanwhile the
 * console sink installed by the constructor counts error lines, which Run turns into an exit
 * status and Summary into text. Open must succeed before Run, and Run ends by destroying the
 * world, so world() and scenes() are valid only between the two.
 */
#include "platform/engine/GameRunner.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/engine/core/Application.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/core/MainThreadDispatcherDrainer.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Strings.h"
#include "platform/engine/scene/StoredSettings.h"
#include "platform/engine/StandardFrameHooks.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/web/WebRequest.h"

namespace engine {

namespace {
// One flag for the whole process, not one per runner. Making a runner clears it, so an interrupt
// left from an earlier run does not stop the next.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the interrupt flag is set from a signal handler");

// Requests still under way end with the world, unanswered; a script author should see which.
void WarnOfRequestsInFlight() {
    // Must run before Close, while the requests are still listed as active.
    const std::vector<std::string> urls = WebRequest::ActiveUrls();
    if (urls.empty()) return;
    std::string text = "quitting with " + Counted(urls.size(), "web request") + " still in flight, dropped: ";
    // Without the query: it may carry a session token, which never goes to the console.
    for (std::size_t i = 0; i < urls.size(); ++i) text += (i ? ", " : "") + urls[i].substr(0, urls[i].find_first_of("?#"));
    Console::LogWarning(text);
}
}  // namespace

GameRunner::GameRunner(Options options) : options_(std::move(options)) {
    interrupted.store(false);
    // Held so a line from another thread waits until the previous sink is known.
    std::lock_guard lock(errorsMutex_);
    previousSink_ = Console::SetSink([this](LogLevel level, std::string_view text) { CountLine(level, text); });
}

GameRunner::~GameRunner() {
    // The world goes first, while the counting sink is still installed, so lines logged during
    // teardown are still counted. The sink captures this runner and must be replaced before the
    // runner is gone.
    Close();
    Console::SetSink(std::move(previousSink_));
}

void GameRunner::CountLine(LogLevel level, std::string_view text) {
    std::lock_guard lock(errorsMutex_);
    // The post-increment is compared with 0, so just the first error's text is kept while later
    // ones only raise the count. Short-circuiting leaves the count alone for other levels.
    if (level == LogLevel::Error && errorCount_++ == 0) firstError_ = text;
    if (previousSink_) {
        // Forwarded with the lock still held. If the previous sink logs, this method is entered
        // again on the same thread, which the recursive mutex allows.
        previousSink_(level, text);
    } else {
        Console::WriteDefault(level, text);
    }
}

std::size_t GameRunner::errorCount() const {
    std::lock_guard lock(errorsMutex_);
    return errorCount_;
}

std::string GameRunner::Summary() const {
    const auto firstLine = [](std::string_view text) { return std::string(text.substr(0, text.find('\n'))); };
    std::lock_guard lock(errorsMutex_);
    std::string summary = startFailure_ ? "start-up failed" : "";
    // With a start failure "bad scene" and no errors this gives "start-up failed: bad scene". With
    // two errors as well, the failure text is left out and the result is "start-up failed; 2
    // errors; first: ...".
    if (errorCount_ == 0) return startFailure_ ? summary + ": " + firstLine(*startFailure_) : summary;
    if (!summary.empty()) summary += "; ";
    summary += std::to_string(errorCount_) + (errorCount_ == 1 ? " error" : " errors");
    return summary + "; first: " + firstLine(firstError_);
}

void GameRunner::Interrupt() { interrupted.store(true); }
bool GameRunner::Interrupted() { return interrupted.load(); }

std::optional<RuntimePlatform> GameRunner::ParsePlatform(std::string_view name) {
    if (name == "android") return RuntimePlatform::Android;
    if (name == "ios") return RuntimePlatform::IPhonePlayer;
    if (name == "editor") return RuntimePlatform::OSXEditor;
    if (name == "other") return RuntimePlatform::LinuxPlayer;
    // The four short names above match in lower case only; everything else must be a name
    // ParseRuntimePlatform knows.
    return ParseRuntimePlatform(name);
}

void GameRunner::CheckFreshTarget(const std::filesystem::path& folder, const std::filesystem::path& gameFolder) {
    namespace fs = std::filesystem;
    // Compared as the system finds them, links resolved, so no second name for a folder slips past.
    auto real = [](const fs::path& path) { return fs::weakly_canonical(fs::absolute(path)); };
    // True when inner is outer itself or lies below it. From /home to /home/ann the relative path
    // is "ann", so it holds; from /home/ann/data to /home/ann it is "..", so it does not. Equal
    // paths give ".", which counts as holding, and paths with no relative form give an empty path,
    // which does not.
    auto holds = [](const fs::path& outer, const fs::path& inner) {
        const fs::path up = inner.lexically_relative(outer);
        return !up.empty() && *up.begin() != "..";
    };
    auto refuse = [&](const std::string& why) {
        throw std::runtime_error("--fresh: refusing to empty " + folder.string() + ": " + why);
    };
    const fs::path target = real(folder);
    if (target == target.root_path()) refuse("it is the root folder");
    if (const char* home = std::getenv("HOME"); home && *home && holds(target, real(home))) {
        refuse(target == real(home) ? "it is the home folder" : "it holds the home folder");
    }
    if (holds(target, real(gameFolder))) {
        refuse(target == real(gameFolder) ? "it is the game folder" : "it holds the game folder");
    }
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    // A missing target passes, as there is nothing to delete. If the status cannot be read its
    // type is not a directory, so the target is refused.
    if (status.type() != fs::file_type::not_found && !fs::is_directory(status)) refuse("it is not a folder");
}

void GameRunner::EmptyDataFolder(const std::filesystem::path& folder, const std::filesystem::path& gameFolder) {
    namespace fs = std::filesystem;
    // Checked before the first delete, so a refused folder is left untouched.
    CheckFreshTarget(folder, gameFolder);
    std::error_code error;
    if (!fs::exists(folder, error)) return;
    // Links inside are removed, never followed.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The first failure stops the loop; entries deleted before it stay deleted.
        fs::remove_all(entry.path(), error);
        if (error) throw std::runtime_error("--fresh: cannot delete " + entry.path().string() + ": " + error.message());
    }
}

void GameRunner::Open() {
    if (world_) throw std::logic_error("the game is already open");
    config_ = GameConfig::Load(options_.gameFolder);
    // Read before anything starts, so a bad file stops the run before the game has done anything.
    PointerScript input;
    if (!options_.inputFile.empty()) input = PointerScript::Load(options_.inputFile);
    if (!options_.platform.empty()) {
        auto platform = ParsePlatform(options_.platform);
        if (!platform) {
            throw std::runtime_error("unknown platform '" + options_.platform + "': use android, ios, editor or other");
        }
        // Written into the config's profile before SetCurrent below, so the option overrides the
        // platform that the profile carried.
        config_.profile.Set("platform", std::string(ToString(*platform)));
    }

    Application::Settings settings;
    settings.dataPath = options_.gameFolder.string();
    settings.persistentDataPath = options_.dataDir;
    settings.identifier = config_.identifier;
    settings.version = config_.version;
    settings.productName = config_.name;
    settings.companyName = config_.company;
    settings.developmentBuild = config_.developmentBuild;
    // Has to come before the fresh step, which asks Application for the persistent data path that
    // these settings determine.
    Application::Configure(settings);
    if (options_.fresh) {
        StoredSettings::Close();
        EmptyDataFolder(Application::persistentDataPath(), options_.gameFolder);
    }
    DeviceProfile::SetCurrent(config_.profile);
    Screen::Reset();
    EngineComponents::Register();
    // Runs after the engine's own registration, so a component registered here under an engine
    // name replaces the engine's factory.
    if (options_.configure) options_.configure(config_);

    try {
        world_ = std::make_unique<World>();
        // A stalled wall-clock frame must not flood the next one with fixed steps.
        world_->GetClock().SetMaximumDeltaTime(1.0f / 3.0f);
        scenes_ = std::make_unique<SceneManager>(*world_);
        InstallStandardFrameHooks(*world_);
        EventSystem::Of(*world_).Play(input);
        SceneObject* dispatcher = world_->CreateObject("MainThreadDispatcher");
        dispatcher->AddComponent<MainThreadDispatcherDrainer>();
        // The dispatcher is made before the first scene and kept across loads, so one object
        // serves the whole run.
        world_->DontDestroyOnLoad(*dispatcher);
        scenes_->LoadScene(config_.firstScene);
    } catch (...) {
        // Drops the half-built world, so world_ is null again and Open can be retried.
        Close();
        throw;
    }
}

// The order of the tests decides which reason is reported when several hold: an interrupt during
// the last permitted frame reads as Interrupt, not Frames.
GameRunner::StopReason GameRunner::DueStop(double elapsed) const {
    if (world_->startFailure()) return StopReason::StartFailed;
    if (interrupted.load()) return StopReason::Interrupt;
    if (Application::quitRequested()) return StopReason::Quit;
    // Tested before each step: a limit of 3 steps at counts 0, 1 and 2, and a limit of 0 steps
    // none.
    if (options_.frames && framesRun_ >= *options_.frames) return StopReason::Frames;
    // Frame times are float sums; the slack keeps S seconds from taking one frame more.
    if (options_.seconds && elapsed + 1e-6 >= *options_.seconds) return StopReason::Seconds;
    return StopReason::NotStopped;
}

int GameRunner::Run() {
    if (!world_) throw std::logic_error("GameRunner::Run needs an open game (Open)");
    using Clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    auto last = Clock::now();
    double elapsed = 0;
    while ((stopReason_ = DueStop(elapsed)) == StopReason::NotStopped) {
        // Without realtime every frame counts as 1/60 s however long it takes, so a limit of one
        // second means 60 frames.
        float seconds = kFrameSeconds;
        if (options_.realtime) {
            // After an overlong frame the deadline has already passed and this returns at once.
            // The next deadline is counted from now, so lost time is not made up with a burst of
            // short frames.
            std::this_thread::sleep_until(last + frameLength);
            const auto now = Clock::now();
            seconds = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        world_->Step(seconds);
        elapsed += seconds;
        ++framesRun_;
    }
    // Copied out because Close destroys the world that holds it, and Summary needs it later.
    if (stopReason_ == StopReason::StartFailed) startFailure_ = world_->startFailure();
    if (stopReason_ == StopReason::Interrupt) world_->SendApplicationPause(true);
    world_->SendApplicationQuit();
    WarnOfRequestsInFlight();
    Close();
    if (stopReason_ == StopReason::StartFailed) return kStartFailedExitCode;
    if (stopReason_ == StopReason::Interrupt) return kInterruptedExitCode;
    // Read after the quit event and Close, so errors logged during either count too. They outrank
    // the game's own code: a quit with code 3 after one error returns 70, unless allowErrors is
    // set.
    if (errorCount() > 0 && !options_.allowErrors) return kErrorsExitCode;
    if (stopReason_ == StopReason::Quit) return Application::exitCode();
    return 0;
}

void GameRunner::Close() {
    // The scene manager was built on a reference to the world, so it goes first. Resetting empty
    // pointers does nothing, which lets Run, the destructor and a failed Open all call this.
    scenes_.reset();
    world_.reset();
}

}  // namespace engine
