// Cost of the binding layer against the raw Lua C API doing the same work, measured in
// the same run: a bound method call from Lua, a property read from Lua, and a call of a
// Lua function from C++. Prints the bound/raw ratio of each pair at the end.
#include "platform/lua/Class.h"
#include "platform/lua/State.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kInner = 1000;  // calls per benchmark iteration, looped inside Lua

struct Counter {
    double total = 0;
    double x = 1.5;
    double Add(double n) {
        total += n;
        return total;
    }
};

// ---- raw C API versions of Counter: a userdata holding the object. For calls the
// metatable's __index is the methods table itself (the fastest lookup); for properties
// __index is a C function that knows the field names.
const char* const kRawName = "bench.RawCounter";
const char* const kRawPropertyName = "bench.RawCounterWithFields";

int RawAddChecked(lua_State* L) {
    auto* c = static_cast<Counter*>(luaL_checkudata(L, 1, kRawName));
    lua_pushnumber(L, c->Add(luaL_checknumber(L, 2)));
    return 1;
}

int RawAddUnchecked(lua_State* L) {
    auto* c = static_cast<Counter*>(lua_touserdata(L, 1));
    lua_pushnumber(L, c->Add(lua_tonumber(L, 2)));
    return 1;
}

int RawIndex(lua_State* L) {
    auto* c = static_cast<Counter*>(luaL_checkudata(L, 1, kRawPropertyName));
    const char* key = lua_tostring(L, 2);
    if (key && std::strcmp(key, "x") == 0) {
        lua_pushnumber(L, c->x);
        return 1;
    }
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    return 1;
}

void PushRawCounter(lua_State* L) {
    new (lua_newuserdata(L, sizeof(Counter))) Counter();
    luaL_newmetatable(L, kRawName);
    lua_pushcfunction(L, &RawAddChecked);
    lua_setfield(L, -2, "Add");
    lua_pushcfunction(L, &RawAddUnchecked);
    lua_setfield(L, -2, "AddUnchecked");
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
}

void PushRawCounterWithFields(lua_State* L) {
    new (lua_newuserdata(L, sizeof(Counter))) Counter();
    luaL_newmetatable(L, kRawPropertyName);
    lua_newtable(L);
    lua_pushcfunction(L, &RawAddChecked);
    lua_setfield(L, -2, "Add");
    lua_pushcclosure(L, &RawIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
}

// A state with the bound Counter as global `bound` and the raw ones as `raw` and `rawFields`.
struct Fixture {
    Fixture() {
        state.Start();
        lua::Class<Counter>(state, "Bench.Counter")
            .Constructor<>()
            .Method("Add", &Counter::Add)
            .Variable("x", &Counter::x);
        state.DoString("bound = Bench.Counter.New()");
        PushRawCounter(state.LuaState());
        lua_setglobal(state.LuaState(), "raw");
        PushRawCounterWithFields(state.LuaState());
        lua_setglobal(state.LuaState(), "rawFields");
    }
    lua::Function Loop(const std::string& body) {
        return state.DoString("return function(n) local s = 0 for i = 1, n do " + body + " end return s end")
            .front()
            .As<lua::Function>();
    }
    lua::State state;
};

// interpreted: with the JIT off, as on platforms that forbid it.
void RunLoop(benchmark::State& st, const std::string& body, bool interpreted = false) {
    Fixture f;
    if (interpreted) f.state.DoString("jit.off()");
    lua::Function loop = f.Loop(body);
    for (auto _ : st) benchmark::DoNotOptimize(loop.Call<double>(kInner));
    st.SetItemsProcessed(st.iterations() * kInner);
}

void BM_MethodCall_Bound(benchmark::State& st) { RunLoop(st, "s = bound:Add(1)"); }
void BM_MethodCall_Raw(benchmark::State& st) { RunLoop(st, "s = raw:Add(1)"); }
void BM_MethodCall_RawUnchecked(benchmark::State& st) { RunLoop(st, "s = raw:AddUnchecked(1)"); }
void BM_PropertyRead_Bound(benchmark::State& st) { RunLoop(st, "s = s + bound.x"); }
void BM_PropertyRead_Raw(benchmark::State& st) { RunLoop(st, "s = s + rawFields.x"); }
void BM_MethodCall_Bound_NoJit(benchmark::State& st) { RunLoop(st, "s = bound:Add(1)", true); }
void BM_MethodCall_Raw_NoJit(benchmark::State& st) { RunLoop(st, "s = raw:Add(1)", true); }
void BM_PropertyRead_Bound_NoJit(benchmark::State& st) { RunLoop(st, "s = s + bound.x", true); }
void BM_PropertyRead_Raw_NoJit(benchmark::State& st) { RunLoop(st, "s = s + rawFields.x", true); }

void BM_CallLua_Bound(benchmark::State& st) {
    Fixture f;
    lua::Function fn = f.state.DoString("return function(a) return a + 1 end").front().As<lua::Function>();
    double sum = 0;
    for (auto _ : st)
        for (int i = 0; i < kInner; ++i) sum += fn.Call<double>(i);
    benchmark::DoNotOptimize(sum);
    st.SetItemsProcessed(st.iterations() * kInner);
}

// withHandler: the same work as the layer, which keeps a traceback for every failure.
void RawCall(benchmark::State& st, bool withHandler) {
    Fixture f;
    lua_State* L = f.state.LuaState();
    luaL_dostring(L, "return function(a) return a + 1 end");
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, [](lua_State* L) {
        luaL_traceback(L, L, lua_tostring(L, 1), 1);
        return 1;
    });
    int handler = luaL_ref(L, LUA_REGISTRYINDEX);
    double sum = 0;
    for (auto _ : st)
        for (int i = 0; i < kInner; ++i) {
            int top = lua_gettop(L);
            if (withHandler) lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
            lua_pushnumber(L, i);
            if (lua_pcall(L, 1, 1, withHandler ? top + 1 : 0) != 0) st.SkipWithError("call failed");
            sum += lua_tonumber(L, -1);
            lua_settop(L, top);
        }
    benchmark::DoNotOptimize(sum);
    st.SetItemsProcessed(st.iterations() * kInner);
}
void BM_CallLua_Raw(benchmark::State& st) { RawCall(st, true); }
void BM_CallLua_RawNoHandler(benchmark::State& st) { RawCall(st, false); }

