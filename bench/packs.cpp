// Resource pack loading beside its baselines, paired in each iteration (ours / baseline; below 1
// is faster than the baseline):
//   LoadFromMemory  beside memcpy into a new array (loading copies the bytes once and checks them)
//   texture asset   beside libpng decoding the same PNG straight into a buffer
//   ResourceManager beside a plain sized read of the same files (open, size, one read into an
//                   array of that size): 200 scrambled packs (md5 names) with dependencies, built
//                   by the pack tool and loaded, synchronously and through the asynchronous
//                   pipeline; chain:0 shares ten common packs, chain:1 is one long chain
//   the floor       beside the same read: just reading, unscrambling and checksumming every file
//                   into buffers kept until the end, what the manager cannot do without
#include "platform/engine/core/Application.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleBuilder.h"
#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/assets/ResourcePack.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/core/World.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/EngineAppHost.h"
#include "src/AppFramework/ResourceManager.h"
#include "src/AppFramework/Util.h"
#include "src/tools/PackTool.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <png.h>

#include <benchmark/benchmark.h>

#include "bench/Paired.h"

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {


// Text payloads of 256 KiB each, as script and data packs hold.
std::vector<std::uint8_t> TextPack(std::size_t size) {
    std::mt19937 gen(3);
    engine::AssetBundleBuilder builder("text.bytes");
    const std::size_t chunk = 256 << 10;
    for (std::size_t done = 0, i = 0; done < size; done += chunk, ++i) {
        std::string text(chunk, ' ');
        for (char& c : text) c = static_cast<char>('a' + gen() % 26);
        builder.AddText("assets/data/file" + std::to_string(i) + ".txt", text);
    }
    return builder.Build();
}

void BM_LoadFromMemoryBesideMemcpy(benchmark::State& state) {
    const auto pack = TextPack(static_cast<std::size_t>(state.range(0)));
    bench::Pairs pairs;
    for (auto _ : state) {
        state.SetIterationTime(pairs.Run(
            [&] {
                auto bundle = engine::AssetBundle::LoadFromMemory(pack);
                if (!bundle) throw std::runtime_error("pack did not load");
                bundle->Unload(true);
            },
            [&] {
                std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[pack.size()]);
                std::memcpy(copy.get(), pack.data(), pack.size());
                benchmark::DoNotOptimize(copy.get());
            }));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pack.size()));
    bench::Report(state, pairs, "pack from memory, " + std::to_string(state.range(0) >> 20) + " MiB, vs memcpy",
                  bench::kNoGoal);
}
BENCHMARK(BM_LoadFromMemoryBesideMemcpy)->Arg(8 << 20)->Arg(64 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TextureAssetBesideLibpng(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    engine::Texture2D texture(side, side);
    std::mt19937 gen(5);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            texture.SetPixel32(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                      static_cast<std::uint8_t>(gen() % 8), 255});
    const auto png = texture.EncodeToPNG();
    const auto pack = engine::AssetBundleBuilder("textures.bytes").AddTexture("assets/t.png", png).Build();
    bench::Pairs pairs;
    for (auto _ : state) {
        state.SetIterationTime(pairs.Run(
            [&] {
                auto bundle = engine::AssetBundle::LoadFromMemory(pack);
                auto loaded = bundle->LoadAsset<engine::Texture2D>("t");
                if (!loaded) throw std::runtime_error("texture did not load");
                bundle->Unload(true);
            },
            [&] {
                png_image image;
                std::memset(&image, 0, sizeof image);
                image.version = PNG_IMAGE_VERSION;
                png_image_begin_read_from_memory(&image, png.data(), png.size());
                image.format = PNG_FORMAT_RGBA;
                std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
                png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
                png_image_free(&image);
                benchmark::DoNotOptimize(pixels.data());
            }));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * side * side);
    bench::Report(state, pairs, "texture asset " + std::to_string(side) + "^2 vs libpng", bench::kNoGoal);
}
BENCHMARK(BM_TextureAssetBesideLibpng)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

namespace fs = std::filesystem;

// A game of 200 packs of 64 KiB of text each, packed scrambled and installed in the data folder
// as the first launch leaves it. Shared: ten base packs in a chain, every other pack needing two of
// them, as games share common packs. Chain: each pack needs the one before, so every load walks
// a long closure (the worst case). Made once, removed at exit.
enum class Topology { Shared, Chain };

class PackedGame {
public:
    static constexpr int packCount = 200;
    static constexpr int baseCount = 10;

