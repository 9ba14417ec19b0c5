// Time, application, screen, random numbers, the console and stored settings from scripts.
#include "platform/engine/core/Screen.h"
#include "tests/lua/EngineFixture.h"

namespace enginetest {
namespace {

// Checks the engine services that scripts reach as globals: time, application, screen, random
// numbers, console and stored settings. Values are written or read in Lua and compared with fixed
// numbers or with the matching C++ getters, so both sides must share one state. Some of that state
// is static and outlives a Lua chunk, which is why the screen is reset and the settings are closed
// within the tests that change them.
TEST_F(EngineTest, TimeFollowsSteppedFrames) {
    Step(0.1f, 3);
    EXPECT_EQ(Eval<int>("Time.frameCount"), 3);
    EXPECT_NEAR(Eval<double>("Time.time"), 0.3, 1e-6);
    EXPECT_NEAR(Eval<double>("Time.deltaTime"), 0.1, 1e-6);
    EXPECT_NEAR(Eval<double>("Time.realtimeSinceStartup"), 0.3, 1e-6);

    Run("Time.timeScale = 0.5 Time.fixedDeltaTime = 0.05");
    Step(0.2f);
    // The scale halves the 0.2 step to 0.1, so scaled time goes from 0.3 to 0.4 while unscaled
    // time goes from 0.3 to 0.5. The fixed step is read back as set, not scaled.
    EXPECT_NEAR(Eval<double>("Time.deltaTime"), 0.1, 1e-6);
    EXPECT_NEAR(Eval<double>("Time.unscaledDeltaTime"), 0.2, 1e-6);
    EXPECT_NEAR(Eval<double>("Time.time"), 0.4, 1e-6);
    EXPECT_NEAR(Eval<double>("Time.unscaledTime"), 0.5, 1e-6);
    EXPECT_NEAR(Eval<double>("Time.fixedDeltaTime"), 0.05, 1e-6);
    // frameCount can be read from scripts, but assigning to it raises an error.
    EXPECT_NE(ErrorOf("Time.frameCount = 1"), "");
}

TEST_F(EngineTest, ApplicationScreenAndRandomReadTheEngine) {
    EXPECT_EQ(Eval<std::string>("Application.dataPath"), engine::Application::dataPath());
    EXPECT_EQ(Eval<std::string>("Application.persistentDataPath"), persistent.str());
    EXPECT_EQ(Eval<std::string>("Application.streamingAssetsPath"), game.str() + "/StreamingAssets");
    EXPECT_TRUE(Eval<bool>("Application.platform == RuntimePlatform.Android and Application.isMobilePlatform"));
    EXPECT_TRUE(Eval<bool>("not Application.isEditor and RuntimePlatform.OSXEditor ~= nil"));
    EXPECT_EQ(Eval<int>("Application.internetReachability"),
              static_cast<int>(engine::Application::internetReachability()));
    EXPECT_EQ(Eval<int>("NetworkReachability.ViaLocalArea"), static_cast<int>(engine::NetworkReachability::ViaLocalArea));
    Run("Application.Quit(3)");
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 3);

    Run("Screen.sleepTimeout = Screen.NeverSleep");
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    EXPECT_EQ(Eval<int>("Screen.width"), engine::Screen::width());
    // Screen is static state, so the reset keeps the NeverSleep setting from reaching a later
    // test.
    engine::Screen::Reset();

    // Seeding twice with 7 and drawing in the same order must repeat the values. Whole-number
    // bounds give a whole number below the upper bound; fractional bounds may reach it.
    Run(R"(
        Random.InitState(7)
        first = {Random.Range(0, 10), Random.Range(0.5, 2.5), Random.value}
        Random.InitState(7)
        second = {Random.Range(0, 10), Random.Range(0.5, 2.5), Random.value}
    )");
    EXPECT_TRUE(Eval<bool>("first[1] == second[1] and first[2] == second[2] and first[3] == second[3]"));
    EXPECT_TRUE(Eval<bool>("first[1] == math.floor(first[1]) and first[1] >= 0 and first[1] < 10"));
    EXPECT_TRUE(Eval<bool>("first[2] >= 0.5 and first[2] <= 2.5"));
    EXPECT_EQ(ErrorOf("Random.Range(1)"), "Random.Range expects two numbers (min, max)");
}

TEST_F(EngineTest, ConsoleLinesKeepTheirLevel) {
    Run(R"(
        Console.Log("ready", 3, nil, true)
        Console.LogWarning("low memory")
        Console.LogError("failed:", Vector3.New(1, 2, 3))
        print("from print")
    )");
    // Arguments are joined by one space, nil is kept as text, and print lands at the Info level
    // together with Console.Log.
    EXPECT_EQ(console.Texts(engine::LogLevel::Info), (std::vector<std::string>{"ready 3 nil true", "from print"}));
    EXPECT_EQ(console.Texts(engine::LogLevel::Warning), std::vector<std::string>{"low memory"});
    // The assertion stops the test before the index [0] below could read an empty list.
    ASSERT_EQ(console.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(console.Texts(engine::LogLevel::Error)[0].rfind("failed: ", 0), 0u);
}

TEST_F(EngineTest, StoredSettingsRoundTripThroughTheFile) {
    Run(R"(
        StoredSettings.SetInt("level", 12)
        StoredSettings.SetFloat("volume", 0.25)
        StoredSettings.SetString("player", "Ann")
        StoredSettings.SetString("unsaved", "x")
        StoredSettings.DeleteKey("unsaved")
        StoredSettings.Save()
        StoredSettings.SetString("lost", "not saved")
    )");
    engine::StoredSettings::Close();  // as a new run of the game would
    // Closing drops what was not saved, so these reads come from the file. "lost" was set after
    // Save and is gone; "unsaved" was deleted before it.
    EXPECT_EQ(Eval<int>("StoredSettings.GetInt('level')"), 12);
    EXPECT_DOUBLE_EQ(Eval<double>("StoredSettings.GetFloat('volume')"), 0.25);
    EXPECT_EQ(Eval<std::string>("StoredSettings.GetString('player')"), "Ann");
    EXPECT_TRUE(Eval<bool>("not StoredSettings.HasKey('lost') and not StoredSettings.HasKey('unsaved')"));
    EXPECT_EQ(Eval<int>("StoredSettings.GetInt('missing', -1)"), -1);
    EXPECT_EQ(Eval<std::string>("StoredSettings.GetString('level', 'none')"), "none");  // another type
    Run("StoredSettings.DeleteAll()");
    EXPECT_FALSE(Eval<bool>("StoredSettings.HasKey('level')"));
}

}  // namespace
}  // namespace enginetest
