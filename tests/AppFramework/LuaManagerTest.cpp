#include "src/AppFramework/LuaManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/lua/Error.h"
#include "platform/lua/LuaLooper.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/GameBegin.h"
#include "src/AppFramework/LocationManager.h"
#include "src/AppFramework/LuaBinder.h"
#include "src/AppFramework/NewLuaBinder.h"
#include "src/AppFramework/TimerManager.h"
#include "src/AppFramework/Util.h"
#include "tests/support/TestHost.h"

using AppFramework::AppConst;
using AppFramework::LuaManager;
using engine::LogLevel;

namespace {

class LuaManagerTest : public testing::Test {
protected:
    testsupport::TestHost host;

    std::vector<std::string> Info() { return host.Console().Texts(LogLevel::Info); }
    std::vector<std::string> Errors() { return host.Console().Texts(LogLevel::Error); }
};

TEST_F(LuaManagerTest, LibrariesAreInPlaceBeforeInitStart) {
    LuaManager& lua = host.AddLuaHost();
    EXPECT_EQ(lua.GetState()->GetTop(), 0);
    EXPECT_FALSE(lua.GetState()->IsStarted());
    EXPECT_TRUE(host.Eval<bool>("package.loaded['socket.core'] == nil and package.preload['socket.core'] ~= nil"));
    EXPECT_TRUE(host.Eval<bool>("package.preload['mime.core'] ~= nil"));
    EXPECT_EQ(host.Eval<std::string>("require('cjson').encode({1, 2})"), "[1,2]");
    EXPECT_EQ(host.Eval<std::string>("tostring(select(1, require('cjson.safe').decode('{')))"), "nil");
    EXPECT_TRUE(host.Eval<bool>("type(require('socket.core').gettime()) == 'number'"));
    EXPECT_TRUE(host.Eval<bool>("package.loaded['socket.core'] ~= nil"));
    EXPECT_TRUE(host.Eval<bool>("type(require('mime.core').b64) == 'function'"));
    for (const char* module : {"pb", "protobuf.c", "struct", "lpeg", "bit"}) {
        EXPECT_TRUE(host.Eval<bool>(std::string("package.loaded['") + module + "'] ~= nil")) << module;
    }
}

TEST_F(LuaManagerTest, CreationNeedsTheGeneratedBinder) {
    {
        AppFramework::LuaBinder base;  // the last constructed binder wins
        host.GameManager().AddComponent<LuaManager>();
        EXPECT_TRUE(host.Console().Contains(LogLevel::Error, "Please generate MyLuaBinder files first!"));
    }
    host.Console().Clear();
    ASSERT_EQ(AppFramework::LuaBinder::Instance(), nullptr);
    host.World().CreateObject("other")->AddComponent<LuaManager>();
    EXPECT_TRUE(host.Console().Contains(LogLevel::Error, "NewLuaBinder")) << testing::PrintToString(Errors());
}

TEST(LuaHostSearchPath, OneFolderChosenByTheMode) {
    enum class Folder { Debug, Data };
    struct Case {
        const char* label;
        bool debug;
        bool map;
        Folder folder;
        std::string tail;
    };
    const Case cases[] = {
        {"debug", true, false, Folder::Debug, "/?.lua"},
        {"debug with a map", true, true, Folder::Debug, "/?.lua"},
        {"release with a map", false, true, Folder::Data, "?"},
        {"release", false, false, Folder::Data, "lua/?.lua.bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TestHost host;
        AppConst::DebugMode = c.debug;
        AppConst::DebugLuaDir = host.Game().str() + "\\GameRes\\lua";
        if (c.map) AppConst::path2md5_Map = std::make_shared<AppConst::PathMap>();
        LuaManager& lua = host.StartLua();
        const std::string folder =
            c.folder == Folder::Debug ? host.Game().str() + "/GameRes/lua" : AppFramework::Util::DataPath();
        EXPECT_EQ(lua.GetLoader()->SearchPaths(), std::vector<std::string>{folder + c.tail});
    }
}

TEST_F(LuaManagerTest, DebugFolderMustBeAFullPath) {
    AppConst::DebugLuaDir = "relative/lua";
    LuaManager& lua = host.AddLuaHost();
    try {
        lua.InitStart();
        FAIL() << "a relative folder was taken";
    } catch (const lua::Error& error) {
        EXPECT_EQ(std::string(error.what()), "relative/lua is not a full path");
    }
}

TEST_F(LuaManagerTest, ScriptsAreFoundByDottedNamesAndInTheBuiltInResources) {
    host.WriteScript("ui/main", "return { title = 'menu' }");
    host.Game().Write("Resources/lua/Main.lua", "started = (started or 0) + 1 return 'built in'");
    LuaManager& lua = host.StartLua();
    EXPECT_EQ(host.Eval<std::string>("require('ui.main').title"), "menu");
    auto results = lua.DoFile("Main");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].As<std::string>(), "built in");
    EXPECT_EQ(host.Eval<std::string>("AppFramework.LuaManager.Instanse:DoFile('Main')[1]"), "built in");
    EXPECT_EQ(host.Eval<int>("started"), 2);
}

