// First-launch extraction of 5,000 packaged files, beside `cp -r` of the same packaged folder,
// timed in the same iteration so each row carries its own ratio (ours / cp -r; below 1 is
// faster). One iteration is a whole first launch, as `gamehost run` makes it: the first scene
// with the launcher, the version check, the configuration copy, the md5 list, the file list,
// every copy (at most 50 in flight, one frame step after another) and the hand-over to the
// script "Main". On Android every packaged read is a web request; elsewhere a file copy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/GameRunner.h"
#include "platform/engine/scene/StoredSettings.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/FrameworkStartup.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/Main.h"
#include "src/tools/PackTool.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 5000;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A game folder whose packaged folder holds kFiles scripts of about 1 KiB each.
class BenchGame {
public:
    BenchGame() : root_(fs::temp_directory_path() / ("gamehost-bench-extract-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        const fs::path src = root_ / "src";
        Write(src / "config.json", R"({"main_version": 1})");
        Write(src / "lua/Main.lua", "started = true");
        const std::string padding(1000, '-');
        for (int i = 0; i < kFiles - 1; ++i) {
            Write(src / "lua/data" / ("m" + std::to_string(i) + ".lua"), "-- " + padding + "\nreturn " +
                                                                              std::to_string(i) + "\n");
        }
        Write(src / "pack.json", R"({"checkScripts": false})");
        // The packaged folder of Android and desktops, and iOS's.
        tools::PackTool::Run(src, Game() / "StreamingAssets");
        tools::PackTool::Run(src, Game() / "Raw");
        Write(Game() / "game.json", R"({"name": "Bench", "identifier": "com.example.bench", "firstScene": "Launch"})");
        Write(Game() / "scenes/Launch.json", R"({"objects": [
            {"name": "Start-up", "components": [{"type": "NewLuaBinder"},
              {"type": "GameBegin", "id": "begin", "fields": {"DebugMode": false}}]},
            {"name": "GameManager"},
            {"name": "Loading", "components": [{"type": "Main", "fields": {"gb": "begin"}}]}]})");
    }
    ~BenchGame() { fs::remove_all(root_); }

    fs::path Game() const { return root_ / "game"; }
    fs::path Persistent() const { return root_ / "persistent"; }
    fs::path CopyTarget() const { return root_ / "copy"; }

private:
    fs::path root_;
};

// One first launch, from opening the first scene to the script "Main"; returns its frames.
int FirstLaunch(const BenchGame& game, const char* platform) {
    AppFramework::AppConst::ResetToInitialValues();
    AppFramework::Main::game_is_first = true;
    engine::StoredSettings::Close();
    engine::GameRunner::Options options;
    options.gameFolder = game.Game();
    options.dataDir = game.Persistent().string();
    options.platform = platform;
    engine::GameRunner runner(options);
    runner.Open();
    for (int frame = 1; frame < 100000; ++frame) {
        runner.world().Step(engine::GameRunner::kFrameSeconds);
        AppFramework::LuaManager* lua = AppFramework::LuaManager::Instanse.Get();
        if (lua && lua->GetState() && lua->GetState()->DoString("return started == true").front().As<bool>()) {
            return frame;
        }
    }
    throw std::runtime_error("the first launch did not reach the script Main");
}

void BM_FirstLaunchBesideCpR(benchmark::State& state, const char* platform) {
    static BenchGame game;
    AppFramework::StartUp();
    engine::Console::SetSink([](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
    const std::string packaged = std::string(platform) == "ios" ? "Raw" : "StreamingAssets";
    const std::string copy = "cp -r '" + (game.Game() / packaged).string() + "' '" +
                             game.CopyTarget().string() + "'";
    double ours = 0, base = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(game.Persistent());
        fs::remove_all(game.CopyTarget());
        state.ResumeTiming();
        auto t0 = Clock::now();
        frames = FirstLaunch(game, platform);
        auto t1 = Clock::now();
        if (std::system(copy.c_str()) != 0) throw std::runtime_error("cp -r failed");
        auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        base += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles);
    state.counters["frames"] = frames;
    state.counters["ratio_vs_cp_r"] = ours / base;
    engine::Console::SetSink({});
    engine::Application::Reset();
    engine::DeviceProfile::ResetCurrent();
    engine::StoredSettings::Close();
}
BENCHMARK_CAPTURE(BM_FirstLaunchBesideCpR, android, "android")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstLaunchBesideCpR, ios, "ios")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
