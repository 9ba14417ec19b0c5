// Byte-level utilities beside their baselines, timed in the same iteration so each row carries
// its own ratio (ours / baseline; below 1 is faster than the baseline):
//   xor          beside memcpy into a new array (xor too returns a new array, so this is its floor)
//   md5file      beside the system's md5sum on the same file
//   LZMA decode  beside `xz -d --format=lzma` on the same .lzma file (file to file, and in memory)
#include "platform/engine/core/Files.h"
#include "src/AppFramework/LzmaCodec.h"
#include "src/AppFramework/Util.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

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
    const auto size = static_cast<std::size_t>(state.range(0));
    auto data = RandomBytes(size);
    const std::string key = "0123456789abcdef0123456789abcdef.vostrid.bytes";  // a stored pack name
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto out = AppFramework::Util::Xor(data, key);
        auto t1 = Clock::now();
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size]);
        std::memcpy(copy.get(), data.data(), size);
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(out.data());
        ours += Seconds(t0, t1);
        base += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["ratio_vs_memcpy"] = ours / base;
}
BENCHMARK(BM_XorBesideMemcpy)->Arg(4 << 20)->Arg(64 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Md5FileBesideMd5sum(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string path = Scratch::Get().Path("md5.bin");
    WriteFile(path, RandomBytes(size));
    const std::string command = "md5sum " + Quote(path) + " > /dev/null";
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto digest = AppFramework::Util::md5file(path);
        auto t1 = Clock::now();
        Shell(command);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(digest);
        ours += Seconds(t0, t1);
        base += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["ratio_vs_md5sum"] = ours / base;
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
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        AppFramework::Util::DecompressFileLZMA(packed, ourOut);
        auto t1 = Clock::now();
        Shell(command);
        auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        base += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["ratio_vs_xz"] = ours / base;
}
BENCHMARK(BM_LzmaDecodeFileBesideXz)->Arg(32 << 20)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LzmaDecodeMemoryBesideXz(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string& packedPath = LzmaInput(size);
    const auto packed = engine::ReadFileBytes(packedPath);
    const std::string command = "xz -d --format=lzma -c " + Quote(packedPath) + " > /dev/null";
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto out = AppFramework::Util::Decompress(packed);
        auto t1 = Clock::now();
        Shell(command);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(out.data());
        if (out.size() != size) state.SkipWithError("decoded size differs");
        ours += Seconds(t0, t1);
        base += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["ratio_vs_xz"] = ours / base;
}
BENCHMARK(BM_LzmaDecodeMemoryBesideXz)->Arg(32 << 20)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
