// Cost of the binding layer against the raw Lua C API doing the same work, paired in each
// iteration: a bound method call from Lua, a property read from Lua, and a call of a Lua
// function from C++.
#include "platform/lua/Class.h"
#include "platform/lua/State.h"

#include <benchmark/benchmark.h>

#include "bench/Paired.h"

#include <cstring>
#include <stdexcept>
#include <string>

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
    lua::Function Loop(const std::string& body);
    lua::State state;
};

lua::Function Fixture::Loop(const std::string& body) {
    return state.DoString("return function(n) local s = 0 for i = 1, n do " + body + " end return s end")
        .front()
        .As<lua::Function>();
}

// A loop of the bound form beside the same loop of the raw form, in one state. interpreted: with
// the JIT off, as on platforms that forbid it.
void LoopBesideRaw(benchmark::State& st, const std::string& bound, const std::string& raw, const std::string& figure,
                   bench::Goal goal, bool interpreted = false) {
    Fixture f;
    if (interpreted) f.state.DoString("jit.off()");
    lua::Function ours = f.Loop(bound);
    lua::Function base = f.Loop(raw);
    bench::Pairs pairs;
    for (auto _ : st) {
        pairs.Run([&] { benchmark::DoNotOptimize(ours.Call<double>(kInner)); },
                  [&] { benchmark::DoNotOptimize(base.Call<double>(kInner)); });
    }
    st.SetItemsProcessed(st.iterations() * kInner);
    bench::Report(st, pairs, figure, goal);
}

void BM_MethodCall(benchmark::State& st) {
    LoopBesideRaw(st, "s = bound:Add(1)", "s = raw:Add(1)", "bound method call vs raw (luaL_checkudata)",
                  bench::AtMost(1.2));
}
void BM_MethodCallUnchecked(benchmark::State& st) {
    LoopBesideRaw(st, "s = bound:Add(1)", "s = raw:AddUnchecked(1)", "bound method call vs raw (unchecked)",
                  bench::kNoGoal);
}
void BM_PropertyRead(benchmark::State& st) {
    LoopBesideRaw(st, "s = s + bound.x", "s = s + rawFields.x", "bound property read vs raw", bench::AtMost(1.2));
}
void BM_MethodCallNoJit(benchmark::State& st) {
    LoopBesideRaw(st, "s = bound:Add(1)", "s = raw:Add(1)", "bound method call vs raw, JIT off", bench::kNoGoal, true);
}
void BM_PropertyReadNoJit(benchmark::State& st) {
    LoopBesideRaw(st, "s = s + bound.x", "s = s + rawFields.x", "bound property read vs raw, JIT off", bench::kNoGoal,
                  true);
}

// The raw C API call of a Lua function; withHandler: with a traceback handler, as the layer keeps
// a traceback for every failure.
struct RawCaller {
    RawCaller(lua_State* state, bool handler) : L(state), withHandler(handler) {
        luaL_dostring(L, "return function(a) return a + 1 end");
        ref = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pushcfunction(L, [](lua_State* L) {
            luaL_traceback(L, L, lua_tostring(L, 1), 1);
            return 1;
        });
        handlerRef = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    double Calls() const {
        double sum = 0;
        for (int i = 0; i < kInner; ++i) {
            int top = lua_gettop(L);
            if (withHandler) lua_rawgeti(L, LUA_REGISTRYINDEX, handlerRef);
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
            lua_pushnumber(L, i);
            if (lua_pcall(L, 1, 1, withHandler ? top + 1 : 0) != 0) throw std::runtime_error("call failed");
            sum += lua_tonumber(L, -1);
            lua_settop(L, top);
        }
        return sum;
    }
    lua_State* L;
    bool withHandler;
    int ref = LUA_NOREF, handlerRef = LUA_NOREF;
};

void CallLuaBesideRaw(benchmark::State& st, bool withHandler, const std::string& figure, bench::Goal goal) {
    Fixture f;
    lua::Function fn = f.state.DoString("return function(a) return a + 1 end").front().As<lua::Function>();
    RawCaller raw(f.state.LuaState(), withHandler);
    bench::Pairs pairs;
    for (auto _ : st) {
        pairs.Run(
            [&] {
                double sum = 0;
                for (int i = 0; i < kInner; ++i) sum += fn.Call<double>(i);
                benchmark::DoNotOptimize(sum);
            },
            [&] { benchmark::DoNotOptimize(raw.Calls()); });
    }
    st.SetItemsProcessed(st.iterations() * kInner);
    bench::Report(st, pairs, figure, goal);
}
void BM_CallLua(benchmark::State& st) {
    CallLuaBesideRaw(st, true, "C++ -> Lua call vs raw (with message handler)", bench::AtMost(1.2));
}
void BM_CallLuaNoHandler(benchmark::State& st) {
    CallLuaBesideRaw(st, false, "C++ -> Lua call vs raw (bare lua_pcall)", bench::kNoGoal);
}

BENCHMARK(BM_MethodCall);
BENCHMARK(BM_MethodCallUnchecked);
BENCHMARK(BM_PropertyRead);
BENCHMARK(BM_MethodCallNoJit);
BENCHMARK(BM_PropertyReadNoJit);
BENCHMARK(BM_CallLua);
BENCHMARK(BM_CallLuaNoHandler);

}  // namespace

GAMEHOST_BENCH_MAIN()
