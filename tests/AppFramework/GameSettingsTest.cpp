/*
 * Checks how ApplyGameSettings takes PbxorKey from the "settings" object of a game's JSON into
 * AppConst. A missing object or key leaves the default, a wrong type or an empty text throws, and
 * an unknown key only logs a warning. The setting is static, so it is put back after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/ConsoleRecorder.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/FrameworkStartup.h"

namespace {

struct SettingsCase {
    const char* name;
    const char* gameJson;
    const char* expectedKey;  // null: the call fails
};

// googletest finds this overload by argument type and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class GameSettingsTest : public testing::TestWithParam<SettingsCase> {
protected:
    void TearDown() override { AppFramework::AppConst::ResetToInitialValues(); }
};

TEST_P(GameSettingsTest, PbxorKeyComesFromTheGameOrStaysTheDefault) {
    const SettingsCase& c = GetParam();
    const auto json = nlohmann::ordered_json::parse(c.gameJson);
    if (!c.expectedKey) {
        EXPECT_THROW(AppFramework::ApplyGameSettings(json), std::runtime_error);
        // A rejected value must leave the default untouched, so a failed call does not half apply
        // the settings.
        EXPECT_EQ(AppFramework::AppConst::PbxorKey, AppFramework::AppConst::DefaultPbxorKey);
        return;
    }
    AppFramework::ApplyGameSettings(json);
    EXPECT_EQ(AppFramework::AppConst::PbxorKey, c.expectedKey);
}

// An empty text throws just like a number or an array; it does not mean "use the default". Only a
// missing key does.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameSettingsTest,
    testing::Values(SettingsCase{"NoSettings", R"({"firstScene":"Main"})", "gh-pb-7c1e"},
                    SettingsCase{"OtherSettingsOnly", R"({"settings":{"x":1}})", "gh-pb-7c1e"},
                    SettingsCase{"KeyGiven", R"({"settings":{"PbxorKey":"k3y"}})", "k3y"},
                    SettingsCase{"KeyNotText", R"({"settings":{"PbxorKey":5}})", nullptr},
                    SettingsCase{"KeyEmpty", R"({"settings":{"PbxorKey":""}})", nullptr},
                    SettingsCase{"SettingsNotObject", R"({"settings":[1]})", nullptr}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(GameSettings, AKeyThatIsNoSettingIsWarnedAbout) {
    // The recorder must exist before the call in order to catch its warning.
    engine::ConsoleRecorder console;
    // One misspelt and one correct key together must give exactly one warning.
    AppFramework::ApplyGameSettings(nlohmann::ordered_json::parse(R"({"settings": {"PbxorKy": "k", "PbxorKey": "k"}})"));
    EXPECT_EQ(console.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"game.json: unknown key 'settings.PbxorKy' (misspelt? nothing reads it)"});
    // This test has no fixture to restore the key, so it does so itself.
    AppFramework::AppConst::ResetToInitialValues();
}

}  // namespace
