// Cost of one frame for many objects whose frame function a script attached through
// "Update_Lua", against a raw loop of lua_pcall on the same Lua functions, paired in each
// iteration. The ratio shows what the forwarders and the frame machinery add to the Lua calls.
#include <benchmark/benchmark.h>

#include "bench/Paired.h"

#include <lua.hpp>

#include <string>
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

// One engine frame beside one raw pass over the same functions, in the same iteration.
void BM_ForwardedFrameBesideRawPcall(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Scene scene(count);
    bench::Pairs pairs;
    for (auto _ : state) {
        state.SetIterationTime(pairs.Run([&] { scene.world.Step(kFrame); }, [&] { scene.RawFrame(); }));
    }
    state.SetItemsProcessed(state.iterations() * count);
    bench::Report(state, pairs, "forwarded frame, " + std::to_string(count / 1000) + "k objects, vs raw lua_pcall loop",
                  bench::AtMost(1.3));
    if (!scene.console.Texts(engine::LogLevel::Error).empty()) state.SkipWithError("a frame function failed");
}
BENCHMARK(BM_ForwardedFrameBesideRawPcall)
    ->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
