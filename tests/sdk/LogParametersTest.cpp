// What the two components write to the console when their object starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Console.h"
#include "src/AppFramework/DebugLog.h"
#include "tests/sdk/SdkFixture.h"

namespace {

// Starts one information component at a time on a throwaway object and compares the console's info
// lines with an exact list, so a missing, extra or reordered line fails. Started does the whole
// round, and a test sets its device profile or switches beforehand because the lines are written
// during the start. Errors reads the same console and therefore covers just the latest Started
// call.
class LogParameters : public sdktest::SdkFixture {
protected:
    // Info lines the start of an object with the component wrote, after the ones before.
    std::vector<std::string> Started(const std::string& component) {
        host.Console().Clear();
        Run("SceneObject.New('info'):AddComponent('" + component + "')");
        host.Step();
        // Removed at once, so the next call's lookup by name cannot find this object.
        Run("Object.DestroyImmediate(SceneObject.Find('info'))");
        return host.Console().Texts(engine::LogLevel::Info);
    }
    std::vector<std::string> Errors() { return host.Console().Texts(engine::LogLevel::Error); }
};

// With the debug switch off, all eight lines must still appear.
TEST_F(LogParameters, PackageLinesInOrderWhateverTheDebugSwitch) {
    AppFramework::DebugLog::Enabled = false;
    Run("PackageInfo._is_reconnect = true");
    EXPECT_EQ(Started("PackageInfo"),
              (std::vector<std::string>{"pgtype: 0", "pgname: com.gamehost.game", "pgvercode: 1", "pgverstring: 1.0",
                                        "sdk_ver: 1.0.1", "sdk_edition: cd_2", "pg_setting_version: 0",
                                        "is_reconnect: True"}));
}

// The language loses its script suffix, from "zh_CN_#Hans" to "zh_CN", and a null mcc still gets
// its line, with nothing after the colon.
TEST_F(LogParameters, DeviceLinesInOrder) {
    UseProfile(R"({"mcc": null, "language": "zh_CN_#Hans"})");
    EXPECT_EQ(Started("DeviceInfo"),
              (std::vector<std::string>{
                  "tz: 0", "tz_city: UTC", "os: android", "os_ver: 13", "sdk_int: 33", "fac: Gamehost",
                  "model: GH Phone 1", "lang: zh_CN", "network: wifi", "network_plugin: wifi",
                  "resolution: 1080*1920", "product: phone", "settings: ", "sim_state: 5", "device_product: ghphone1",
                  "device_type: user", "bp_ro_product_cpu_abi: arm64-v8a", "mcc: ",
                  "user_agent: Mozilla/5.0 (Linux; Android 13; GH Phone 1)"}));
}

TEST_F(LogParameters, NoneInTheWindowsEditor) {
    UseProfile(R"({"platform": "WindowsEditor"})");
    EXPECT_TRUE(Started("PackageInfo").empty());
    EXPECT_TRUE(Started("DeviceInfo").empty());
}

// Lines written before the failure stay and the rest are dropped: PackageInfo stops after two,
// DeviceInfo after eight.
TEST_F(LogParameters, FailingLineEndsThem) {
    UseProfile(R"({"hasActivity": false})");
    EXPECT_EQ(Started("PackageInfo"), (std::vector<std::string>{"pgtype: 0", "pgname: com.gamehost.game"}));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("java.lang.NullPointerException"), std::string::npos) << Errors()[0];
    const auto device = Started("DeviceInfo");
    ASSERT_EQ(device.size(), 8u);
    EXPECT_EQ(device.back(), "lang: en_US");
    // Started cleared the console, so this one error is DeviceInfo's own.
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