    // The game, with the application folders and path maps set to it.
    static PackedGame& Get(Topology topology) {
        static PackedGame shared(Topology::Shared);
        static PackedGame chain(Topology::Chain);
        PackedGame& game = topology == Topology::Shared ? shared : chain;
        game.Activate();
        return game;
    }
    ~PackedGame() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The bytes of every packaged pack file, as the loader reads them.
    const std::vector<std::string>& files() const { return files_; }
    std::size_t totalBytes() const { return totalBytes_; }

private:
    explicit PackedGame(Topology topology) {
        std::string pattern = (fs::temp_directory_path() / "gamehost-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        root_ = pattern;
        const fs::path src = root_ / "src";
        Write(src / "config.json", R"({"main_version": 1})");
        std::mt19937 gen(11);
        std::string deps = "{";
        auto name = [](int i) { return "\"p" + std::to_string(i) + "\""; };
        for (int i = 0; i < packCount; ++i) {
            std::string text(64 << 10, ' ');
            for (char& c : text) c = static_cast<char>('a' + gen() % 26);
            Write(src / "res" / ("p" + std::to_string(i)) / "data.txt", text);
            if (i == 0) continue;
            const bool chained = topology == Topology::Chain || i < baseCount;
            deps += std::string(i > 1 ? ", " : "") + name(i) + ": [" +
                    (chained ? name(i - 1) : name(i % baseCount) + ", " + name((i / baseCount) % baseCount)) + "]";
        }
        deps += "}";
        Write(src / "pack.json", R"({"usexor": true, "dependencies": )" + deps + "}");

        settings_.dataPath = (root_ / "game").string();
        settings_.persistentDataPath = (root_ / "persistent").string();
        engine::Application::Configure(settings_);
        AppFramework::AppHost::Install(std::make_shared<AppFramework::EngineAppHost>());
        const fs::path packaged = root_ / "game" / "StreamingAssets";
        tools::PackTool::Run(src, packaged);

        // The installed state: every file copied, path maps and scrambling on.
        const auto packSettings = tools::PackTool::Settings::Load(src);
        forward_ = std::make_shared<AppFramework::AppConst::PathMap>();
        backward_ = std::make_shared<AppFramework::AppConst::PathMap>();
        const std::string data = AppFramework::Util::DataPath();
        fs::create_directories(data);
        auto install = [&](const std::string& logical) {
            const std::string stored = tools::PackTool::StoredName(logical, packSettings);
            (*forward_)[logical] = stored;
            (*backward_)[stored] = logical;
            fs::copy_file(packaged / stored, data + stored, fs::copy_options::overwrite_existing);
            files_.push_back(data + stored);
            totalBytes_ += fs::file_size(data + stored);
        };
        install(AppFramework::AppConst::Dependence_file);
        for (int i = 0; i < packCount; ++i) install(tools::PackTool::PackLogicalName("p" + std::to_string(i), packSettings));
    }

    void Activate() {
        engine::Application::Configure(settings_);
        AppFramework::AppConst::path2md5_Map = forward_;
        AppFramework::AppConst::md52path_Map = backward_;
        AppFramework::AppConst::usexor = true;
    }

    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path root_;
    engine::Application::Settings settings_;
    std::shared_ptr<AppFramework::AppConst::PathMap> forward_, backward_;
    std::vector<std::string> files_;
    std::size_t totalBytes_ = 0;
};

// One file opened, sized and read whole with one read into an array of that size.
std::unique_ptr<std::uint8_t[]> ReadSized(const std::string& file, std::size_t& size) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + file);
    struct stat info {};
    ::fstat(fd, &info);
    size = static_cast<std::size_t>(info.st_size);
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
    const bool whole = ::read(fd, bytes.get(), size) == static_cast<ssize_t>(size);
    ::close(fd);
    if (!whole) throw std::runtime_error("short read of " + file);
    return bytes;
}

// The floor of any loader: every file read as ReadSized does.
void ReadRaw(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::size_t size = 0;
        auto bytes = ReadSized(file, size);
        benchmark::DoNotOptimize(bytes.get());
    }
}

