// Cost of one engine frame with many scripted objects, against a plain loop making the same
// virtual calls in the same iteration, so the ratio shows what the frame machinery adds.
#include <benchmark/benchmark.h>

#include "bench/Paired.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/World.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

struct Plain {
    virtual ~Plain() = default;
    virtual void FixedUpdate() {}
    virtual void Update() = 0;
    virtual void LateUpdate() {}
};
struct PlainSpinner : Plain {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

// One frame's worth of bare virtual calls: the three per-object hooks a frame makes.
void PlainFrame(std::vector<std::unique_ptr<Plain>>& objects) {
    for (auto& object : objects) object->FixedUpdate();
    for (auto& object : objects) object->Update();
    for (auto& object : objects) object->LateUpdate();
    benchmark::ClobberMemory();
}

void BM_WorldFrameBesideVirtualCalls(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i) world.CreateObject("spinner")->AddComponent<Spinner>();
    // A fixed step every frame, so each frame makes all three hook calls per object.
    world.GetClock().SetFixedDeltaTime(1.0f / 60);
    world.Step(1.0f / 60);  // runs every Start
    std::vector<std::unique_ptr<Plain>> plain;
    for (int i = 0; i < count; ++i) plain.push_back(std::make_unique<PlainSpinner>());
    bench::Pairs pairs;
    for (auto _ : state) pairs.Run([&] { world.Step(1.0f / 60); }, [&] { PlainFrame(plain); });
    state.SetItemsProcessed(state.iterations() * count);
    bench::Report(state, pairs, "engine frame, " + std::to_string(count / 1000) + "k behaviours, vs bare virtual calls",
                  bench::kNoGoal);
}
BENCHMARK(BM_WorldFrameBesideVirtualCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Scene set-up cost: creating the objects with their components and destroying them.
void BM_CreateAndDestroy(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) world.CreateObject("spinner")->AddComponent<Spinner>();
        world.DestroyObjectsNotKept();
        world.Step(1.0f / 60);  // frees them
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateAndDestroy)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
