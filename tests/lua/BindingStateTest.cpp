// The state's script plumbing: require, dofile and loadfile through the loader, globals
// by name and reference, preloading, frame events, logging and disposal.
#include "BindingFixture.h"

#include "platform/lua/Error.h"
#include "platform/lua/modules/NativeModules.h"

using bindingtest::BindingTest;
using bindingtest::MemoryLoader;

namespace {

class BindingStateTest : public BindingTest {
protected:
    // The base fixture has started its state before this loader exists, so the state has to look
    // the loader up when a script is needed, not at the start.
    BindingStateTest() { loader.patterns = {"/game/?.lua", "/extra/?.lua"}; }
    MemoryLoader loader;
};

int OpenAnswer(lua_State* L) {
    lua_newtable(L);
    lua_pushnumber(L, 42);
    // The number is on top of the stack, so the table sits at -2. Setting the field pops the
    // number and leaves the table as the single result.
    lua_setfield(L, -2, "answer");
    return 1;
}

TEST_F(BindingStateTest, RequireAsksTheLoaderWithSlashesAndPassesTheName) {
    loader.files["ui/main"] = "return { name = ... }";
    // The loader is asked for "ui/main", while the chunk still receives the dotted name as its
    // "..." argument.
    EXPECT_EQ(Eval<std::string>("require('ui.main').name"), "ui.main");
    EXPECT_EQ(loader.reads, std::vector<std::string>{"ui/main"});
    EXPECT_TRUE(Eval<bool>("require('ui.main') == require('ui.main')"));
    // The repeated calls are answered from the table of loaded modules, so the file is read once.
    EXPECT_EQ(loader.reads.size(), 1u);
}

TEST_F(BindingStateTest, RequireOfAMissingModuleListsTheTriedPaths) {
    // The tried paths follow the order of the loader's patterns.
    EXPECT_EQ(ErrorOf("require('x.y')"), "module 'x.y' not found; tried: /game/x/y.lua, /extra/x/y.lua");
}

TEST_F(BindingStateTest, RequireReportsSyntaxErrorsWithTheModuleName) {
    loader.files["broken"] = "return {";
    std::string message = ErrorOf("require('broken')");
    // A search with rfind at position 0 checks how the message begins. The rest is the parser's
    // own text and is left open.
    EXPECT_EQ(message.rfind("error loading module 'broken' from file 'broken.lua':\n\t", 0), 0u) << message;
}

TEST_F(BindingStateTest, DoFileOfAMissingScriptGivesTheExactMessage) {
    // The same text is expected from each way in. DoFile and dofile raise it, while loadfile
    // returns nil and the message as its second result.
    const std::string expected = "module 'Main' not found; tried: /game/Main.lua, /extra/Main.lua";
    try {
        state.DoFile("Main");
        FAIL() << "no error";
    } catch (const lua::LoadError& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
    EXPECT_EQ(ErrorOf("dofile('Main')"), expected);
    EXPECT_TRUE(Eval<bool>("select(1, loadfile('Main')) == nil"));
    EXPECT_EQ(Eval<std::string>("select(2, loadfile('Main'))"), expected);
    EXPECT_THROW(state.LoadFile("Main"), lua::Error);
}

TEST_F(BindingStateTest, DoFileRunsTheChunkAndReturnsItsResults) {
    // The global counter tells how often the chunk ran: once by DoFile, once by dofile, then once
    // by the call of the loaded chunk.
    loader.files["Main"] = "counter = (counter or 0) + 1 return 1, 'two'";
    auto results = state.DoFile("Main");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].As<int>(), 1);
    EXPECT_EQ(results[1].As<std::string>(), "two");
    EXPECT_EQ(Eval<int>("dofile('Main')"), 1);
    EXPECT_EQ(Eval<int>("counter"), 2);
    // Loading compiles the chunk without running it, so the counter moves to 3 only with the call.
    // The name may carry its extension.
    lua::Function chunk = state.LoadFile("Main.lua");
    chunk.Call();
    EXPECT_EQ(Eval<int>("counter"), 3);
}

TEST_F(BindingStateTest, ScriptErrorsCarryTheChunkNameAndLine) {
    loader.files["Main"] = "local x = 1\nerror('boom')";
    try {
        state.DoFile("Main");
        FAIL() << "no error";
    } catch (const lua::LoadError&) {
        FAIL() << "an error of a script that ran is no load error";
    } catch (const lua::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Main.lua:2: boom");
        EXPECT_NE(e.Traceback().find("stack traceback:"), std::string::npos);
    }
    // This text does not compile, so nothing runs and the failure counts as a load error.
    loader.files["Bad"] = "return +";
    EXPECT_THROW(state.DoFile("Bad"), lua::LoadError);
}