// What no loader can skip, beside the plain read: each file read whole into a buffer of its own
// (the manager holds every pack it loaded, so 200 buffers stay live at once), unscrambled with
// its stored name and its body checksummed. The buffers are made once, outside the timing, so
// neither allocation nor the heap's habits count: this is the work alone. The gap between this
// and the manager's figures is the manager's own cost; the gap between this and 1 is the work
// the packs' format asks for.
void BM_ReadXorChecksumFloorBesideRawRead(benchmark::State& state) {
    PackedGame& game = PackedGame::Get(Topology::Shared);
    std::vector<std::pair<std::unique_ptr<std::uint8_t[]>, std::size_t>> buffers;
    std::vector<std::string> keys;
    for (const std::string& file : game.files()) {
        std::size_t size = 0;
        auto bytes = ReadSized(file, size);
        buffers.emplace_back(std::move(bytes), size);
        keys.push_back(file.substr(file.rfind('/') + 1));
    }
    bench::Pairs pairs;
    std::uint32_t sum = 0;
    for (auto _ : state) {
        state.SetIterationTime(pairs.Run(
            [&] {
                for (std::size_t i = 0; i < buffers.size(); ++i) {
                    const std::string& file = game.files()[i];
                    auto& [bytes, size] = buffers[i];
                    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
                    if (fd < 0) throw std::runtime_error("cannot open " + file);
                    struct stat info {};
                    ::fstat(fd, &info);
                    const bool whole = static_cast<std::size_t>(info.st_size) == size &&
                                       ::read(fd, bytes.get(), size) == static_cast<ssize_t>(size);
                    ::close(fd);
                    if (!whole) throw std::runtime_error("short read of " + file);
                    const std::span<std::uint8_t> span(bytes.get(), size);
                    AppFramework::Util::XorInPlace(span, keys[i]);
                    sum ^= engine::ResourcePack::Crc32(span.subspan(engine::ResourcePack::headerSize));
                }
            },
            [&] { ReadRaw(game.files()); }));
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * game.totalBytes()));
    bench::Report(state, pairs, "pack read floor (read + unscramble + checksum into live buffers), vs plain sized read",
                  bench::kNoGoal);
}
BENCHMARK(BM_ReadXorChecksumFloorBesideRawRead)->UseManualTime()->Unit(benchmark::kMillisecond);

// A world with a manager and the manifest in place, as a game's first script leaves it.
struct ManagerWorld {
    ManagerWorld() {
        world.AddPhaseHook(engine::FramePhase::BeginFrame, "asset operations", [] { engine::AssetOperation::PollAll(); });
        manager = world.CreateObject("GameManager")->AddComponent<AppFramework::ResourceManager>();
    }
    void LoadManifest() {
        auto assets = manager->LoadAsset(AppFramework::AppConst::Dependence_file, {"AssetBundleManifest"});
        if (!assets || !assets->front()) throw std::runtime_error("no manifest");
        manager->assetBundleManifest = std::dynamic_pointer_cast<engine::AssetBundleManifest>(assets->front());
    }
    engine::World world;
    AppFramework::ResourceManager* manager = nullptr;
};

// Times `loadAll` (loading every pack, then unloading them all) beside a plain read of the same files.
template <class LoadAll>
void TimeBesideRawRead(benchmark::State& state, PackedGame& game, ManagerWorld& host, LoadAll loadAll,
                       const std::string& figure) {
    bench::Pairs pairs;
    for (auto _ : state) {
        state.SetIterationTime(pairs.Run(
            [&] {
                host.LoadManifest();
                loadAll();
                host.manager->UnloadAllLoadedAssetBundles(true);
            },
            [&] { ReadRaw(game.files()); }));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * game.totalBytes()));
    bench::Report(state, pairs, figure + (state.range(0) ? ", one long chain" : ", shared dependencies") +
                                    ", vs plain sized read",
                  bench::AtMost(1.5));
}

void BM_ScrambledPacksSyncBesideRawRead(benchmark::State& state) {
    PackedGame& game = PackedGame::Get(static_cast<Topology>(state.range(0)));
    ManagerWorld host;
    TimeBesideRawRead(state, game, host, [&] {
        for (int i = PackedGame::packCount - 1; i >= 0; --i) {
            auto assets = host.manager->LoadAsset("p" + std::to_string(i), {"data"});
            if (!assets || !assets->front()) throw std::runtime_error("a pack did not load");
        }
    }, "pack read");
}
BENCHMARK(BM_ScrambledPacksSyncBesideRawRead)->ArgName("chain")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScrambledPacksAsyncBesideRawRead(benchmark::State& state) {
    PackedGame& game = PackedGame::Get(static_cast<Topology>(state.range(0)));
    ManagerWorld host;
    std::int64_t frames = 0;
    TimeBesideRawRead(state, game, host, [&] {
        int answered = 0;
        for (int i = PackedGame::packCount - 1; i >= 0; --i) {
            host.manager->LoadAsset("p" + std::to_string(i), {"data"},
                                    [&answered](const AppFramework::ResourceManager::Assets& assets) {
                                        if (assets.empty() || !assets.front()) throw std::runtime_error("no asset");
                                        ++answered;
                                    });
        }
        while (answered < PackedGame::packCount) {
            host.world.Step(1.0f / 60);
            if (++frames > 100000) throw std::runtime_error("the asynchronous loads never finished");
        }
    }, "asynchronous pack read");
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations() + 1);  // and the warm-up
}
BENCHMARK(BM_ScrambledPacksAsyncBesideRawRead)->ArgName("chain")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