TEST_F(LuaManagerTest, MissingScriptsNameEveryTriedPath) {
    LuaManager& lua = host.StartLua();
    const std::string expected =
        "module 'nope' not found; tried: " + host.ScriptFolder() + "nope.lua, the built-in resource lua/nope.lua";
    try {
        lua.DoFile("nope");
        FAIL();
    } catch (const lua::Error& error) {
        EXPECT_EQ(std::string(error.what()), expected);
    }
    EXPECT_EQ(host.Eval<std::string>("select(2, pcall(dofile, 'nope'))"), expected);
    EXPECT_EQ(host.Eval<std::string>("select(2, pcall(require, 'ui.nope'))"),
              "module 'ui.nope' not found; tried: " + host.ScriptFolder() +
                  "ui/nope.lua, the built-in resource lua/ui/nope.lua");
}

TEST_F(LuaManagerTest, CallFunctionReturnsResultsOrNothing) {
    host.StartLua();
    host.RunLua("function add(a, b) return a + b, 'sum' end");
    EXPECT_TRUE(host.Eval<bool>("AppFramework.LuaManager.Instanse:CallFunction('missing', {}) == nil"));
    EXPECT_TRUE(host.Console().Contains(LogLevel::Error, "Lua function missing not exists"));
    EXPECT_EQ(host.Eval<std::string>("table.concat(AppFramework.LuaManager.Instanse:CallFunction('add', {2, 3}), ',')"),
              "5,sum");
    host.RunLua("function fail() error('broken script') end");
    EXPECT_NE(host.Eval<std::string>("select(2, pcall(function() AppFramework.LuaManager.Instanse:CallFunction('fail', {}) end))")
                  .find("broken script"),
              std::string::npos);
}

