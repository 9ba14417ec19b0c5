#pragma once
// Process-wide facts about the running game, read statically as scripts expect: folders,
// identity, platform, reachability and the quit request the program loop checks.
#include <atomic>
#include <string>

#include "platform/engine/core/NetworkReachability.h"
#include "platform/engine/core/RuntimePlatform.h"

namespace engine {

class Application {
public:
    struct Settings {
        std::string dataPath;            // the game folder; empty = the working directory
        std::string persistentDataPath;  // from --data-dir; empty = the user's data home (see below)
        std::string temporaryCachePath;  // empty = persistentDataPath() + "/cache"
        std::string identifier = "com.gamehost.game";
        std::string version = "1.0";
        std::string productName = "game";
        std::string companyName = "gamehost";
        bool developmentBuild = false;
    };

    // Replaces every setting and clears a pending quit request. Relative folders are made
    // absolute against the working directory; trailing slashes are dropped.
    static void Configure(const Settings& settings);
    // Back to the default settings; for tests.
    static void Reset();
    static Settings CurrentSettings();

    static std::string dataPath();
    // --data-dir when given, else $XDG_DATA_HOME (or ~/.local/share) + "/gamehost/" + identifier.
    // No folder is created here; writers create what they need.
    static std::string persistentDataPath();
    // dataPath() + "/StreamingAssets"; "jar:file://…!/assets/" addresses resolve here too.
    static std::string streamingAssetsPath();
    static std::string temporaryCachePath();

    static std::string identifier();
    static std::string version();
    static std::string productName();
    static std::string companyName();
    static bool isDevelopmentBuild();

    // Read from the current device profile at every call.
    static RuntimePlatform platform();
    static bool isEditor();
    static bool isMobilePlatform();
    static NetworkReachability internetReachability();

    // Records the request; the program loop ends the run when it sees it. Callable from any thread.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static void ClearQuitRequest();
};

}  // namespace engine
