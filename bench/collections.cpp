// Named references looked up by name, and an event channel raised to many listeners, each against
// a baseline measured in the same run:
//   - ReferObjects.Get over 10,000 names asked for in random order, from a fresh component (so the
//     lazy scan does all its work), against lookups in a prebuilt hash map;
//   - a GameEvent raise to 1,000 listeners whose response holds a Lua function, against a raw loop
//     of lua_pcall on the same functions.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "RawPcall.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/World.h"
#include "platform/lua/State.h"
#include "src/Extends/GameEvent.h"
#include "src/Extends/GameEventListener.h"
#include "src/Extends/ReferObjects.h"
#include "src/bind/MyLuaBinder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Fixture for the lookup benchmark. names[i] belongs to objects[i], and both the component and the
// hash map rely on that pairing; order holds the same names shuffled, so every lookup asks for a
// name that exists.
struct Names {
    explicit Names(int count) {
        holder = world.CreateObject("holder");
        for (int i = 0; i < count; ++i) {
            names.push_back("entry" + std::to_string(i));
            objects.push_back(world.CreateObject(names.back()));
        }
        order = names;
        // The fixed seed gives every run the same lookup order, so results can be compared between
        // runs.
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
    }

    // A component that has scanned nothing yet.
    ReferObjects* Fresh() {
        // The previous component goes first, so its finished scan can't serve the next pass and
        // the holder carries one ReferObjects at a time.
        if (refer) world.DestroyImmediate(refer);
        refer = holder->AddComponent<ReferObjects>();
        refer->names = std::make_shared<ReferObjects::Names>(names);
        // The iterator pair converts each SceneObject pointer to the element type of Objects,
        // keeping the order of names.
        refer->monos = std::make_shared<ReferObjects::Objects>(objects.begin(), objects.end());
        return refer;
    }

    // Average time to look up every name once in a ready map. The map is filled before the clock
    // starts, so its building cost stays out of the baseline. With 10,000 names, 20 rounds make
    // 200,000 lookups, and the division brings that back to one pass.
    double SecondsPerHashPass() {
        std::unordered_map<std::string, engine::Object*> map;
        for (std::size_t i = 0; i < names.size(); ++i) map.emplace(names[i], objects[i]);
        constexpr int kRounds = 20;
        const auto start = Clock::now();
        for (int round = 0; round < kRounds; ++round) {
            // Reading second without comparing against end() is valid only because order is a
            // permutation of the map's keys.
            for (const std::string& name : order) benchmark::DoNotOptimize(map.find(name)->second);
        }
        return Seconds(start) / kRounds;
    }

    // Declared before world, so it is built first and still exists while world is torn down.
    engine::ConsoleRecorder console;
    engine::World world;
    engine::SceneObject* holder = nullptr;
    ReferObjects* refer = nullptr;
    std::vector<std::string> names;
    std::vector<std::string> order;
    std::vector<engine::SceneObject*> objects;
};

void BM_ReferObjectsGetByName(benchmark::State& state) {
    Names fixture(static_cast<int>(state.range(0)));
    const double baseline = fixture.SecondsPerHashPass();
    double measured = 0;
    // Fresh runs outside both the library's timing and the local clock. The first Get on the new
    // component is inside both, so the lazy scan is counted in each pass.
    for (auto _ : state) {
        state.PauseTiming();
        ReferObjects* refer = fixture.Fresh();
        state.ResumeTiming();
        const auto start = Clock::now();
        for (const std::string& name : fixture.order) benchmark::DoNotOptimize(refer->Get(name.c_str()));
        measured += Seconds(start);
    }
    const double perPass = measured / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["names"] = static_cast<double>(state.range(0));
    state.counters["us_per_pass"] = perPass * 1e6;
    state.counters["us_hash_map"] = baseline * 1e6;
    // A ratio of two per-pass times: 600 us against 200 us would give 3.
    state.counters["x_hash_map"] = perPass / baseline;
    if (!fixture.console.Texts(engine::LogLevel::Error).empty()) state.SkipWithError("a lookup reported a duplicate");
}
BENCHMARK(BM_ReferObjectsGetByName)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Fixture for the raise benchmark. The listeners' responses and the raw loop share the same Lua
// functions, so the difference between the two times is the cost of the event path.
struct Channel {
    explicit Channel(int count) {
        binder.Bind(state);
        state.Start();
        event = std::make_shared<GameEvent>();
        std::vector<GameEventListener*> listeners;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* object = world.CreateObject("listener");
            // The object stays inactive until Event is set, so the listener already has its
            // channel when it is activated.
            object->SetActive(false);
            auto* listener = object->AddComponent<GameEventListener>();
            listener->Event = event;
            object->SetActive(true);
            listeners.push_back(listener);
        }
        auto attach = state.DoString(R"(
            calls = 0
            return function(listeners)
                local functions = {}
                for i, listener in ipairs(listeners) do
                    functions[i] = function() calls = calls + 1 end
                    listener.response:AddListener(functions[i])
                end
                return functions
            end
        )").at(0).As<lua::Function>();
        const auto table = attach.Call<lua::Table>(listeners);
        lua_State* L = state.LuaState();
        table.PushTo(L);
        for (int i = 1; i <= count; ++i) {
            // Pushes one function, which luaL_ref pops again as it stores it in the registry. The
            // table is therefore back at index -1 for each turn, and one pop after the loop leaves
            // the stack balanced.
            lua_rawgeti(L, -1, i);
            functions.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
        }
        lua_pop(L, 1);
    }

    double SecondsPerRawPass() { return benchsupport::SecondsPerRawPcallPass(state.LuaState(), functions); }

    engine::ConsoleRecorder console;
    AppFramework::MyLuaBinder binder;
    lua::State state;
    engine::World world;
    std::shared_ptr<GameEvent> event;
    // Registry references, valid only in this state; they also keep the functions from being
    // collected.
    std::vector<int> functions;
};

void BM_GameEventRaise(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Channel channel(count);
    const double baseline = channel.SecondsPerRawPass();
    // One clock span covers the whole loop, since a raise needs no setup between iterations.
    const auto start = Clock::now();
    for (auto _ : state) channel.event->Raise();
    const double perRaise = Seconds(start) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["listeners"] = count;
    state.counters["us_per_raise"] = perRaise * 1e6;
    state.counters["us_raw_pcall"] = baseline * 1e6;
    state.counters["x_raw_pcall"] = perRaise / baseline;
}
BENCHMARK(BM_GameEventRaise)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
