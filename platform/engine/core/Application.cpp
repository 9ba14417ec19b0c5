/*
 * Keeps the process-wide settings in one record guarded by a mutex and the quit request in two
 * atomics. Configure normalises the folders and replaces the whole record; getters of stored
 * settings go through CurrentSettings, which copies it under the lock. The folder getters then
 * work out a default when the stored path is empty. Platform and reachability are not kept here
 * but asked of the current DeviceProfile at each call.
 */
#include "platform/engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/engine/core/DeviceProfile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::mutex settingsMutex;
Application::Settings settings;
std::atomic<bool> quitFlag{false};
std::atomic<int> quitCode{0};

// Empty stays empty because the getters read it as unset. With /game as the working directory,
// "data/../save/" becomes "/game/save"; the size test in the loop keeps a lone "/" intact. The
// clean-up is lexical, so symbolic links are not resolved.
std::string Normalise(const std::string& path) {
    if (path.empty()) return path;
    std::string text = fs::absolute(fs::path(path)).lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// A variable set to an empty text counts as unset and gives the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

}  // namespace

void Application::Configure(const Settings& next) {
    // The folders are worked out on a copy before locking, so the lock covers only the move and
    // readers see either the old record or the complete new one.
    Settings normalised = next;
    normalised.dataPath = Normalise(next.dataPath);
    normalised.persistentDataPath = Normalise(next.persistentDataPath);
    normalised.temporaryCachePath = Normalise(next.temporaryCachePath);
    {
        std::lock_guard lock(settingsMutex);
        settings = std::move(normalised);
    }
    ClearQuitRequest();
}

void Application::Reset() { Configure(Settings{}); }

// Returns a copy, so callers can go on using it after the lock is released.
Application::Settings Application::CurrentSettings() {
    std::lock_guard lock(settingsMutex);
    return settings;
}

std::string Application::dataPath() {
    std::string path = CurrentSettings().dataPath;
    return path.empty() ? Normalise(fs::current_path().string()) : path;
}

std::string Application::persistentDataPath() {
    Settings s = CurrentSettings();
    if (!s.persistentDataPath.empty()) return s.persistentDataPath;
    // XDG says a relative XDG_DATA_HOME is to be ignored.
    std::string home = EnvOr("XDG_DATA_HOME", "");
    if (home.empty() || home.front() != '/') {
        std::string userHome = EnvOr("HOME", "");
        // With HOME=/home/u and the default identifier, the result is
        // /home/u/.local/share/gamehost/com.gamehost.game; without HOME the system's temporary
        // folder takes the place of the data home.
        home = userHome.empty() ? fs::temp_directory_path().string() : userHome + "/.local/share";
    }
    return Normalise(home + "/gamehost/" + s.identifier);
}

std::string Application::streamingAssetsPath() { return dataPath() + "/StreamingAssets"; }

std::string Application::temporaryCachePath() {
    Settings s = CurrentSettings();
    if (!s.temporaryCachePath.empty()) return s.temporaryCachePath;
    // A folder of the run's own: a shared system folder would let one run's clean-up reach another's files.
    return persistentDataPath() + "/cache";
}

std::string Application::identifier() { return CurrentSettings().identifier; }
std::string Application::version() { return CurrentSettings().version; }
std::string Application::productName() { return CurrentSettings().productName; }
std::string Application::companyName() { return CurrentSettings().companyName; }
bool Application::isDevelopmentBuild() { return CurrentSettings().developmentBuild; }

RuntimePlatform Application::platform() { return DeviceProfile::Current()->platform(); }
bool Application::isEditor() { return IsEditor(platform()); }
bool Application::isMobilePlatform() { return IsMobile(platform()); }
NetworkReachability Application::internetReachability() { return DeviceProfile::Current()->reachability(); }

void Application::Quit(int exitCode) {
    // The code goes in before the flag, so a thread that sees the flag raised by this call does
    // not read the code from before it.
    quitCode.store(exitCode);
    quitFlag.store(true);
}

bool Application::quitRequested() { return quitFlag.load(); }
int Application::exitCode() { return quitCode.load(); }

void Application::ClearQuitRequest() {
    quitFlag.store(false);
    quitCode.store(0);
}

}  // namespace engine
