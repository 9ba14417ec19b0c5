#include "platform/engine/core/DeviceProfile.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Screen.h"
#include "tests/support/TempFolder.h"

using engine::DeviceProfile;
using engine::NetworkReachability;
using engine::RuntimePlatform;

namespace {

class DeviceProfileTest : public ::testing::Test {
protected:
    void TearDown() override {
        DeviceProfile::ResetCurrent();
        engine::Screen::Reset();
    }
};

TEST_F(DeviceProfileTest, DefaultsDescribeAnAndroidPhoneOnWifi) {
    DeviceProfile profile;
    EXPECT_EQ(profile.platform(), RuntimePlatform::Android);
    EXPECT_EQ(profile.reachability(), NetworkReachability::ViaLocalArea);
    EXPECT_EQ(profile.Get("sdkInt", 0), 33);
    EXPECT_EQ(profile.Get("osVersion", ""), "13");
    EXPECT_EQ(profile.Get("screenWidth", 0), 1080);
    EXPECT_EQ(profile.Get("screenHeight", 0), 1920);
    EXPECT_FALSE(profile.Get("deviceUniqueIdentifier", "").empty());
    // The all-zero advertising id means "none" to the SDK code, so the default must not be it.
    EXPECT_NE(profile.Get("advertisingId", ""), "00000000-0000-0000-0000-000000000000");
    // Every documented default is readable with its own type.
    for (const auto& [key, value] : DeviceProfile::Defaults().items()) EXPECT_TRUE(profile.Has(key)) << key;
}

TEST_F(DeviceProfileTest, ParseOverlaysDefaultsAndKeepsUnknownKeys) {
    auto profile = DeviceProfile::Parse(R"({
        "platform": "IPhonePlayer", "reachability": "ViaCarrier", "deviceModel": "Tablet 9",
        "screenDpi": 326, "language": null, "vendorThing": {"a": 1}, "customFlag": true })");
    EXPECT_EQ(profile.platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(profile.reachability(), NetworkReachability::ViaCarrier);
    EXPECT_EQ(profile.Get("deviceModel", ""), "Tablet 9");
    EXPECT_DOUBLE_EQ(profile.Get("screenDpi", 0.0), 326.0);  // an integer is a fine number
    EXPECT_EQ(profile.Get("sdkInt", 0), 33);                 // untouched default
    EXPECT_TRUE(profile.IsNull("language"));
    EXPECT_EQ(profile.Get("language", "fallback"), "fallback");
    EXPECT_TRUE(profile.Get("customFlag", false));
    EXPECT_EQ(profile.Values()["vendorThing"]["a"], 1);
    EXPECT_EQ(profile.Get("neverSet", 7), 7);
}

TEST_F(DeviceProfileTest, PlatformNamesIncludeTheIosAlias) {
    struct Case {
        const char* name;
        RuntimePlatform platform;
    };
    for (Case c : {Case{"Android", RuntimePlatform::Android}, Case{"iOS", RuntimePlatform::IPhonePlayer},
                   Case{"OSXEditor", RuntimePlatform::OSXEditor}, Case{"LinuxPlayer", RuntimePlatform::LinuxPlayer},
                   Case{"WindowsEditor", RuntimePlatform::WindowsEditor}}) {
        auto profile = DeviceProfile::Parse(std::string(R"({"platform": ")") + c.name + "\"}");
        EXPECT_EQ(profile.platform(), c.platform) << c.name;
    }
}

TEST_F(DeviceProfileTest, BadProfilesFailWithTheKeyNamed) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (Case c : {
             Case{R"({"screenWidth": "wide"})", "'screenWidth' holds a string, not an integer"},
             Case{R"({"screenWidth": 10.5})", "'screenWidth' holds a number, not an integer"},
             Case{R"({"deviceModel": 5})", "'deviceModel' holds an integer, not a string"},
             Case{R"({"limitAdTracking": "no"})", "'limitAdTracking' holds a string, not a boolean"},
             Case{R"({"platform": "Toaster"})", "unknown platform 'Toaster'"},
             Case{R"({"platform": null})", "'platform' holds null, not a string"},
             Case{R"({"reachability": "Sometimes"})", "unknown reachability 'Sometimes'"},
             Case{R"([1, 2])", "top level must be a JSON object"},
             Case{R"({"a": )", "not valid JSON"},
             // Numbers that do not fit the type the engine reads them as.
             Case{R"({"screenDpi": 1e400})", "device profile: 'screenDpi': the number 1e400 is out of range"},
             Case{R"({"accelerationX": -1e39})", "key 'accelerationX' holds -1e+39, out of the float range"},
             Case{R"({"screenWidth": 1e30})", "'screenWidth' holds a number, not an integer"},
             Case{R"({"sdkInt": 2147483648})", "key 'sdkInt' holds 2147483648, out of the 32-bit range"},
             Case{R"({"timeZoneOffsetSeconds": -2147483649})", "holds -2147483649, out of the 32-bit range"},
             Case{R"({"simState": 18446744073709551615})", "holds 18446744073709551615, out of the 32-bit range"},
         }) {
        try {
            DeviceProfile::Parse(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(DeviceProfileTest, ReadingAKeyAsAnotherTypeThrows) {
    DeviceProfile profile;
    EXPECT_THROW(profile.Get("deviceModel", 0), std::runtime_error);
    EXPECT_THROW(profile.Get("sdkInt", ""), std::runtime_error);
    EXPECT_THROW(profile.Get("sdkInt", false), std::runtime_error);
    profile.Set("huge", 1LL << 40);
    EXPECT_EQ(profile.Get("huge", std::int64_t{0}), 1LL << 40);
    EXPECT_THROW(profile.Get("huge", 0), std::runtime_error);
    EXPECT_THROW(profile.Set("sdkInt", "thirty"), std::runtime_error);
}

TEST_F(DeviceProfileTest, LoadFileNamesTheFileInErrors) {
    testsupport::TempFolder folder;
    auto good = folder.Write("good.json", R"({"deviceModel": "X1"})");
    EXPECT_EQ(DeviceProfile::LoadFile(good).Get("deviceModel", ""), "X1");
    for (const char* text : {R"({"sdkInt": "x"})", R"({"screenDpi": 1e400})"}) {
        auto bad = folder.Write("bad.json", text);
        try {
            DeviceProfile::LoadFile(bad);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(DeviceProfile::LoadFile(folder.path() / "absent.json"), std::runtime_error);
}

TEST_F(DeviceProfileTest, CurrentProfileDrivesApplicationAndScreen) {
    EXPECT_EQ(engine::Application::platform(), RuntimePlatform::Android);
    EXPECT_TRUE(engine::Application::isMobilePlatform());
    DeviceProfile::SetCurrent(DeviceProfile::Parse(
        R"({"platform": "OSXEditor", "reachability": "NotReachable", "screenWidth": 640, "screenHeight": 960,
            "screenDpi": 160.5})"));
    EXPECT_EQ(engine::Application::platform(), RuntimePlatform::OSXEditor);
    EXPECT_TRUE(engine::Application::isEditor());
    EXPECT_FALSE(engine::Application::isMobilePlatform());
    EXPECT_EQ(engine::Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(engine::Screen::width(), 640);
    EXPECT_EQ(engine::Screen::height(), 960);
    EXPECT_FLOAT_EQ(engine::Screen::dpi(), 160.5f);
    DeviceProfile::ResetCurrent();
    EXPECT_EQ(engine::Application::platform(), RuntimePlatform::Android);
}

TEST_F(DeviceProfileTest, CurrentIsASnapshotSafeToReadFromOtherThreads) {
    auto before = DeviceProfile::Current();
    std::thread reader([] {
        for (int i = 0; i < 2000; ++i) (void)DeviceProfile::Current()->Get("deviceModel", "");
    });
    for (int i = 0; i < 200; ++i) {
        DeviceProfile next;
        next.Set("deviceModel", "M" + std::to_string(i));
        DeviceProfile::SetCurrent(std::move(next));
    }
    reader.join();
    // A snapshot taken earlier keeps its values.
    EXPECT_EQ(before->Get("deviceModel", ""), "GH Phone 1");
    EXPECT_EQ(DeviceProfile::Current()->Get("deviceModel", ""), "M199");
}

}  // namespace
