// Cost of one frame for many objects whose frame function a script attached through
// "Update_Lua", against a raw loop of lua_pcall on the same Lua functions, measured in the same
// run. The ratio shows what the forwarders and the frame machinery add to the Lua calls.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <vector>

#include "RawPcall.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/World.h"
#include "platform/lua/State.h"
#include "src/Extends/UpdateExt.h"
#include "src/bind/MyLuaBinder.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A world of `count` objects, each with its own Lua frame function attached from a script.
struct Scene {
    explicit Scene(int count) {
        binder.Bind(state);
        state.Start();
        std::vector<engine::SceneObject*> objects;
        for (int i = 0; i < count; ++i) objects.push_back(world.CreateObject("ticker"));
        state.DoString(R"(
            ticks = 0
            return function(objects)
                for _, object in ipairs(objects) do
                    object:Update_Lua(function() ticks = ticks + 1 end)
                end
            end
        )").at(0).As<lua::Function>().Call(objects);
        for (engine::SceneObject* object : objects) {
            functions.push_back(object->GetComponent<Extends::UpdateExt>()->updateFunc.RefNumber());
        }
        world.Step(kFrame);  // every Start
    }

    void RawFrame() { benchsupport::RawPcallPass(state.LuaState(), functions); }
    double SecondsPerRawFrame() { return benchsupport::SecondsPerRawPcallPass(state.LuaState(), functions); }

    engine::ConsoleRecorder console;  // an unexpected error would otherwise print every frame
    AppFramework::MyLuaBinder binder;
    lua::State state;
    engine::World world;
    std::vector<int> functions;
};

void BM_ForwardedFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Scene scene(count);
    const double baseline = scene.SecondsPerRawFrame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.world.Step(kFrame);
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["objects"] = count;
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["us_raw_pcall"] = baseline * 1e6;
    state.counters["x_raw_pcall"] = perFrame / baseline;
    if (!scene.console.Texts(engine::LogLevel::Error).empty()) state.SkipWithError("a frame function failed");
}
BENCHMARK(BM_ForwardedFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline on its own.
void BM_RawPcallLoop(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.RawFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawPcallLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
