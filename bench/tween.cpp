// Cost of the tween runner: one frame stepping N live tweens (half progress tweens of a Bezier
// offset, half path tweens through eight waypoints, as the transform's motion members make them),
// against a plain loop that writes the same transforms the same values, measured in the same run.
// The ratio (x_plain_loop) is what the runner adds to the curve and path evaluation itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/engine/core/World.h"
#include "platform/engine/tween/TweenPath.h"
#include "platform/engine/tween/TweenRunner.h"
#include "src/components/motion/TransformLuaExtensions.h"

namespace {

using components::TransformLuaExtensions;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60;
constexpr float kDuration = 2;

struct Scene {
    engine::World world;
    std::vector<engine::Transform*> movers;
    std::vector<Vector3> begins;
    std::vector<engine::TweenPath> paths;  // the paths of the odd movers

    explicit Scene(int count) {
        engine::TweenRunner::Install(world);
        for (int i = 0; i < count; ++i) {
            engine::Transform& mover = world.CreateObject("mover")->GetTransform();
            const Vector3 begin{static_cast<float>(i % 100), static_cast<float>(i / 100), 0};
            mover.SetPosition(begin);
            movers.push_back(&mover);
            begins.push_back(begin);
            if (i % 2 == 0) {
                TransformLuaExtensions::DoBezierBy(&mover, End(), Control(), kDuration)
                    ->SetEase(engine::Ease::Linear)
                    .SetLoops(-1);
            } else {
                TransformLuaExtensions::DoBezier(mover, begin, begin + End(), begin + Control(), 8, kDuration,
                                                 engine::PathKind::Linear, engine::PathFacing::Ignore, 0)
                    ->SetEase(engine::Ease::Linear)
                    .SetLoops(-1);
                std::vector<Vector3> points{begin};
                const auto waypoints = TransformLuaExtensions::GetBezierPoints(begin, begin + Control(), begin + End(), 8);
                points.insert(points.end(), waypoints.begin(), waypoints.end());
                paths.emplace_back(engine::PathKind::Linear, points, 10);
            }
        }
    }
    static Vector3 End() { return {4, 0, 0}; }
    static Vector3 Control() { return {2, 3, 0}; }

    // The same writes without the runner, at the time `seconds` into the tweens.
    void PlainFrame(float seconds) {
        const float progress = std::fmod(seconds, kDuration) / kDuration;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            if (i % 2 == 0) {
                movers[i]->SetPosition(begins[i] +
                                       TransformLuaExtensions::CalculateBezierPoint(progress, {}, Control(), End()));
            } else {
                movers[i]->SetPosition(paths[i / 2].PointAt(progress));
            }
        }
        benchmark::ClobberMemory();
    }
};

double SecondsPerPlainFrame(Scene& scene) {
    constexpr int kRounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) scene.PlainFrame(static_cast<float>(i) * kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_TweenRunnerFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Scene scene(count);
    scene.world.Step(kFrame);  // every tween begins
    const double baseline = SecondsPerPlainFrame(scene);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.world.Step(kFrame);
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["tweens"] = count;
    state.counters["plain_loop_us"] = baseline * 1e6;
    state.counters["runner_us"] = perFrame * 1e6;
    state.counters["x_plain_loop"] = perFrame / baseline;
}
BENCHMARK(BM_TweenRunnerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline on its own.
void BM_PlainLoopFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    float seconds = 0;
    for (auto _ : state) scene.PlainFrame(seconds += kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLoopFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
