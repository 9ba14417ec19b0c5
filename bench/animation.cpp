// Cost of the animation system: one frame of N objects, each with a state animator whose one
// state loops a clip of two float curves (local x and local scale y) and one event, against a
// plain loop that evaluates the same curves, writes the same fields and makes the same calls,
// paired in every iteration. The ratio is what the animator adds to the curve evaluation itself.
#include <benchmark/benchmark.h>

#include "bench/Paired.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimationComponents.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/animation/StateAnimator.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/World.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60;

class Counter : public engine::Behaviour {
public:
    void Ping(int amount) { count += amount; }
    long count = 0;
};

struct Scene {
    engine::World world;
    std::shared_ptr<engine::AnimClip> clip = std::make_shared<engine::AnimClip>();
    std::vector<engine::Transform*> movers;
    std::vector<Counter*> counters;

    explicit Scene(int count) {
        engine::RegisterAnimationComponents();
        engine::ComponentRegistry::Register<Counter>("BenchCounter").Callable("Ping", &Counter::Ping);
        engine::AnimationSystem::Install(world);
        clip->SetName("bob");
        clip->length = 1;
        clip->loop = true;
        clip->curves = {{"", "", "localPosition.x", engine::Curve({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 0, 0, 0}})},
                        {"", "", "localScale.y", engine::Curve::Linear(0, 1, 1, 3)}};
        clip->events = {{0.5f, "Ping", std::int32_t{1}}};
        auto graph = std::make_shared<engine::AnimGraph>();
        graph->states = {{"Bob", clip, 1, {}}};
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* object = world.CreateObject("mover");
            counters.push_back(object->AddComponent<Counter>());
            object->AddComponent<engine::StateAnimator>()->graph = graph;
            movers.push_back(&object->GetTransform());
        }
    }

    // The same work without the animator, `from` to `to` seconds into the clip.
    void PlainFrame(float from, float to) {
        const float time = std::fmod(to, clip->length);
        const bool crossed = std::fmod(from, 1.0f) < 0.5f && time >= 0.5f;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // Each animator evaluates its own curves, so the loop does too.
            const float x = clip->curves[0].curve.Evaluate(time);
            const float y = clip->curves[1].curve.Evaluate(time);
            Vector3 position = movers[i]->GetLocalPosition();
            position.x = x;
            movers[i]->SetLocalPosition(position);
            Vector3 scale = movers[i]->GetLocalScale();
            scale.y = y;
            movers[i]->SetLocalScale(scale);
            if (crossed) counters[i]->Ping(1);
        }
        benchmark::ClobberMemory();
    }
};

void BM_AnimatorsBesidePlainLoop(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Scene scene(count);
    scene.world.Step(kFrame);  // every animator enters its state
    float seconds = 0;
    bench::Pairs pairs;
    for (auto _ : state) {
        pairs.Run([&] { scene.world.Step(kFrame); },
                  [&] {
                      scene.PlainFrame(seconds, seconds + kFrame);
                      seconds += kFrame;
                  });
    }
    state.SetItemsProcessed(state.iterations() * count);
    bench::Report(state, pairs, "animation frame, " + std::to_string(count / 1000) + "k animators, vs a plain loop",
                  bench::kNoGoal);
}
BENCHMARK(BM_AnimatorsBesidePlainLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
