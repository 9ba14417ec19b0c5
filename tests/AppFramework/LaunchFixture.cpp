/*
 * Builds a small game on disk and launches it repeatedly within one process, as if each launch
 * were a new process. A test writes sources, packs them into the platform's packaged folder, calls
 * Launch and steps the world until the Main script has set its started flag. Launch, Shutdown and
 * Kill share the runner and the persistent folder; that folder survives between launches, while
 * static state is reset at each one. Shutdown ends a run properly, whereas Kill keeps only what
 * was on disk at that moment.
 */
#include "tests/AppFramework/LaunchFixture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/scene/StoredSettings.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/EngineAppHost.h"
#include "src/AppFramework/FrameworkStartup.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/Util.h"
#include "src/tools/PackTool.h"
#include "tests/support/PackagedGame.h"

namespace launchtest {

namespace fs = std::filesystem;
using AppFramework::AppConst;
using AppFramework::Main;

namespace {

// Creates missing parent folders and replaces an existing file, so tests can rewrite a source
// between launches.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Process-wide state a new process starts without.
void ResetProcess() {
    AppConst::ResetToInitialValues();
    Main::game_is_first = true;
    Main::path2md5_Map = nullptr;
    AppFramework::DebugLog::Enabled = true;
    engine::StoredSettings::Close();
}

}  // namespace

// Leaves a complete minimal game: a configuration with version 1 and a Main script that sets the
// flag Started looks for. Tests overwrite only what they need.
LaunchFixture::LaunchFixture() {
    fs::create_directories(GameFolder());
    fs::create_directories(Sources());
    WriteConfig(R"({"main_version": 1})");
    WriteScript("Main", "started = true");
}

// The runner goes first, while the host and settings that its components may use during teardown
// are still in place. The static state is cleared after that.
LaunchFixture::~LaunchFixture() {
    runner_.reset();
    AppFramework::AppHost::Install(nullptr);
    AppFramework::DebugLog::SetSink({});
    engine::Application::Reset();
    engine::DeviceProfile::ResetCurrent();
    engine::Screen::Reset();
    ResetProcess();
}

void LaunchFixture::WriteSource(const std::string& relative, const std::string& contents) const {
    WriteText(Sources() / relative, contents);
}

void LaunchFixture::WriteScript(const std::string& name, const std::string& source) const {
    WriteSource("lua/" + name + ".lua", source);
    // Debug runs read the plain scripts from the game's debug folder.
    WriteText(GameFolder() / "GameRes" / "lua" / (name + ".lua"), source);
}

void LaunchFixture::WriteConfig(const std::string& json) const { WriteSource("config.json", json); }

// Index 7 writes lua/data/f007.lua holding "return 7", so each file's contents identify it.
void LaunchFixture::WriteDataFiles(int count) const {
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "lua/data/f%03d.lua", i);
        WriteSource(name, "return " + std::to_string(i));
    }
}

fs::path LaunchFixture::Packaged() const { return GameFolder() / (platform == "ios" ? "Raw" : "StreamingAssets"); }

void LaunchFixture::Pack(bool md5, bool scramble) {
    // Files at the root besides the configuration (the background images) are copied as they are.
    std::string copy;
    // pack.json is left out because an earlier Pack leaves it in this folder, and it would be
    // copied into the game as data. The names go into the JSON unescaped, so they must not contain
    // quotes or backslashes.
    for (const auto& entry : fs::directory_iterator(Sources())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "config.json" && name != "pack.json") {
            copy += (copy.empty() ? "\"" : ", \"") + name + "\"";
        }
    }
    // Scrambling is switched on only together with md5 names: Pack(false, true) writes usexor as
    // false.
    WriteSource("pack.json", std::string(R"({"md5names": )") + (md5 ? "true" : "false") +
                                 R"(, "usexor": )" + (md5 && scramble ? "true" : "false") + R"(, "copy": [)" +
                                 copy + "]}");
    tools::PackTool::Run(Sources(), Packaged());
}

