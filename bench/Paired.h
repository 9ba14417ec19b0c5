#pragma once
// Paired timings, so a ratio means something on a busy machine: every iteration runs the measured
// side and its baseline back to back on the same data, in alternating order (the one that runs
// second finds the caches the first one left), after one untimed warm-up pair. The ratio of a
// figure is the median of the per-iteration ratios. Each benchmark shows both times and the ratio
// as counters; at exit the program prints one "figure:" line per figure with its goal, which
// scripts/bench-summary gathers into the table `make bench` ends with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

template <class F>
double TimeOnce(F&& work) {
    const auto start = Clock::now();
    work();
    benchmark::ClobberMemory();
    return Seconds(start, Clock::now());
}

// What a figure is measured against: a ratio must stay at or below `most`; a plain value (a
// duration, a size) must stay below it. `most` 0: shown without a goal.
struct Goal {
    double most = 0;
    bool ratio = true;
};
inline Goal AtMost(double ratio) { return {ratio, true}; }
inline Goal Below(double value) { return {value, false}; }
inline constexpr Goal kNoGoal{};

class Pairs {
public:
    // Runs `ours` and `base` once each; returns the seconds `ours` took (for manual timing).
    // `prepare`, untimed, comes before every pair, the warm-up's too.
    template <class Ours, class Base>
    double Run(Ours&& ours, Base&& base) {
        return Run(ours, base, [] {});
    }
    template <class Ours, class Base, class Prepare>
    double Run(Ours&& ours, Base&& base, Prepare&& prepare) {
        if (!warm_) {
            prepare();
            ours();
            base();
            warm_ = true;
        }
        prepare();
        double o = 0, b = 0;
        if (ours_.size() % 2 == 0) {
            b = TimeOnce(base);
            o = TimeOnce(ours);
        } else {
            o = TimeOnce(ours);
            b = TimeOnce(base);
        }
        ours_.push_back(o);
        base_.push_back(b);
        return o;
    }

    bool Empty() const { return ours_.empty(); }
    double MeanOurs() const { return Mean(ours_); }
    double MeanBase() const { return Mean(base_); }
    double MedianRatio() const {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < ours_.size(); ++i) {
            if (base_[i] > 0) ratios.push_back(ours_[i] / base_[i]);
        }
        if (ratios.empty()) return 0;
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        return ratios[ratios.size() / 2];
    }

private:
    static double Mean(const std::vector<double>& values) {
        double sum = 0;
        for (double v : values) sum += v;
        return values.empty() ? 0 : sum / static_cast<double>(values.size());
    }

    bool warm_ = false;
    std::vector<double> ours_, base_;
};

struct Figure {
    std::string name;
    double ours = 0, base = 0, ratio = 0;
    Goal goal;
};

inline std::map<std::string, Figure>& Figures() {
    static std::map<std::string, Figure> figures;
    return figures;
}
inline std::vector<std::string>& FigureOrder() {
    static std::vector<std::string> order;
    return order;
}

inline void Record(const Figure& figure) {
    if (!Figures().count(figure.name)) FigureOrder().push_back(figure.name);
    Figures()[figure.name] = figure;
}

// The counters of one benchmark run (microseconds of each side per iteration, and the ratio),
// and its figure for the summary; a repeated run replaces the figure.
inline void Report(benchmark::State& state, const Pairs& pairs, const std::string& figure, Goal goal) {
    if (pairs.Empty()) return;
    state.counters["us_ours"] = pairs.MeanOurs() * 1e6;
    state.counters["us_base"] = pairs.MeanBase() * 1e6;
    state.counters["ratio"] = pairs.MedianRatio();
    Record({figure, pairs.MeanOurs(), pairs.MeanBase(), pairs.MedianRatio(), goal});
}

inline std::string Duration(double seconds) {
    char text[32];
    if (seconds >= 1) std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    return text;
}

// One line per figure: "figure: NAME | ours | baseline | ratio | goal | verdict". A plain value
// carries its own text in `ours` and no baseline.
inline void PrintFigures() {
    for (const std::string& name : FigureOrder()) {
        const Figure& f = Figures()[name];
        char goal[48] = "-";
        const char* verdict = "";
        if (f.goal.most > 0) {
            const bool met = f.goal.ratio ? f.ratio <= f.goal.most : f.ratio < f.goal.most;
            std::snprintf(goal, sizeof goal, f.goal.ratio ? "<= %.2fx" : "< %g", f.goal.most);
            verdict = met ? "met" : "MISSED";
        }
        if (f.goal.ratio) {
            std::printf("figure: %s | %s | %s | %.2fx | %s | %s\n", f.name.c_str(), Duration(f.ours).c_str(),
                        Duration(f.base).c_str(), f.ratio, goal, verdict);
        } else {
            std::printf("figure: %s | %.1f | - | - | %s | %s\n", f.name.c_str(), f.ratio, goal, verdict);
        }
    }
    std::fflush(stdout);
}

inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    PrintFigures();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

#define GAMEHOST_BENCH_MAIN() \
    int main(int argc, char** argv) { return bench::Main(argc, argv); }
