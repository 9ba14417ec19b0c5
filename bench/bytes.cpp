// Byte-level utilities beside their baselines, paired in each iteration (ours / baseline; below
// 1 is faster than the baseline):
//   xor          beside memcpy into a new array (xor too returns a new array, so this is its
//                floor); the heap keeps its memory, so neither side pays page faults
//   md5file      beside the system's md5sum on the same file
//   LZMA decode  beside `xz -d --format=lzma` on the same .lzma file (file to file, and in memory)
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Files.h"
#include "src/AppFramework/LzmaCodec.h"
#include "src/AppFramework/Util.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include "bench/Paired.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Scratch files shared by the benchmarks, made once and removed at exit.
class Scratch {
public:
    static Scratch& Get() {
        static Scratch scratch;
        return scratch;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    Scratch() {
        dir_ = fs::temp_directory_path() / ("gh-bench-bytes-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        // The run's data folder, where the file-to-file decoder may write.
        engine::Application::Settings settings;
        settings.persistentDataPath = dir_.string();
        engine::Application::Configure(settings);
    }
    fs::path dir_;
};

void Shell(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

std::string Quote(const std::string& path) { return "'" + path + "'"; }

std::vector<std::uint8_t> RandomBytes(std::size_t size) {
    std::mt19937_64 gen(42);
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint64_t v = gen();
        std::memcpy(bytes.data() + i, &v, 8);
    }
    return bytes;
}

// Script-like text: compresses the way game scripts and lists do.
std::vector<std::uint8_t> ScriptText(std::size_t size) {
    const char* words[] = {"local ", "function ", "return ", "end\n", "self.", "value", " = ", "nil", "if ", " then\n",
                           "for i = 1, #list do\n", "table.insert(", ")\n", "\"name\"", "0.5", "ui_panel_"};
    std::mt19937 gen(7);
    std::vector<std::uint8_t> out;
    out.reserve(size);
    while (out.size() < size) {
        const char* w = words[gen() % 16];
        out.insert(out.end(), w, w + std::strlen(w));
        if (gen() % 5 == 0) {
            std::string n = std::to_string(gen() % 100000);
            out.insert(out.end(), n.begin(), n.end());
        }
    }
    out.resize(size);
    return out;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void BM_XorBesideMemcpy(benchmark::State& state) {
    // Every block from the heap, kept when freed: a new array reuses memory already touched.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const auto size = static_cast<std::size_t>(state.range(0));
    auto data = RandomBytes(size);
    const std::string key = "0123456789abcdef0123456789abcdef.vostrid.bytes";  // a stored pack name
    bench::Pairs pairs;
    for (auto _ : state) {
        // Both sides take a new array and free it, so both reuse the block the other just freed.
        const double seconds = pairs.Run([&] {
                                             const auto out = AppFramework::Util::Xor(data, key);
                                             benchmark::DoNotOptimize(out.data());
                                             benchmark::ClobberMemory();
                                         },
                                         [&] {
                                             std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size]);
                                             std::memcpy(copy.get(), data.data(), size);
                                             benchmark::DoNotOptimize(copy.get());
                                             benchmark::ClobberMemory();
                                         });
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    bench::Report(state, pairs, "xor of " + std::to_string(size >> 20) + " MiB, memory reused, vs memcpy",
                  size == (4u << 20) ? bench::AtMost(1.2) : bench::kNoGoal);
}
BENCHMARK(BM_XorBesideMemcpy)->Arg(4 << 20)->Arg(64 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Md5FileBesideMd5sum(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string path = Scratch::Get().Path("md5.bin");
    WriteFile(path, RandomBytes(size));
    const std::string command = "md5sum " + Quote(path) + " > /dev/null";
    bench::Pairs pairs;
    for (auto _ : state) {
        state.SetIterationTime(pairs.Run([&] { benchmark::DoNotOptimize(AppFramework::Util::md5file(path)); },
                                         [&] { Shell(command); }));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    bench::Report(state, pairs, "md5file of 128 MiB vs md5sum", bench::kNoGoal);
}
BENCHMARK(BM_Md5FileBesideMd5sum)->Arg(128 << 20)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A .lzma file made by the system tool (unknown length, end marker), as extraction reads.
const std::string& LzmaInput(std::size_t size) {
    static std::string packed;
    if (packed.empty()) {
        const std::string plain = Scratch::Get().Path("plain.txt");
        packed = plain + ".lzma";
        WriteFile(plain, ScriptText(size));
        Shell("xz --format=lzma -k -f " + Quote(plain));
    }
    return packed;
}

void BM_LzmaDecodeFileBesideXz(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string& packed = LzmaInput(size);
    const std::string ourOut = Scratch::Get().Path("ours.out");
    const std::string command = "xz -d --format=lzma -c " + Quote(packed) + " > " + Quote(Scratch::Get().Path("xz.out"));
    bench::Pairs pairs;
    for (auto _ : state) {
        state.SetIterationTime(
            pairs.Run([&] { AppFramework::Util::DecompressFileLZMA(packed, ourOut); }, [&] { Shell(command); }));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    bench::Report(state, pairs, "LZMA decode of 32 MiB, file to file, vs xz", bench::kNoGoal);
}
BENCHMARK(BM_LzmaDecodeFileBesideXz)->Arg(32 << 20)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LzmaDecodeMemoryBesideXz(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string& packedPath = LzmaInput(size);
    const auto packed = engine::ReadFileBytes(packedPath);
    const std::string command = "xz -d --format=lzma -c " + Quote(packedPath) + " > /dev/null";
    bench::Pairs pairs;
    std::size_t decoded = size;
    for (auto _ : state) {
        state.SetIterationTime(pairs.Run(
            [&] {
                auto out = AppFramework::Util::Decompress(packed);
                decoded = out.size();
                benchmark::DoNotOptimize(out.data());
            },
            [&] { Shell(command); }));
    }
    if (decoded != size) state.SkipWithError("decoded size differs");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    bench::Report(state, pairs, "LZMA decode of 32 MiB in memory vs xz", bench::AtMost(1.0));
}
BENCHMARK(BM_LzmaDecodeMemoryBesideXz)->Arg(32 << 20)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
