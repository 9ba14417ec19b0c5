// The framework's start-up classes as scripts see them.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Application.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/GameBegin.h"
#include "src/AppFramework/LocationManager.h"
#include "tests/support/TestHost.h"

using AppFramework::AppConst;

namespace {

// Every test gets its own host with Lua already started, since SetUp runs before each test body.
class FrameworkLuaTest : public testing::Test {
protected:
    void SetUp() override { host.StartLua(); }
    testsupport::TestHost host;
};

TEST_F(FrameworkLuaTest, AppConstSettingsAreSharedStatics) {
    // The script assigns the C++ static fields directly, so the checks below read the statics
    // without asking Lua again. The table literal becomes the string map behind path2md5_Map.
    host.RunLua(R"(
        local C = AppFramework.AppConst
        C.ExtName = ".pack"
        C.usexor = true
        C.agent_name = "store"
        C.path2md5_Map = { ["lua/Main.lua.bytes"] = "abc" }
    )");
    EXPECT_EQ(AppConst::ExtName, ".pack");
    EXPECT_TRUE(AppConst::usexor);
    EXPECT_EQ(AppConst::agent_name, "store");
    // ASSERT rather than EXPECT, because the next line dereferences the map.
    ASSERT_TRUE(AppConst::path2md5_Map);
    EXPECT_EQ(AppConst::path2md5_Map->at("lua/Main.lua.bytes"), "abc");

    EXPECT_EQ(host.Eval<std::string>("AppFramework.AppConst.path2md5_Map['lua/Main.lua.bytes']"), "abc");
    EXPECT_TRUE(host.Eval<bool>("AppFramework.AppConst.md52path_Map == nil and AppFramework.AppConst.DebugPbDir == nil"));
    // Assigning nil from a script empties the C++ handle, just as an unset map reads back as nil
    // above.
    host.RunLua("AppFramework.AppConst.path2md5_Map = nil");
    EXPECT_FALSE(AppConst::path2md5_Map);

    EXPECT_EQ(host.Eval<std::string>("tostring(AppFramework.AppConst.New())"), "AppFramework.AppConst");
    // FrameworkRoot follows AppName: with 'Other' it reads as the data path plus "/Other". It
    // cannot be assigned, so the pcall below returns false.
    host.RunLua("AppFramework.AppConst.AppName = 'Other'");
    EXPECT_EQ(host.Eval<std::string>("AppFramework.AppConst.FrameworkRoot"), engine::Application::dataPath() + "/Other");
    EXPECT_FALSE(host.Eval<bool>("pcall(function() AppFramework.AppConst.FrameworkRoot = 'x' end)"));
}

TEST_F(FrameworkLuaTest, GameBeginAndLocationManagerFromAScript) {
    // AppGameManager is read like a field, without a call, although C++ calls it as a function.
    host.RunLua("managerName = AppFramework.GameBegin.AppGameManager.name");
    EXPECT_EQ(host.Eval<std::string>("managerName"), "GameManager");
    EXPECT_TRUE(host.Eval<bool>("AppFramework.LocationManager.Instanse == nil"));
    // Instanse is nil until Init has added LocationManager to the GameManager object.
    host.RunLua("AppFramework.GameBegin.Init()");
    EXPECT_TRUE(host.Eval<bool>("AppFramework.LocationManager.Instanse ~= nil"));
    EXPECT_EQ(host.Eval<std::string>("AppFramework.LocationManager.Instanse.sceneObject.name"), "GameManager");
}

TEST_F(FrameworkLuaTest, GameBeginFieldsAreReadWrite) {
    auto* begin = host.World().CreateObject("Launcher")->AddComponent<AppFramework::GameBegin>();
    lua::Function set = host.RunLua(R"(
        return function(gb)
            gb.DebugMode = false
            gb.ConfName = "from_script.json"
            gb:setAppConfig()
            return gb.IsOpenUpdate
        end
    )").at(0).As<lua::Function>();
    // The script receives the component itself, so its writes reach the C++ object and
    // setAppConfig then copies them to AppConst. LuaPath stays "lua", which gives the
    // "/GameRes/lua/" ending below.
    EXPECT_FALSE(set.Call<bool>(begin));
    EXPECT_FALSE(AppConst::DebugMode);
    EXPECT_EQ(AppConst::ConfName, "from_script.json");
    EXPECT_EQ(AppConst::DebugLuaDir, engine::Application::dataPath() + "/GameRes/lua/");
}

}  // namespace
