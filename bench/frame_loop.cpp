// Cost of one engine frame with many scripted objects, against a plain loop making the same
// virtual calls, so the ratio shows what the frame machinery adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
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

double SecondsPerPlainFrame(int count) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    constexpr int kRounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) PlainFrame(objects);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_WorldFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i) world.CreateObject("spinner")->AddComponent<Spinner>();
    // A fixed step every frame, so each frame makes all three hook calls per object.
    world.GetClock().SetFixedDeltaTime(1.0f / 60);
    world.Step(1.0f / 60);  // runs every Start
    const double baseline = SecondsPerPlainFrame(count);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) world.Step(1.0f / 60);
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["objects"] = count;
    state.counters["x_bare_calls"] = perFrame / baseline;
}
BENCHMARK(BM_WorldFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline on its own: the same hook calls in a bare loop.
void BM_BaselineVirtualCalls(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) PlainFrame(objects);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BaselineVirtualCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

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

BENCHMARK_MAIN();
