#include "platform/engine/GameRunner.h"

#include <gtest/gtest.h>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/core/Screen.h"
#include "tests/support/TempFolder.h"

using engine::Application;
using engine::GameRunner;

namespace {

// Quits with the exit code in its field on its first Update.
class Quitter : public engine::Behaviour {
public:
    int code = 0;
    void Update() override { Application::Quit(code); }
};

// Logs an error of two lines in every Update and one more when destroyed.
class Complainer : public engine::Behaviour {
public:
    void Update() override { engine::Console::LogError("broke\nin detail"); }
    void OnDestroy() override { engine::Console::LogError("broke again"); }
};

// Tells the world the game could not start, in its second frame.
class FailedStart : public engine::Behaviour {
public:
    int frames = 0;
    void Update() override {
        if (++frames == 2) GetWorld().ReportStartFailure("nothing to start");
    }
};

class GameRunnerTest : public testing::Test {
protected:
    GameRunnerTest() {
        engine::ComponentRegistry::Register<Quitter>("Quitter").Field("code", &Quitter::code);
        engine::ComponentRegistry::Register<Complainer>("Complainer");
        engine::ComponentRegistry::Register<FailedStart>("FailedStart");
        game.Write("game.json", R"({"name": "Runner", "identifier": "com.example.runner", "version": "3.0",
            "screen": {"width": 800, "height": 600}, "firstScene": "Main"})");
    }
    ~GameRunnerTest() override {
        Application::Reset();
        engine::DeviceProfile::ResetCurrent();
        engine::Screen::Reset();
    }
    GameRunner::Options Options() const {
        GameRunner::Options options;
        options.gameFolder = game.path();
        options.dataDir = (data.path() / "persist").string();
        return options;
    }

    engine::ConsoleRecorder console;
    testsupport::TempFolder game;
    testsupport::TempFolder data;
};

TEST_F(GameRunnerTest, OpenSetsUpTheApplicationAndTheFirstScene) {
    game.Write("scenes/Main.json", R"({"objects": [{"name": "Hello"}]})");
    auto options = Options();
    options.platform = "ios";
    options.frames = 3;
    GameRunner runner(options);
    runner.Open();
    EXPECT_EQ(Application::dataPath(), game.path().string());
    EXPECT_EQ(Application::persistentDataPath(), options.dataDir);
    EXPECT_EQ(Application::identifier(), "com.example.runner");
    EXPECT_EQ(Application::version(), "3.0");
    EXPECT_EQ(Application::productName(), "Runner");
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(runner.scenes().GetActiveScene().name, "Main");
    EXPECT_NE(runner.world().Find("Hello"), nullptr);
    engine::SceneObject* dispatcher = runner.world().Find("MainThreadDispatcher");
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_TRUE(dispatcher->IsKeptAcrossLoads());

    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(runner.stopReason(), GameRunner::StopReason::Frames);
    EXPECT_EQ(runner.framesRun(), 3);
}

TEST_F(GameRunnerTest, QuitEndsTheRunWithItsExitCode) {
    game.Write("scenes/Main.json", R"({"objects": [{"name": "Q", "components": [{"type": "Quitter", "fields": {"code": 3}}]}]})");
    auto options = Options();
    options.frames = 100;
    GameRunner runner(options);
    runner.Open();
    EXPECT_EQ(runner.Run(), 3);
    EXPECT_EQ(runner.stopReason(), GameRunner::StopReason::Quit);
    EXPECT_EQ(runner.framesRun(), 1);
}

// Teardown's errors count too; the summary shows the first line of the first error.
TEST_F(GameRunnerTest, LoggedErrorsWinOverTheQuitCodeUnlessAllowed) {
    game.Write("scenes/Main.json", R"({"objects": [{"name": "Q", "components": [
        {"type": "Quitter", "fields": {"code": 3}}, {"type": "Complainer"}]}]})");
    for (bool allow : {false, true}) {
        auto options = Options();
        options.allowErrors = allow;
        GameRunner runner(options);
        runner.Open();
        EXPECT_EQ(runner.Run(), allow ? 3 : GameRunner::kErrorsExitCode);
        EXPECT_EQ(runner.errorCount(), 2u);
        EXPECT_EQ(runner.Summary(), "2 errors; first: broke");
    }
}

TEST_F(GameRunnerTest, AFailedStartEndsTheRunAtOnce) {
    game.Write("scenes/Main.json", R"({"objects": [{"name": "L", "components": [{"type": "FailedStart"}]}]})");
    auto options = Options();
    options.allowErrors = true;  // no error was logged, and a failed start is no logged error
    GameRunner runner(options);
    runner.Open();
    EXPECT_EQ(runner.Run(), GameRunner::kStartFailedExitCode);
    EXPECT_EQ(runner.stopReason(), GameRunner::StopReason::StartFailed);
    EXPECT_EQ(runner.framesRun(), 2);
    EXPECT_EQ(runner.Summary(), "start-up failed: nothing to start");
}

TEST_F(GameRunnerTest, AFailedOpenLeavesNoWorld) {
    game.Write("scenes/Main.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    GameRunner runner(Options());
    EXPECT_THROW(runner.Open(), std::runtime_error);
    EXPECT_EQ(engine::World::TryCurrent(), nullptr);
    EXPECT_THROW(runner.Run(), std::logic_error);
}

TEST(GameRunnerPlatforms, OptionNamesMapToPlatforms) {
    using engine::RuntimePlatform;
    EXPECT_EQ(GameRunner::ParsePlatform("android"), RuntimePlatform::Android);
    EXPECT_EQ(GameRunner::ParsePlatform("ios"), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(GameRunner::ParsePlatform("editor"), RuntimePlatform::OSXEditor);
    EXPECT_EQ(GameRunner::ParsePlatform("other"), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(GameRunner::ParsePlatform("WindowsPlayer"), RuntimePlatform::WindowsPlayer);
    EXPECT_EQ(GameRunner::ParsePlatform("amiga"), std::nullopt);
}

}  // namespace
