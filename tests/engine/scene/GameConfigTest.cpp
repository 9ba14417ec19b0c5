/*
 * Turns a game's JSON settings into a GameConfig and checks what is read, refused or only warned
 * about. Load starts from a folder that holds game.json, while Parse takes the text, a folder for
 * the files it names, and a label that opens its messages. Bad input ends in a std::runtime_error,
 * tried row by row from a table, whereas an unknown key costs one warning and stays readable.
 * Files a test needs are written to its temporary folder before parsing, and a console recorder
 * must exist before the call whose warnings it is to catch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/scene/GameConfig.h"
#include "tests/support/TempFolder.h"

using engine::GameConfig;

namespace {

TEST(GameConfig, ReadsIdentityProfileAndScreen) {
    testsupport::TempFolder folder;
    folder.Write("phone.json", R"({"platform": "iOS", "deviceModel": "Pad"})");
    // The profile is given as a file name here, found relative to the game folder, so phone.json
    // has to be in place before Load.
    folder.Write("game.json", R"({"name": "Demo", "identifier": "com.example.demo", "version": "2.1",
        "development": true, "deviceProfile": "phone.json", "screen": {"width": 640, "height": 960},
        "firstScene": "Main", "server": {"url": "http://x"}})");
    const GameConfig config = GameConfig::Load(folder.path());
    EXPECT_EQ(config.name, "Demo");
    EXPECT_EQ(config.identifier, "com.example.demo");
    EXPECT_EQ(config.version, "2.1");
    EXPECT_TRUE(config.developmentBuild);
    EXPECT_EQ(config.firstScene, "Main");
    // The text "iOS" is not the enumerator's name but is mapped to IPhonePlayer; "OSXEditor"
    // further down matches its enumerator letter for letter.
    EXPECT_EQ(config.profile.platform(), engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(config.profile.Get("deviceModel", ""), "Pad");
    // phone.json gives no size: the 640 by 960 of the game's "screen" object ends up in the
    // profile under these keys.
    EXPECT_EQ(config.profile.Get("screenWidth", 0), 640);
    EXPECT_EQ(config.profile.Get("screenHeight", 0), 960);
    EXPECT_EQ(config.raw()["server"]["url"], "http://x") << "other subsystems' keys stay readable";

    // An inline profile object replaces the file name, and the identifier is left out so that its
    // default shows.
    const GameConfig inline_ = GameConfig::Parse(R"({"firstScene": "A", "deviceProfile": {"platform": "OSXEditor"}})",
                                                 folder.path(), "game.json");
    EXPECT_EQ(inline_.profile.platform(), engine::RuntimePlatform::OSXEditor);
    EXPECT_EQ(inline_.identifier, "com.gamehost.game");
}

// One refused input. The name becomes part of the test's name, so it must be unique and hold just
// letters, digits and underscores; error is a fragment of the expected message, not the whole
// text.
struct BadConfig {
    const char* name;
    const char* json;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// BadConfig. Without it a failure would print the struct's raw bytes.
void PrintTo(const BadConfig& c, std::ostream* os) { *os << c.name; }

class BadGameConfig : public testing::TestWithParam<BadConfig> {};

TEST_P(BadGameConfig, IsAClearError) {
    testsupport::TempFolder folder;
    try {
        GameConfig::Parse(GetParam().json, folder.path(), "demo/game.json");
        // FAIL returns from the test instead of throwing a std::runtime_error, so the catch below
        // does not take it for the expected error.
        FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message opens with the label given to Parse.
        EXPECT_EQ(std::string(error.what()).rfind("demo/game.json: ", 0), 0u) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().error), std::string::npos) << error.what();
    }
}

// The number rows fail at different limits. 1e400 is beyond a double, so the message quotes it as
// written; 1e30 fits a double but no integer type; 1e39 fits a double but passes the float maximum
// of about 3.4e38; 4294967296 is 2 to the 32nd, one more than 32 bits can hold.
const BadConfig kBadConfigs[] = {
    {"NotJson", "{ firstScene", "not valid JSON"},
    {"NotAnObject", "[]", "must be a JSON object"},
    {"NoFirstScene", R"({"name": "x"})", "'firstScene' must name the scene to open first"},
    {"WrongType", R"({"firstScene": "A", "version": 2})", "'version' must be a text, not a number"},
    {"DevelopmentNotBool", R"({"firstScene": "A", "development": "yes"})", "'development' must be a boolean"},
    {"ProfileOfWrongType", R"({"firstScene": "A", "deviceProfile": 3})", "'deviceProfile' must be an object or a file name"},
    {"ProfileFileMissing", R"({"firstScene": "A", "deviceProfile": "nope.json"})", "nope.json' does not exist"},
    {"ProfileKeyOfWrongType", R"({"firstScene": "A", "deviceProfile": {"sdkInt": "33"}})", "deviceProfile: "},
    {"ScreenNotPositive", R"({"firstScene": "A", "screen": {"width": 0}})", "'screen.width' must be a positive size"},
    {"ScreenNotInteger", R"({"firstScene": "A", "screen": {"height": 1.5}})", "'screen.height' must be an integer"},
    {"ScreenBeyondAnyNumber", R"({"firstScene": "A", "screen": {"width": 1e400}})",
     "'screen.width': the number 1e400 is out of range"},
    {"ScreenHuge", R"({"firstScene": "A", "screen": {"width": 1e30}})", "'screen.width' must be an integer, not a number"},
    {"ProfileNumberBeyondFloat", R"({"firstScene": "A", "deviceProfile": {"screenDpi": 1e39}})",
     "deviceProfile: device profile: key 'screenDpi' holds 1e+39, out of the float range"},
    {"ProfileIntegerBeyondInt", R"({"firstScene": "A", "deviceProfile": {"screenWidth": 4294967296}})",
     "key 'screenWidth' holds 4294967296, out of the 32-bit range"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, BadGameConfig, testing::ValuesIn(kBadConfigs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameConfig, UnknownKeysAreKeptWithOneWarningPerFile) {
    testsupport::TempFolder folder;
    const auto phone = folder.Write("phone.json", R"({"deviceModel": "Pad", "vendorThing": 1})");
    engine::ConsoleRecorder console;
    const GameConfig config = GameConfig::Parse(
        R"({"firstScene": "A", "scren": {}, "screen": {"widht": 5, "height": 9}, "deviceProfile": "phone.json"})",
        folder.path(), "demo/game.json");
    // Unknown keys of one file share a warning, with a nested key written as a dotted path. The
    // profile file gets a warning of its own under its full path, after the game's.
    EXPECT_EQ(console.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "demo/game.json: unknown keys 'scren', 'screen.widht' (misspelt? kept for other readers)",
                  phone.string() + ": unknown device profile key 'vendorThing' (misspelt? kept for the stand-ins)"}));
    EXPECT_TRUE(config.raw().contains("scren"));
    EXPECT_EQ(config.profile.Get("vendorThing", 0), 1);

    // The recorder keeps adding to its list, so without clearing, the warnings from above would
    // break the exact comparison below.
    console.Clear();
    GameConfig::Parse(R"({"firstScene": "A", "deviceProfile": {"sdkInt": 30, "typo": true}})", folder.path(), "g.json");
    // An inline profile has no file to name, so the game's label and "deviceProfile" stand in
    // front instead.
    EXPECT_EQ(console.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"g.json: deviceProfile: unknown device profile key 'typo' (misspelt? kept for the stand-ins)"}));

    console.Clear();
    GameConfig::Parse(R"({"name": "n", "identifier": "i", "version": "1", "company": "c", "firstScene": "A",
        "development": false, "deviceProfile": {"sdkInt": 30}, "screen": {"width": 1, "height": 2}, "settings": {}})",
                      folder.path(), "game.json");
    EXPECT_TRUE(console.Lines().empty()) << "every known key passes quietly";
}

TEST(GameConfig, AFolderWithoutGameJsonIsNoGameFolder) {
    testsupport::TempFolder folder;
    EXPECT_THROW(
        {
            try {
                GameConfig::Load(folder.path());
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("it has no game.json"), std::string::npos);
                // Rethrown so that the outer EXPECT_THROW still sees the exception; the inner
                // catch is there only to look at the message.
                throw;
            }
        },
        std::runtime_error);
    // A folder that does not exist at all fails with the same exception type as one without
    // game.json.
    EXPECT_THROW(GameConfig::Load(folder.path() / "missing"), std::runtime_error);
}

}  // namespace