TEST_F(BindingStateTest, SearchPathsMustBeFullPaths) {
    loader.patterns.clear();
    try {
        state.AddSearchPath("scripts/lua");
        FAIL() << "no error";
    } catch (const lua::Error& e) {
        EXPECT_EQ(std::string(e.what()), "scripts/lua is not a full path");
    }
    // The folder is turned into a pattern by the loader's ToPackagePath, which appends "/?.lua".
    state.AddSearchPath("/data/lua");
    EXPECT_EQ(loader.patterns, std::vector<std::string>{"/data/lua/?.lua"});
}

TEST_F(BindingStateTest, GetFunctionByNameLogsWhenMissing) {
    Run("function Greet(n) return 'hi ' .. n end  M = { f = function() return 7 end }  NotAFunction = 3");
    EXPECT_EQ(state.GetFunction("Greet").Call<std::string>("bob"), "hi bob");
    // A dotted name is followed through the tables, here from the global M to its field f.
    EXPECT_EQ(state.GetFunction("M.f").Call<int>(), 7);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(state.GetFunction("Nope").IsSet());
    EXPECT_FALSE(state.GetFunction("NotAFunction").IsSet());
    // The second argument turns the log line off, which is why the list below has two entries for
    // three failed lookups.
    EXPECT_FALSE(state.GetFunction("M.g.h", false).IsSet());
    EXPECT_EQ(errors, (std::vector<std::string>{"Lua function Nope not exists", "Lua function NotAFunction not exists"}));
}

TEST_F(BindingStateTest, GetFunctionByReferenceFindsOnlyLiveHandles) {
    Run("function F() return 5 end");
    lua::Function f = state.GetFunction("F");
    // Looks up the live handle behind the number and shares its reference instead of taking a new
    // one. That is why Dispose on f also unsets again.
    lua::Function again = state.GetFunction(f.RefNumber());
    ASSERT_TRUE(again.IsSet());
    EXPECT_EQ(again.RefNumber(), f.RefNumber());
    EXPECT_EQ(again.Call<int>(), 5);
    int number = f.RefNumber();
    f.Dispose();
    EXPECT_FALSE(again.IsSet()) << "copies share the released reference";
    EXPECT_FALSE(state.GetFunction(number).IsSet());
    // A number that was never handed out gives an unset handle, not an error.
    EXPECT_FALSE(state.GetFunction(123456).IsSet());
}

TEST_F(BindingStateTest, PreloadedModulesLoadOnFirstRequire) {
    // Registrations between these two calls are only stored; the opener runs at the first require.
    // EndPreload also has to leave the stack empty.
    state.BeginPreload();
    state.RegisterFunction("deep.answer", &OpenAnswer);
    state.EndPreload();
    EXPECT_EQ(state.GetTop(), 0);
    EXPECT_EQ(Eval<int>("require('deep.answer').answer"), 42);
    // The preloaded opener answers first, so the loader is never asked for a file.
    EXPECT_TRUE(loader.reads.empty());
}

TEST_F(BindingStateTest, OpenedLibrariesCanBeStoredAsLoadedModules) {
    state.GetField(lua::RegistryIndex, "_LOADED");
    state.OpenLibrary(&OpenAnswer);
    // The table of loaded modules is at 1 and the opened library at 2. SetField then pops the
    // library, and SetTop drops the table.
    EXPECT_EQ(state.GetTop(), 2);
    state.SetField(-2, "answers");
    state.SetTop(0);
    EXPECT_EQ(Eval<int>("require('answers').answer"), 42);
}

TEST_F(BindingStateTest, SocketModulesComeFromTheProgramOnceOpened) {
    // Until the socket library is marked open, its Lua modules are as unknown as any other name.
    EXPECT_NE(ErrorOf("require('ltn12')"), "");
    state.SetSocketLibraryOpen(true);
    state.BeginPreload();
    // The native core is registered separately, because the flag above stands for the Lua part of
    // the library.
    state.RegisterFunction("socket.core", &luaopen_socket_core);
    state.EndPreload();
    EXPECT_TRUE(Eval<bool>("type(require('ltn12').pump) == 'table'"));
    EXPECT_TRUE(Eval<bool>("require('socket.url').parse('http://h:1/p').port == '1'"));
    // Opening the library must not make unknown module names succeed.
    EXPECT_NE(ErrorOf("require('nosuchthing')"), "");
}

TEST_F(BindingStateTest, AGameFileOfALinkedLibrarysNameWins) {
    state.SetSocketLibraryOpen(true);
    // The loader's file is preferred over the module of the same name in the program, so a game
    // can replace it.
    loader.files["ltn12"] = "return { mine = true }";
    EXPECT_TRUE(Eval<bool>("require('ltn12').mine"));
}