TEST_F(LuaManagerTest, RetainedFunctionsAreCalledByNumberWithTheText) {
    host.StartLua();
    host.RunLua(R"(
        lua = AppFramework.LuaManager.Instanse
        received = {}
        function onReply(text) received[#received + 1] = text end
        id = lua:getAndRetainLuaFunction(onReply)
        again = lua:getAndRetainLuaFunction(onReply)
    )");
    const int id = host.Eval<int>("id");
    EXPECT_EQ(host.Eval<int>("again"), id);
    EXPECT_EQ(LuaManager::Instanse->RetainedFunctions().size(), 1u);

    const std::string text = R"({"luaFunctionId": )" + std::to_string(id) + R"(, "coins": 5})";
    LuaManager::Instanse->callLuaFunctionWithString(text);
    EXPECT_EQ(host.Eval<std::string>("received[1]"), text);
    EXPECT_EQ(Info(), (std::vector<std::string>{"callLuaFunctionWithString->" + text, "luaref->" + std::to_string(id)}));

    host.RunLua("lua:unRetainLuaFunction(id)");
    host.Console().Clear();
    LuaManager::Instanse->callLuaFunctionWithString(text);
    EXPECT_EQ(host.Eval<int>("#received"), 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{"no luafunc luaref->" + std::to_string(id)});
    EXPECT_EQ(LuaManager::Instanse->RetainedFunctions().size(), 1u);  // the entry stays, holding none
}

TEST_F(LuaManagerTest, OnlyRetainedNumbersAreCalled) {
    LuaManager& lua = host.StartLua();
    host.RunLua("called = 0 function other() called = called + 1 end");
    // A live reference the script never retained, as a registry number reused after an
    // un-retain would be.
    lua::Function other = lua.GetState()->GetFunction("other");
    const int live = other.RefNumber();
    const int never = live + 1000;
    for (int number : {live, never}) {
        host.Console().Clear();
        lua.callLuaFunctionWithString(R"({"luaFunctionId": )" + std::to_string(number) + "}");
        EXPECT_EQ(Errors(), std::vector<std::string>{"no luafunc luaref->" + std::to_string(number)});
    }
    EXPECT_EQ(host.Eval<int>("called"), 0);
    lua.unRetainLuaFunction(never);
    EXPECT_EQ(lua.RetainedFunctions().count(never), 1u);
    EXPECT_FALSE(lua.RetainedFunctions().at(never));
}

TEST_F(LuaManagerTest, GlobalFunctionsAreCalledByNameWithTheText) {
    host.StartLua();
    host.RunLua("function onPush(text) pushed = text end");
    const std::string text = R"({"luaFunctionName":"onPush","n":1})";
    LuaManager::Instanse->callLuaGlobalFunctionWithString(text);
    EXPECT_EQ(host.Eval<std::string>("pushed"), text);
    EXPECT_EQ(Info(), (std::vector<std::string>{"callLuaGlobalFunctionWithString->" + text, "luaName->onPush"}));

    host.Console().Clear();
    LuaManager::Instanse->callLuaGlobalFunctionWithString(R"({"luaFunctionName":"absent"})");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Lua function absent not exists", "no luafunc luaName->absent"}));
}

TEST_F(LuaManagerTest, MessagesWithoutTheirKeyFailBeforeLogging) {
    LuaManager& lua = host.StartLua();
    for (const char* text : {R"({"other": 1})", R"({"luaFunctionId": "7"})", "not json"}) {
        host.Console().Clear();
        EXPECT_ANY_THROW(lua.callLuaFunctionWithString(text)) << text;
        EXPECT_ANY_THROW(lua.callLuaGlobalFunctionWithString(text)) << text;
        EXPECT_TRUE(host.Console().Lines().empty()) << text;
    }
}

TEST_F(LuaManagerTest, AfterCloseTheStringCallsOnlyLog) {
    LuaManager& lua = host.StartLua();
    host.RunLua("id = AppFramework.LuaManager.Instanse:getAndRetainLuaFunction(function() end)");
    const int id = host.Eval<int>("id");
    lua.Close();
    EXPECT_EQ(lua.GetState(), nullptr);
    EXPECT_EQ(lua.GetLoader(), nullptr);
    host.Console().Clear();
    lua.callLuaGlobalFunctionWithString(R"({"luaFunctionName":"f"})");
    lua.callLuaFunctionWithString(R"({"luaFunctionId":)" + std::to_string(id) + "}");
    EXPECT_EQ(Info(), (std::vector<std::string>{R"(callLuaGlobalFunctionWithString->{"luaFunctionName":"f"})",
                                                "luaName->f",
                                                R"(callLuaFunctionWithString->{"luaFunctionId":)" + std::to_string(id) + "}",
                                                "luaref->" + std::to_string(id)}));
    EXPECT_TRUE(Errors().empty());
    lua.Close();  // once is enough; again does nothing
    host.Step();
}

TEST_F(LuaManagerTest, ScriptClosingItsOwnStateIsSafe) {
    LuaManager& lua = host.StartLua();
    lua::Function probe = lua.GetState()->GetFunction("print");
    auto results = lua.GetState()->DoString("AppFramework.LuaManager.Instanse:Close() return 'went on'");
    EXPECT_EQ(results.at(0).As<std::string>(), "went on");
    EXPECT_EQ(lua.GetState(), nullptr);  // closed for everyone at once
    EXPECT_TRUE(probe.IsStateOpen());    // the machine itself goes at the end of the frame
    host.Step();
    EXPECT_FALSE(probe.IsStateOpen());
    EXPECT_TRUE(host.Console().Texts(LogLevel::Error).empty());
}

TEST_F(LuaManagerTest, TheDriverPassesFrameEventsAndReleasesReferences) {
    LuaManager& lua = host.StartLua();
    EXPECT_NE(host.GameManager().GetComponent<lua::LuaLooper>(), nullptr);
    host.RunLua(R"(
        frames, lates = 0, 0
        FrameEvents.Update:Add(function(dt, unscaled) frames = frames + 1 last = unscaled end)
        FrameEvents.LateUpdate:Add(function() lates = lates + 1 end)
    )");
    {
        lua::Function dropped = lua.GetState()->GetFunction("print");
    }
    EXPECT_GT(lua.GetState()->PendingReleases(), 0u);
    host.Step(0.25f, 2);
    EXPECT_EQ(lua.GetState()->PendingReleases(), 0u);
    EXPECT_EQ(host.Eval<int>("frames"), 2);
    EXPECT_EQ(host.Eval<int>("lates"), 2);
    EXPECT_EQ(host.Eval<double>("last"), 0.25);
}

TEST_F(LuaManagerTest, DestructionDisposesTheStateOnce) {
    LuaManager& lua = host.StartLua();
    lua::Function kept = lua.GetState()->GetFunction("print");
    lua.Close();
    host.World().DestroyImmediate(&lua);  // closes again: nothing left to close
    EXPECT_EQ(LuaManager::Instanse.Get(), nullptr);
    EXPECT_FALSE(kept.IsStateOpen());

    LuaManager& second = host.StartLua();
    lua::Function held = second.GetState()->GetFunction("print");
    host.World().DestroyImmediate(&second);
    EXPECT_FALSE(held.IsStateOpen());
}

// The start-up of a small game, from the first scene's components to its script "Main".
TEST(LuaHostStartUp, FirstSceneToMain) {
    testsupport::TestHost host;
    host.WriteScript("Main", R"(
        local util = require("game.util")
        order = {
            util.name,
            tostring(AppFramework.LocationManager.Instanse ~= nil),
            tostring(AppFramework.GameBegin.AppGameManager.name),
            AppFramework.AppConst.ConfName,
        }
        print("Main ran")
    )");
    host.WriteScript("game/util", "return { name = 'util' }");

    engine::SceneObject* first = host.World().CreateObject("FirstScene");
    first->AddComponent<AppFramework::NewLuaBinder>();
    auto* begin = first->AddComponent<AppFramework::GameBegin>();
    begin->ConfName = "game.json";
    begin->setAppConfig();
    AppFramework::GameBegin::Init();

    std::vector<std::string> names;
    for (std::size_t i = 0; i < host.GameManager().GetComponentCount(); ++i) {
        names.emplace_back(host.GameManager().GetComponentAt(i).TypeName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Transform", "LocationManager", "WebRequestManager", "TimerManager",
                                               "LuaManager", "ResourceManager", "GameManager"}));
    ASSERT_NE(LuaManager::Instanse.Get(), nullptr);
    LuaManager::Instanse->InitStart();
    LuaManager::Instanse->DoFile("Main");
    EXPECT_EQ(host.Eval<std::string>("table.concat(order, ',')"), "util,true,GameManager,game.json");
    EXPECT_TRUE(host.Console().Contains(LogLevel::Info, "Main ran"));
    host.Step();
}

}  // namespace