// Gives the packed name of a file from WriteDataFiles, with ".bytes" added: index 7 becomes
// lua/data/f007.lua.bytes.
std::string LaunchFixture::DataScript(int index) {
    char module[32];
    std::snprintf(module, sizeof module, "data/f%03d", index);
    return std::string("lua/") + module + ".lua.bytes";
}

void LaunchFixture::Launch() {
    // A run still open is shut down properly first, so its settings are closed before the static
    // state is reset.
    if (runner_) Shutdown();
    ResetProcess();
    console_.Clear();  // each launch's lines only
    // Written anew at each launch, so members such as development or debugMode can be changed
    // between two launches.
    WriteText(GameFolder() / "game.json", std::string(R"({"name": "Launch", "identifier": "com.example.launch",
        "screen": {"width": 64, "height": 48}, "firstScene": "Launch", "development": )") +
                                              (development ? "true" : "false") + "}");
    WriteText(GameFolder() / "scenes" / "Launch.json", testsupport::LaunchScene(debugMode, checkUnzip, linkGameBegin));
    // The host is installed before StartUp and before the runner opens the first scene, so
    // components created there already find it.
    AppFramework::AppHost::Install(std::make_shared<AppFramework::EngineAppHost>());
    AppFramework::StartUp();
    engine::GameRunner::Options options;
    options.gameFolder = GameFolder();
    options.dataDir = PersistentFolder().string();
    options.platform = platform;
    runner_ = std::make_unique<engine::GameRunner>(options);
    runner_->Open();
}

void LaunchFixture::Shutdown() {
    if (!runner_) return;
    // The quit message goes out while the world still exists; destroying the runner alone would
    // not send it.
    runner_->world().SendApplicationQuit();
    runner_.reset();
    engine::StoredSettings::Close();
}

void LaunchFixture::Kill() {
    const fs::path snapshot = root_.path() / ("crash" + std::to_string(++crashes_));
    // The copy is taken before anything is torn down. Whatever the teardown writes goes to the old
    // folder, which is then replaced by this copy.
    fs::copy(PersistentFolder(), snapshot, fs::copy_options::recursive);
    engine::StoredSettings::Close();  // what was not saved is lost
    runner_.reset();
    // Closed a second time because components destroyed with the runner may have opened the
    // settings again.
    engine::StoredSettings::Close();
    // The old folder must be gone first, since a rename cannot replace a folder that still has
    // files in it.
    fs::remove_all(PersistentFolder());
    fs::rename(snapshot, PersistentFolder());
}

// Needs a launched game, as the runner is used without a check. Each frame lasts the runner's
// fixed frame time, so runs do not depend on the clock.
void LaunchFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) runner_->world().Step(engine::GameRunner::kFrameSeconds);
}

// The condition is tested before each frame and once more after the last, so zero frames still
// gives its present value.
bool LaunchFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

bool LaunchFixture::Started() {
    AppFramework::LuaManager* lua = AppFramework::LuaManager::Instanse.Get();
    if (!lua || !lua->GetState()) return false;
    // Comparing with true makes the probe return false, not nil, while Main has not yet set the
    // flag.
    auto results = lua->GetState()->DoString("return started == true", "=probe");
    return !results.empty() && results.front().As<bool>();
}

bool LaunchFixture::StepUntilStarted(int maxFrames) {
    // An error line ends the wait early instead of using up all frames. Started is then asked
    // again, so stopping on an error gives false unless Main did run.
    return StepUntil([&] { return Started() || !Errors().empty(); }, maxFrames) && Started();
}

AppFramework::Main* LaunchFixture::Launcher() {
    return runner_ ? runner_->world().FindObjectOfType<Main>(true) : nullptr;
}

fs::path LaunchFixture::DataFolder() const { return AppFramework::Util::DataPath(); }

std::vector<std::string> LaunchFixture::DataFiles() const {
    std::vector<std::string> files;
    const fs::path folder = DataFolder();
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    // Directory iteration has no fixed order, so the names are sorted for comparison. They are
    // relative to the data folder and use forward slashes; a missing folder gives an empty list.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace launchtest
