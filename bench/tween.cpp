// Cost of the tween runner: one frame stepping N live tweens (half progress tweens of a Bezier
// offset, half path tweens through eight waypoints, as the transform's motion members make them),
// against a plain loop that writes the same transforms the same values, paired in every iteration.
// The ratio is what the runner adds to the curve and path evaluation itself.
#include <benchmark/benchmark.h>

#include "bench/Paired.h"

#include <cmath>
#include <string>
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

void BM_TweenRunnerBesidePlainLoop(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Scene scene(count);
    scene.world.Step(kFrame);  // every tween begins
    float seconds = kFrame;
    bench::Pairs pairs;
    for (auto _ : state) {
        pairs.Run([&] { scene.world.Step(kFrame); }, [&] { scene.PlainFrame(seconds += kFrame); });
    }
    state.SetItemsProcessed(state.iterations() * count);
    bench::Report(state, pairs, "tween runner frame, " + std::to_string(count / 1000) + "k tweens, vs a plain loop",
                  bench::kNoGoal);
}
BENCHMARK(BM_TweenRunnerBesidePlainLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
