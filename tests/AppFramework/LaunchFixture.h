#pragma once
// A game folder launched the way `gamehost run` launches it, one process start at a time: its
// first scene carries the launcher (Main with its loading screen), GameBegin, NewLuaBinder, the
// "GameManager" object and the dispatch-queue drainer; its packaged folder is built from a
// source tree by the pack tool. Launches share the game and persistent folders, so a test can
// relaunch and see what the last launch left. Frames step by a fixed 1/60 s.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/GameRunner.h"
#include "src/AppFramework/Main.h"
#include "tests/support/TempFolder.h"

namespace launchtest {

class LaunchFixture {
public:
    LaunchFixture();
    ~LaunchFixture();

    // The source tree the packaged folder is built from: scripts under "lua/", the
    // configuration and the background at its root.
    std::filesystem::path Sources() const { return root_.path() / "src"; }
    void WriteSource(const std::string& relative, const std::string& contents) const;
    // A script as "lua/<name>.lua" of the sources.
    void WriteScript(const std::string& name, const std::string& source) const;
    // "config.json" of the sources.
    void WriteConfig(const std::string& json) const;
    // `count` scripts "lua/data/f000.lua", ... of the sources.
    void WriteDataFiles(int count) const;
    // The logical path of one of them, "lua/data/f000.lua.bytes".
    static std::string DataScript(int index);

    // Builds the packaged folder of the platform (StreamingAssets, or Raw on iOS) from the
    // sources with the pack tool: with md5 names and the md5 list when `md5`, scrambled when
    // `scramble` too. Files at the sources' root are copied as they are.
    void Pack(bool md5 = true, bool scramble = true);
    std::filesystem::path Packaged() const;

    // The scene fields of the launcher and start-up components.
    bool debugMode = false;
    bool checkUnzip = true;
    bool linkGameBegin = true;  // the launcher's gb names the scene's GameBegin
    // game.json's "development".
    bool development = false;
    // "android" (the default), "ios", "editor" or "other".
    std::string platform = "android";

    // Starts the game as a new process would: the framework's start-up, the first scene; the
    // launcher's Awake has run when it returns. An open game is shut down first, orderly, and
    // the console keeps only the new launch's lines.
    void Launch();
    // Ends the open game orderly: the quit events, then every object destroyed.
    void Shutdown();
    // Ends it as a crash would: what the persistent folder (where Android and iOS keep the
    // data folder) holds now is what the next launch finds.
    void Kill();

    void Step(int frames = 1);
    // Steps until `done` or `maxFrames` frames; whether `done` held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000);
    // Steps until the script "Main" has set the global `started`, or a launch error was logged.
    bool StepUntilStarted(int maxFrames = 2000);
    bool Started();

    engine::World& World() { return runner_->world(); }
    // The launcher while it lives, else null.
    AppFramework::Main* Launcher();
    engine::ConsoleRecorder& Console() { return console_; }
    std::vector<std::string> Errors() const { return console_.Texts(engine::LogLevel::Error); }

    // The folders the framework computes for the open game.
    std::filesystem::path DataFolder() const;
    std::filesystem::path PersistentFolder() const { return root_.path() / "persistent"; }
    std::filesystem::path GameFolder() const { return root_.path() / "game"; }
    // The data folder's files, relative, sorted; the md5 list, the file lists and the pending
    // list included.
    std::vector<std::string> DataFiles() const;

private:
    engine::ConsoleRecorder console_;
    testsupport::TempFolder root_;
    std::unique_ptr<engine::GameRunner> runner_;
    int crashes_ = 0;
};

}  // namespace launchtest
