/*
 * Checks the start values of the static AppConst settings, the names two classes report for
 * themselves, and which log calls the DebugLog switch silences. The log tests catch output through
 * a sink that stores each line with its level, and compare the whole list, so order and surplus
 * lines count as well. DebugLog and Util write to that one sink, but only DebugLog obeys Enabled.
 * The sink and the flag are static and outlive a test, so the fixture puts both back.
 */
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/Util.h"
#include "UtilTestSupport.h"

#include <gtest/gtest.h>

using AppFramework::AppConst;
using AppFramework::DebugLog;
using AppFramework::LogLevel;
using AppFramework::Util;
using namespace util_tests;

class AppConstSettings : public HostTest {};

TEST_F(AppConstSettings, StartsFromTheInitialValues) {
    EXPECT_TRUE(AppConst::DebugMode);
    EXPECT_FALSE(AppConst::IsOpenUpdate);
    EXPECT_FALSE(AppConst::LuaByteCode);
    EXPECT_EQ(AppConst::PbxorKey, AppConst::DefaultPbxorKey);
    EXPECT_FALSE(AppConst::PbxorKey.empty());
    EXPECT_EQ(AppConst::AppName, "AppFramework");
    EXPECT_EQ(AppConst::ExtName, ".vostrid.bytes");
    EXPECT_EQ(AppConst::AssetDir, "StreamingAssets");
    EXPECT_EQ(AppConst::Dependence_file, "StreamingAssets.bytes");
    EXPECT_EQ(AppConst::LuaTempDir, "Lua/");
    EXPECT_EQ(AppConst::path2md5_Map, nullptr);
    EXPECT_EQ(AppConst::md52path_Map, nullptr);
    EXPECT_FALSE(AppConst::usexor);
    EXPECT_EQ(AppConst::ConfName, "config.json");
    EXPECT_EQ(AppConst::LuaPath, "lua");
    EXPECT_EQ(AppConst::PbPath, "pb");
    EXPECT_EQ(AppConst::ResPath, "res");
    EXPECT_FALSE(AppConst::DebugLuaDir);
    EXPECT_FALSE(AppConst::DebugPbDir);
    EXPECT_FALSE(AppConst::DebugResDir);
    EXPECT_FALSE(AppConst::agent_name);
    // The two ends pin the order of the list, not just its content.
    EXPECT_EQ(AppConst::SettingNames.front(), "DebugMode");
    EXPECT_EQ(AppConst::SettingNames.back(), "FrameworkRoot");
}

// The root is put together on each call from dataPath and AppName, so it must not be cached: after
// the change to "Other" the same call gives "/games/demo/Other".
TEST_F(AppConstSettings, FrameworkRootFollowsLaterChangesOfAppName) {
    Host().dataPath = "/games/demo";
    EXPECT_EQ(AppConst::FrameworkRoot(), "/games/demo/AppFramework");
    AppConst::AppName = "Other";
    EXPECT_EQ(AppConst::FrameworkRoot(), "/games/demo/Other");
}

TEST_F(AppConstSettings, InstancesConvertToTheirClassName) {
    EXPECT_EQ(AppConst().ToString(), "AppFramework.AppConst");
    EXPECT_EQ(Util().ToString(), "AppFramework.Util");
}

class DebugLogSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        DebugLog::SetSink([this](LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and must be gone before the fixture is.
        DebugLog::SetSink(nullptr);
        // Both tests leave the flag off, and WritesOnlyWhileEnabled expects to find it on.
        DebugLog::Enabled = true;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(DebugLogSwitch, WritesOnlyWhileEnabled) {
    EXPECT_TRUE(DebugLog::Enabled);
    DebugLog::Log("request");
    DebugLog::LogError("Error: timeout");
    DebugLog::Enabled = false;
    DebugLog::Log("dropped");
    DebugLog::LogError("dropped too");
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "request"}, {LogLevel::Error, "Error: timeout"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugLogSwitch, EngineLogLinesIgnoreTheSwitch) {
    DebugLog::Enabled = false;
    Util::Log("info");
    Util::LogWarning("warn");
    Util::LogError("err");
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "info"}, {LogLevel::Warning, "warn"}, {LogLevel::Error, "err"}};
    EXPECT_EQ(lines, expected);
}