TEST_F(BindingStateTest, ReComesFromTheProgramOnTopOfLpeg) {
    // The re module is written in Lua on top of lpeg, so lpeg has to be loaded under that name
    // first.
    state.OpenLibraryAs(&luaopen_lpeg, "lpeg");
    state.SetTop(0);
    // The braces capture the letters and the "=" only has to follow, so "key=val" gives "key".
    EXPECT_EQ(Eval<std::string>(R"(require('re').match('key=val', "{[a-z]+} '='"))"), "key");
}

TEST_F(BindingStateTest, PrintWritesToTheLogSink) {
    Run("print('a', 1, nil, true)");
    // The values are joined with tabs and written as one line, with nil and true as text.
    EXPECT_EQ(infos, std::vector<std::string>{"a\t1\tnil\ttrue"});
}

TEST_F(BindingStateTest, FrameEventsRunEveryHandlerAndReportFailures) {
    // The second handler fails between two good ones, to show that the rest still run. The third
    // is added with an owner, which it receives as its first argument, before dt.
    Run(R"(
        seen = {}
        local owner = { tag = 'o' }
        FrameEvents.Update:Add(function(dt, unscaled) seen[#seen + 1] = 'u' .. dt .. '/' .. unscaled end)
        FrameEvents.Update:Add(function() error('broken handler') end)
        FrameEvents.Update:Add(function(self, dt) seen[#seen + 1] = self.tag .. dt end, owner)
        FrameEvents.LateUpdate:Add(function() seen[#seen + 1] = 'late' end)
        FrameEvents.FixedUpdate:Add(function(dt) seen[#seen + 1] = 'fixed' .. dt end)
    )");
    state.DispatchUpdate(0.5f, 1.0f);
    state.DispatchLateUpdate();
    state.DispatchFixedUpdate(0.25f);
    // Handlers run in the order they were added: 0.5 and 1 give "u0.5/1", then the owner's tag
    // gives "o0.5".
    EXPECT_EQ(Eval<std::string>("table.concat(seen, ',')"), "u0.5/1,o0.5,late,fixed0.25");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Lua error in FrameEvents.Update handler: ", 0), 0u) << errors[0];
    // The log entry carries the traceback as well as the message.
    EXPECT_NE(errors[0].find("broken handler\nstack traceback:"), std::string::npos) << errors[0];
}

TEST_F(BindingStateTest, HandlersAddedOrRemovedDuringADispatchWaitForTheNext) {
    // The first handler removes itself and adds the second one while the event is being
    // dispatched.
    Run(R"(
        calls = 0
        local function second() calls = calls + 10 end
        local function first()
          calls = calls + 1
          FrameEvents.Update:Remove(first)
          FrameEvents.Update:Add(second)
        end
        FrameEvents.Update:Add(first)
    )");
    state.DispatchUpdate(0, 0);
    // A handler added at once would already have made this 11. The next dispatch runs only the
    // second one, so 1 + 10 = 11.
    EXPECT_EQ(Eval<int>("calls"), 1);
    state.DispatchUpdate(0, 0);
    EXPECT_EQ(Eval<int>("calls"), 11);
}

TEST(BindingStateRef, AKeptHandleDoesNothingOnceTheStateIsGone) {
    // Outlives the state on purpose, like a handle kept by a frame loop.
    lua::StateRef ref;
    {
        lua::State state;
        state.Start();
        state.DoString("ticks = 0 FrameEvents.Update:Add(function() ticks = ticks + 1 end)");
        ref = state.Ref();
        ref.DispatchUpdate(0.1f, 0.1f);
        ref.Collect();
        EXPECT_EQ(state.DoString("return ticks").front().As<int>(), 1);
        // After this the State object still exists but is closed. The calls after the block check
        // the other case, in which the object itself is gone.
        state.Dispose();
        EXPECT_FALSE(ref.IsOpen());
        ref.DispatchUpdate(0.1f, 0.1f);
    }
    EXPECT_FALSE(ref.IsOpen());
    EXPECT_EQ(ref.LuaState(), nullptr);
    ref.DispatchLateUpdate();
    ref.DispatchFixedUpdate(0.02f);
    ref.Collect();
}

TEST_F(BindingStateTest, DisposeClosesOnceAndDisposesTheLoader) {
    state.Dispose();
    // Disposing again must change nothing, so the loader is disposed exactly once.
    state.Dispose();
    EXPECT_FALSE(state.IsOpen());
    EXPECT_EQ(loader.disposed, 1);
    EXPECT_EQ(lua::ScriptLoader::Instance(), nullptr);
    EXPECT_THROW(state.DoString("return 1"), lua::Error);
    // A lookup on a closed state gives an unset handle, while running code on it throws.
    EXPECT_FALSE(state.GetFunction("print", false).IsSet());
    state.Collect();
}

}  // namespace
