#include "src/AppFramework/GameManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Screen.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/LuaManager.h"
#include "tests/support/TestHost.h"

using AppFramework::GameManager;
using AppFramework::LuaManager;
using engine::LogLevel;

namespace {

class GameManagerTest : public testing::Test {
protected:
    void TearDown() override { engine::Screen::Reset(); }

    testsupport::TestHost host;
};

TEST_F(GameManagerTest, CreationKeepsTheScreenAwake) {
    ASSERT_NE(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    auto* manager = host.GameManager().AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instanse.Get(), manager);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
}

TEST_F(GameManagerTest, OnResourceInitedStartsTheHostAndRunsMain) {
    AppFramework::AppConst::DebugLuaDir = host.ScriptFolder();
    host.WriteScript("Main", "started = (FrameEvents ~= nil); print_from_main = 'ran'");
    host.AddLuaHost();
    host.GameManager().AddComponent<GameManager>();
    host.RunLua("AppFramework.GameManager.Instanse:OnResourceInited()");
    EXPECT_EQ(host.Eval<std::string>("print_from_main"), "ran");
    EXPECT_TRUE(host.Eval<bool>("started"));  // the state was started before Main ran
}

TEST_F(GameManagerTest, DestructionClosesTheHostAndSaysSo) {
    host.AddLuaHost();
    auto* manager = host.GameManager().AddComponent<GameManager>();
    host.World().DestroyImmediate(manager);
    ASSERT_NE(LuaManager::Instanse.Get(), nullptr);
    EXPECT_EQ(LuaManager::Instanse->GetState(), nullptr);
    EXPECT_TRUE(host.Console().Contains(LogLevel::Info, "~GameManager was destroyed"));
    EXPECT_EQ(GameManager::Instanse.Get(), nullptr);
}

TEST_F(GameManagerTest, DestructionAfterTheLuaHostIsGoneStillLogs) {
    LuaManager& lua = host.AddLuaHost();
    auto* manager = host.GameManager().AddComponent<GameManager>();
    host.World().DestroyImmediate(&lua);
    host.World().DestroyImmediate(manager);
    EXPECT_TRUE(host.Console().Contains(LogLevel::Info, "~GameManager was destroyed"));
    EXPECT_TRUE(host.Console().Texts(LogLevel::Error).empty());
}

}  // namespace