BENCHMARK(BM_MethodCall_Bound);
BENCHMARK(BM_MethodCall_Raw);
BENCHMARK(BM_MethodCall_RawUnchecked);
BENCHMARK(BM_PropertyRead_Bound);
BENCHMARK(BM_PropertyRead_Raw);
BENCHMARK(BM_MethodCall_Bound_NoJit);
BENCHMARK(BM_MethodCall_Raw_NoJit);
BENCHMARK(BM_PropertyRead_Bound_NoJit);
BENCHMARK(BM_PropertyRead_Raw_NoJit);
BENCHMARK(BM_CallLua_Bound);
BENCHMARK(BM_CallLua_Raw);
BENCHMARK(BM_CallLua_RawNoHandler);

// Console output plus the time of every benchmark for the ratios: the median when
// repeated, else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration) singles[name] = run.GetAdjustedRealTime();
        }
    }
    double Time(const std::string& name) const {
        if (auto m = medians.find(name); m != medians.end()) return m->second;
        auto s = singles.find(name);
        return s == singles.end() ? 0 : s->second;
    }
    std::map<std::string, double> medians, singles;
};

void PrintRatio(const RatioReporter& r, const char* label, const char* bound, const char* raw) {
    double b = r.Time(bound), w = r.Time(raw);
    if (b > 0 && w > 0) std::printf("%-48s %.2fx\n", label, b / w);
}

}  // namespace

int main(int argc, char** argv) {
    // Repeated by default: the ratios use medians, which a busy machine disturbs less.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    bool given = false;
    for (int i = 1; i < argc; ++i) given |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    if (!given) args.push_back(repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nbound / raw (time per call)\n");
    PrintRatio(reporter, "method call vs raw (luaL_checkudata)", "BM_MethodCall_Bound", "BM_MethodCall_Raw");
    PrintRatio(reporter, "method call vs raw (unchecked)", "BM_MethodCall_Bound", "BM_MethodCall_RawUnchecked");
    PrintRatio(reporter, "property read vs raw", "BM_PropertyRead_Bound", "BM_PropertyRead_Raw");
    PrintRatio(reporter, "method call vs raw, JIT off", "BM_MethodCall_Bound_NoJit", "BM_MethodCall_Raw_NoJit");
    PrintRatio(reporter, "property read vs raw, JIT off", "BM_PropertyRead_Bound_NoJit", "BM_PropertyRead_Raw_NoJit");
    PrintRatio(reporter, "C++ -> Lua call vs raw (with message handler)", "BM_CallLua_Bound", "BM_CallLua_Raw");
    PrintRatio(reporter, "C++ -> Lua call vs raw (bare lua_pcall)", "BM_CallLua_Bound", "BM_CallLua_RawNoHandler");
    benchmark::Shutdown();
    return 0;
}
