// Function, table and value handles: sharing, release, outliving the state, and errors
// crossing between Lua and C++ in both directions.
#include "BindingFixture.h"

#include "platform/lua/Error.h"
#include "platform/lua/Library.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

using bindingtest::BindingTest;

namespace {

class BindingHandleTest : public BindingTest {
protected:
    // Collects so that the temporary result handle does not count as pending.
    lua::Function MakeFunction(const std::string& body = "return 1") {
        // The body becomes a vararg function, so test bodies read their arguments from "...".
        auto f = state.DoString("return function(...) " + body + " end").front().As<lua::Function>();
        state.Collect();
        return f;
    }
    // What the registry holds at a reference number: a function while the handle lives.
    int RegistryType(int ref) {
        lua_State* L = state.LuaState();
        // The raw read pushes one value and the pop removes it, so the check leaves the stack as
        // it was.
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        int type = lua_type(L, -1);
        lua_pop(L, 1);
        return type;
    }
};

// Two handles share one registry reference. Clearing f leaves copy as the last holder, and only
// the end of the block queues the release, which Collect then carries out.
TEST_F(BindingHandleTest, TheLastHolderFreesTheReferenceAtTheNextCollect) {
    int ref;
    {
        lua::Function f = MakeFunction();
        lua::Function copy = f;
        ref = f.RefNumber();
        EXPECT_EQ(copy.RefNumber(), ref);
        f = lua::Function();
        EXPECT_EQ(state.PendingReleases(), 0u) << "a copy still holds it";
        EXPECT_EQ(copy.Call<int>(), 1);
    }
    EXPECT_EQ(state.PendingReleases(), 1u);
    // Queued is not yet freed: the slot still holds the function until Collect runs.
    EXPECT_EQ(RegistryType(ref), LUA_TFUNCTION);
    state.LuaGC(LUA_GCCOLLECT, 0);
    state.Collect();
    EXPECT_EQ(state.PendingReleases(), 0u);
    // Tested as "not a function" because a freed registry slot may hold nil or a free-list number.
    EXPECT_NE(RegistryType(ref), LUA_TFUNCTION);
}

// Mixes each way of letting go on two handles that share one reference. After the first Dispose
// the later calls and assignments have nothing left to free and must do nothing.
TEST_F(BindingHandleTest, RepeatedReleasesNeverFreeASlotTwice) {
    lua::Function f = MakeFunction();
    lua::Function copy = f;
    f.Dispose();
    copy.Dispose();
    f.Release();
    f.Dispose();
    copy = lua::Function();
    f = lua::Function();
    state.Collect();
    EXPECT_EQ(state.PendingReleases(), 0u);
    // A slot freed twice would be handed out twice.
    lua::Function a = MakeFunction("return 'a'");
    // Both functions are held at the same time, so their reference numbers have to differ.
    lua::Function b = MakeFunction("return 'b'");
    EXPECT_NE(a.RefNumber(), b.RefNumber());
    EXPECT_EQ(a.Call<std::string>(), "a");
    EXPECT_EQ(b.Call<std::string>(), "b");
}

// The set or unset state belongs to the shared reference, not to one handle, so releasing f also
// unsets copy. Release and Dispose differ only in when the registry slot is freed.
TEST_F(BindingHandleTest, DisposeAndReleaseUnsetEveryCopyAtOnce) {
    lua::Function f = MakeFunction();
    lua::Function copy = f;
    f.Release();
    EXPECT_FALSE(copy.IsSet());
    EXPECT_EQ(copy.RefNumber(), LUA_NOREF);
    EXPECT_EQ(state.PendingReleases(), 1u) << "Release defers the free";
    lua::Function g = MakeFunction();
    // Read while g is still set, since an unset handle gives LUA_NOREF, as copy did above.
    int ref = g.RefNumber();
    g.Dispose();
    EXPECT_NE(RegistryType(ref), LUA_TFUNCTION) << "Dispose frees at once";
    try {
        copy.Call();
        FAIL() << "no error";
    } catch (const lua::Error& e) {
        EXPECT_EQ(std::string(e.what()), "attempt to use a disposed Lua function");
    }
}

TEST_F(BindingHandleTest, HandlesDroppedOnAnotherThreadAreFreedByTheOwner) {
    lua::Function f = MakeFunction();
    // The move leaves f without a share, so the thread drops the last one. A Lua state may not be
    // used by two threads at once, so the drop can only queue the release. The join makes sure
    // this has happened before the count is read.
    std::thread([moved = std::move(f)]() mutable { moved = lua::Function(); }).join();
    EXPECT_EQ(state.PendingReleases(), 1u);
    state.Collect();
    EXPECT_EQ(state.PendingReleases(), 0u);
}

TEST(BindingHandleLifetime, HandlesOutliveTheirState) {
    // Declared outside the block, so the handles are destroyed after the state they came from.
    lua::Function f;
    lua::Table t;
    lua::Function released;
    {
        lua::State state;
        auto results = state.DoString("return function() return 1 end, { a = 1 }, function() end");
        f = results[0].As<lua::Function>();
        t = results[1].As<lua::Table>();
        released = results[2].As<lua::Function>();
        // Unset while the state is open, to check that closing the state does not make it look set
        // again.
        released.Dispose();
    }
    // The handle still counts as set although its state is gone. Code that wants to know whether a
    // call can work has to ask IsAlive, not IsSet.
    EXPECT_TRUE(f.IsSet());
    EXPECT_FALSE(f.IsStateOpen());
    EXPECT_FALSE(f.IsAlive());
    EXPECT_EQ(f.LuaState(), nullptr);
    try {
        f.Call();
        FAIL() << "no error";
    } catch (const lua::Error& e) {
        EXPECT_EQ(std::string(e.what()), "attempt to use a Lua function of a closed Lua state");
    }
    EXPECT_THROW(f.BeginPCall(), lua::Error);
    EXPECT_THROW(t.Get<int>("a"), lua::Error);
    EXPECT_FALSE(released.IsSet());
    // With no state left there is no slot to free, so letting go in any of these ways must pass
    // without an error.
    f.Dispose();
    f.Release();
    t = lua::Table();
}

TEST_F(BindingHandleTest, LuaErrorsReachCppWithMessageAndTraceback) {
    struct Case {
        std::string body;
        std::string message;
    } cases[] = {
        {"error('plain', 0)", "plain"},
        {"error('located')", "chunk:1: located"},
        {"local t = nil; return t.x", "chunk:1: attempt to index local 't' (a nil value)"},
        {"error({})", "(error object is a table value)"},
        {"error(setmetatable({}, { __tostring = function() return 'custom' end }))", "custom"},
    };
    for (const auto& c : cases) {
        // The "=" makes Lua use the rest of the name as it stands, which gives "chunk:1:" in place
        // of a quoted piece of source.
        lua::Function f = state.DoString("return function() " + c.body + " end", "=chunk").front().As<lua::Function>();
        // Taken after the function is loaded, so the later comparison covers the failed call
        // alone.
        int top = lua_gettop(state.LuaState());
        try {
            f.Call();
            ADD_FAILURE() << "no error for " << c.body;
        } catch (const lua::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_NE(e.Traceback().find("stack traceback:"), std::string::npos) << c.body;
        }
        EXPECT_EQ(lua_gettop(state.LuaState()), top) << "stack restored after " << c.body;
    }
}

TEST_F(BindingHandleTest, CallConvertsArgumentsAndResults) {
    lua::Function f = MakeFunction("local a, b, c = ... return a + b, c .. '!', select('#', ...)");
    // Asks for one value, so the first result, 2 + 3 = 5, is converted and the other two are
    // dropped.
    EXPECT_EQ(f.Call<int>(2, 3, std::string("x")), 5);
    // A vector of values takes all results: 1.5 + 1 = 2.5, "y!" and the argument count 3.
    auto all = f.Call<std::vector<lua::Value>>(1.5, 1, "y");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_DOUBLE_EQ(all[0].As<double>(), 2.5);
    EXPECT_EQ(all[1].As<std::string>(), "y!");
    EXPECT_EQ(all[2].As<int>(), 3);
}

// The order is BeginPCall, one Push for each argument, PCall, reading the results, then EndPCall.
// Results stay on the Lua stack until EndPCall, so they have to be read before it.
TEST_F(BindingHandleTest, TheStepwiseCallProtocolRestoresTheStack) {
    lua::Function f = MakeFunction("local s = ... return #s, s:upper()");
    lua_State* L = state.LuaState();
    int top = lua_gettop(L);
    f.BeginPCall();
    f.Push(std::string("abc"));
    // The number is how many results are wanted, not how many arguments were pushed: one string
    // goes in, its length and its upper case come out.
    f.PCall(2);
    EXPECT_EQ(f.ResultCount(), 2);
    EXPECT_EQ(f.Result<int>(0), 3);
    EXPECT_EQ(f.Result<std::string>(1), "ABC");
    f.EndPCall();
    EXPECT_EQ(lua_gettop(L), top);

    lua::Function failing = MakeFunction("error('nope', 0)");
    failing.BeginPCall();
    failing.Push(1);
    // EndPCall is left out on purpose here, because the throwing PCall has already put the stack
    // back.
    EXPECT_THROW(failing.PCall(), lua::Error);
    EXPECT_EQ(lua_gettop(L), top) << "a failed PCall ends the call itself";
}

TEST_F(BindingHandleTest, AStepwiseCallMayReenterTheSameHandle) {
    // The callback is registered before the Lua function exists, so both sides share this handle
    // object and it is filled in afterwards.
    auto fn = std::make_shared<lua::Function>();
    lua::Library(state, "Recursion").Static("Down", [fn](int n) {
        fn->BeginPCall();
        fn->Push(n);
        fn->PCall(1);
        // Copied out before EndPCall, which drops the results from the stack.
        int result = fn->Result<int>();
        fn->EndPCall();
        return result;
    });
    *fn = MakeFunction("local n = ... if n == 0 then return 0 end return n + Recursion.Down(n - 1)");
    // The sum is 4 + 3 + 2 + 1 + 0 = 10. Each level begins a new call on the handle while the
    // outer ones are still open, so what a call keeps must be nested, not stored once per handle.
    EXPECT_EQ(fn->Call<int>(4), 10);
    EXPECT_EQ(lua_gettop(state.LuaState()), 0);
}

// A run of calls keeps what it calls beside the handle, so whatever befell the handle, a copy of it
// or its state between two calls of the run must reach the next call.
TEST(BindingHandleRun, ACallOfARunSeesWhatChangedSinceTheLastOne) {
    // References, so that a change acts on the handles of the test itself. Copies would hold extra
    // shares of the function and hide the effect.
    struct Handles {
        lua::State& state;
        lua::Function& f;
        lua::Function& copy;
        lua::Function& other;
    };
    const struct {
        const char* name;
        std::function<void(Handles&)> change;
        int added;  // by the call after the change: 1 by f's function, 100 by other's
    } cases[] = {
        {"nothing", [](Handles&) {}, 1},
        {"a copy disposed", [](Handles& h) { h.copy.Dispose(); }, 0},
        {"a copy released", [](Handles& h) { h.copy.Release(); }, 0},
        {"reassigned", [](Handles& h) { h.f = h.other; }, 100},
        {"moved to another handle", [](Handles& h) { h.copy = std::move(h.f); }, 0},
        {"cleared", [](Handles& h) { h.f = lua::Function(); }, 0},
        {"state closed", [](Handles& h) { h.state.Dispose(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the state, because the registered callback refers to it for as long as
        // the state lives.
        int total = 0;
        lua::State state;
        state.Start();
        lua::Library(state, "Count").Static("Add", [&total](int n) { total += n; });
        auto made = state.DoString("return function() Count.Add(1) end, function() Count.Add(100) end");
        lua::Function f = made[0].As<lua::Function>();
        lua::Function other = made[1].As<lua::Function>();
        // Shares f's reference, so the cases can unset f without touching f itself.
        lua::Function copy = f;
        Handles handles{state, f, copy, other};
        int starts = 0;
        // Gives true each time and counts how often it is asked, which shows when a run begins.
        const auto start = [&starts] { return ++starts > 0; };
        f.CallIfAliveInRun(start);
        f.CallIfAliveInRun(start);
        c.change(handles);
        f.CallIfAliveInRun(start);
        // The two calls before the change add 1 each. The third adds 0 when f can no longer be
        // called, or 100 after f took over the other function, giving 102.
        EXPECT_EQ(total, 2 + c.added);
        // The start callback is asked by the first call only; a change to the handle does not
        // begin a second run.
        EXPECT_EQ(starts, 1) << "the run went on";
        // Ended through a handle that none of the changes unset, so the run is not tied to the
        // handle that began it.
        other.EndRun();
        // A closed state gives null here and has no stack to compare.
        if (lua_State* L = state.LuaState()) EXPECT_EQ(lua_gettop(L), 0);
    }
}

TEST_F(BindingHandleTest, CppExceptionsBecomeLuaErrorsWithTheirMessage) {
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void.
    lua::Library(state, "Disk")
        .Static("Write", [](const std::string& what) -> int { throw std::runtime_error("disk full: " + what); })
        .Static("Call", [](lua::Function f) { f.Call(); });
    EXPECT_EQ(ErrorOf("Disk.Write('save')"), "disk full: save");
    // C++ -> Lua -> C++ -> Lua -> C++: the innermost message arrives unchanged.
    lua::Function outer = MakeFunction("Disk.Call(function() Disk.Write('deep') end)");
    // The message passes through two protected calls, so neither may add a position or a second
    // prefix.
    try {
        outer.Call();
        FAIL() << "no error";
    } catch (const lua::Error& e) {
        EXPECT_EQ(std::string(e.what()), "disk full: deep");
    }
}

TEST_F(BindingHandleTest, NilResultsConvertLikeNilArguments) {
    auto results = state.DoString("return nil, 4");
    ASSERT_EQ(results.size(), 2u);
    // Nil becomes an empty optional or an unset function, while a plain int has no form for it and
    // throws.
    EXPECT_TRUE(results[0].IsNil());
    EXPECT_FALSE(results[0].As<std::optional<int>>().has_value());
    EXPECT_FALSE(results[0].As<lua::Function>().IsSet());
    EXPECT_THROW(results[0].As<int>(), lua::ArgumentError);
    EXPECT_EQ(results[1].As<std::optional<int>>(), 4);
}

TEST_F(BindingHandleTest, TablesReadAndWriteByKey) {
    lua::Table t = state.NewTable();
    t.Set("name", std::string("box"));
    t.Set(1, 10.5);
    t.Set(2, true);
    EXPECT_EQ(t.Get<std::string>("name"), "box");
    EXPECT_DOUBLE_EQ(t.Get<double>(1), 10.5);
    // Only the keys 1 and 2 count towards the length; "name" does not.
    EXPECT_EQ(t.Length(), 2);
    EXPECT_TRUE(t.Get<lua::Value>("missing").IsNil());
    Run("Shared = {}");
    // The handle refers to the global table itself, not to a copy, so the script sees the new
    // field.
    state.GetTable("Shared").Set("x", 3);
    EXPECT_EQ(Eval<int>("Shared.x"), 3);
    EXPECT_FALSE(state.GetTable("NoTable").IsSet());
    lua::Function fromTable = state.DoString("return { f = function() return 'ok' end }")
                                  .front()
                                  .As<lua::Table>()
                                  .Get<lua::Function>("f");
    EXPECT_EQ(fromTable.Call<std::string>(), "ok");
}

TEST_F(BindingHandleTest, HandlesCompareByLuaValue) {
    Run("function F() end function G() end");
    lua::Function f1 = state.GetFunction("F");
    lua::Function f2 = state.GetFunction("F");
    // Each lookup by name takes a registry reference of its own, so the numbers differ although
    // the function is the same. Equality therefore has to compare the Lua values behind the
    // handles.
    EXPECT_NE(f1.RefNumber(), f2.RefNumber());
    EXPECT_TRUE(f1 == f2);
    EXPECT_FALSE(f1 == state.GetFunction("G"));
    EXPECT_TRUE(lua::Function() == lua::Function());
    EXPECT_FALSE(f1 == lua::Function());
}

TEST_F(BindingHandleTest, NonFunctionsAreRejectedAsFunctions) {
    lua::Table t = state.DoString("return { n = 3, f = false }").front().As<lua::Table>();
    try {
        t.Get<lua::Function>("n");
        FAIL() << "no error";
    } catch (const lua::ArgumentError& e) {
        EXPECT_EQ(e.Detail(), "function expected, got number");
    }
    // A missing key reads as nil and gives an unset handle, unlike the number above, which is a
    // wrong type and throws.
    EXPECT_FALSE(t.Get<lua::Function>("none").IsSet());
}

}  // namespace
