// First-launch extraction of 1,000, 5,000 and 20,000 packaged files, beside `cp -r` of the same
// packaged folder, paired in each iteration (ours / cp -r; below 1 is faster), so the ratio shows
// whether the cost stays linear in the files. One iteration is a whole first launch, as
// `gamehost run` makes it: the first scene
// with the launcher, the version check, the configuration copy, the md5 list, the file list,
// every copy (at most 50 in flight, one frame step after another) and the hand-over to the
// script "Main". On Android every packaged read is a web request; elsewhere a file copy.
#include <benchmark/benchmark.h>

#include "bench/Paired.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A game folder whose packaged folder holds `files` scripts of about 1 KiB each.
class BenchGame {
public:
    // Made once per size, removed at exit.
    static const BenchGame& Get(int files) {
        static std::map<int, std::unique_ptr<BenchGame>> games;
        auto& game = games[files];
        if (!game) game.reset(new BenchGame(files));
        return *game;
    }
    ~BenchGame() { fs::remove_all(root_); }

    fs::path Game() const { return root_ / "game"; }
    fs::path Persistent() const { return root_ / "persistent"; }
    fs::path CopyTarget() const { return root_ / "copy"; }

private:
    explicit BenchGame(int files)
        : root_(fs::temp_directory_path() /
                ("gamehost-bench-extract-" + std::to_string(::getpid()) + "-" + std::to_string(files))) {
        fs::remove_all(root_);
        const fs::path src = root_ / "src";
        Write(src / "config.json", R"({"main_version": 1})");
        Write(src / "lua/Main.lua", "started = true");
        const std::string padding(1000, '-');
        for (int i = 0; i < files - 1; ++i) {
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
    const int files = static_cast<int>(state.range(0));
    const BenchGame& game = BenchGame::Get(files);
    AppFramework::StartUp();
    engine::Console::SetSink([](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
    const std::string packaged = std::string(platform) == "ios" ? "Raw" : "StreamingAssets";
    const std::string copy = "cp -r '" + (game.Game() / packaged).string() + "' '" +
                             game.CopyTarget().string() + "'";
    int frames = 0;
    bench::Pairs pairs;
    for (auto _ : state) {
        state.SetIterationTime(pairs.Run([&] { frames = FirstLaunch(game, platform); },
                                         [&] {
                                             if (std::system(copy.c_str()) != 0) throw std::runtime_error("cp -r failed");
                                         },
                                         [&] {
                                             fs::remove_all(game.Persistent());
                                             fs::remove_all(game.CopyTarget());
                                         }));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * files);
    state.counters["frames"] = frames;
    bench::Report(state, pairs,
                  std::string("first-launch extraction (") + platform + "), " + std::to_string(files / 1000) +
                      "k files, vs cp -r",
                  bench::AtMost(1.5));
    engine::Console::SetSink({});
    engine::Application::Reset();
    engine::DeviceProfile::ResetCurrent();
    engine::StoredSettings::Close();
}
// Few iterations: the largest launch takes about a second.
BENCHMARK_CAPTURE(BM_FirstLaunchBesideCpR, android, "android")
    ->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstLaunchBesideCpR, ios, "ios")
    ->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
