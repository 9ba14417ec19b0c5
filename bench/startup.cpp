// The demo game as a user starts it: `gamehost run` on the built demo with a fresh data folder, so
// each run is a first launch (extraction, hand-over, the script Main, its timers, quit). The
// whole process is timed and its peak resident memory read from the system's accounting; both
// bound what it costs to reach the first script.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Paired.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
};

Run RunDemo(const fs::path& dataDir) {
    const std::vector<std::string> args = {GAMEHOST_BINARY, "run", GAMEHOST_DEMO_DIR, "--data-dir", dataDir.string(),
                                           "--fresh"};
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto start = bench::Clock::now();
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Its output is not part of the figure.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child) throw std::runtime_error("wait4 failed");
    const double seconds = bench::Seconds(start, bench::Clock::now());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the demo run failed (status " + std::to_string(status) + ")");
    }
    return {seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};  // ru_maxrss is in KiB
}

void BM_DemoFirstLaunch(benchmark::State& state) {
    const fs::path dataDir = fs::temp_directory_path() / ("gamehost-bench-demo-" + std::to_string(::getpid()));
    RunDemo(dataDir);  // warm: the program and the demo in the page cache
    std::vector<double> times, peaks;
    for (auto _ : state) {
        const Run run = RunDemo(dataDir);
        times.push_back(run.seconds);
        peaks.push_back(run.peakMegabytes);
        state.SetIterationTime(run.seconds);
    }
    fs::remove_all(dataDir);
    auto median = [](std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    state.counters["ms"] = median(times) * 1e3;
    state.counters["peak_MB"] = median(peaks);
    bench::Record({"demo, start to quit (ms, first launch)", 0, 0, median(times) * 1e3, bench::Below(100)});
    bench::Record({"demo, peak resident memory (MB)", 0, 0, median(peaks), bench::Below(40)});
}
BENCHMARK(BM_DemoFirstLaunch)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
