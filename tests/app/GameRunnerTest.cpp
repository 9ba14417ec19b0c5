/*
 * Drives GameRunner inside the test process: a test writes a game folder with one scene, calls
 * Open and then Run, and compares the exit code, stop reason, frame count or summary with what the
 * scene's components did. The small components at the top provoke the different endings, and the
 * fixture registers them under the names the scene files use. Application, Screen and
 * DeviceProfile keep process-wide state, so the fixture resets them before the next test. The
 * tests outside the fixture call static functions and open no game.
 */
#include "platform/engine/GameRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/web/WebRequest.h"
#include "tests/support/TempFolder.h"

using engine::Application;
using engine::GameRunner;

namespace {

// Quits with the exit code in its field on its first Update.
class Quitter : public engine::Behaviour {
public:
    // Stays 0, a normal exit, unless the scene's fields set it.
    int code = 0;
    void Update() override { Application::Quit(code); }
};

// Logs an error of two lines in every Update and one more when destroyed.
class Complainer : public engine::Behaviour {
public:
    // Two lines, so that the summary test can see the second one dropped: this error shows up
    // there as "broke".
    void Update() override { engine::Console::LogError("broke\nin detail"); }
    void OnDestroy() override { engine::Console::LogError("broke again"); }
};

// Tells the world the game could not start, in its second frame.
class FailedStart : public engine::Behaviour {
public:
    // Waiting for frame 2 tells a stop caused by the report from one in the very first frame:
    // framesRun() must then be 2.
    int frames = 0;
    void Update() override {
        if (++frames == 2) GetWorld().ReportStartFailure("nothing to start");
    }
};

// Sends a request and quits in the same frame, so the request is still under way at the end.
class QuitMidRequest : public engine::Behaviour {
public:
    std::string url;
    std::unique_ptr<engine::WebRequest> request;
    void Update() override {
        // A second Update must not assign a new request: that would destroy the one in flight,
        // which the end of the run has to find.
        if (request) return;
        request = engine::WebRequest::Get(url);
        request->SendWebRequest();
        Application::Quit(0);
    }
};

// Gives a test its own game and data folder and a registry that knows the components above. A
// runner is a local of the test body, so it is gone before the destructor's resets run.
class GameRunnerTest : public testing::Test {
protected:
    GameRunnerTest() {
        // googletest builds the fixture anew for each test, so these names are registered
        // repeatedly in one process. Field ties a key of the scene's "fields" object to a member:
        // {"code": 3} sets Quitter::code to 3.
        engine::ComponentRegistry::Register<Quitter>("Quitter").Field("code", &Quitter::code);
        engine::ComponentRegistry::Register<Complainer>("Complainer");
        engine::ComponentRegistry::Register<FailedStart>("FailedStart");
        engine::ComponentRegistry::Register<QuitMidRequest>("QuitMidRequest").Field("url", &QuitMidRequest::url);
        // The first scene is fixed to Main, so a test has just scenes/Main.json left to write.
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
        // A subfolder that is not created here, which leaves room in data for files beside it; the
        // test of the fresh option needs such a neighbour.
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
    // The scene file lists only Hello, so this object comes from Open itself. It must be kept
    // across loads, or the first scene change would take it away.
    engine::SceneObject* dispatcher = runner.world().Find("MainThreadDispatcher");
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_TRUE(dispatcher->IsKeptAcrossLoads());

    // Nothing in this scene quits, so the limit of 3 frames has to end the run, with exit code 0.
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(runner.stopReason(), GameRunner::StopReason::Frames);
    EXPECT_EQ(runner.framesRun(), 3);
}

TEST_F(GameRunnerTest, QuitEndsTheRunWithItsExitCode) {
    game.Write("scenes/Main.json", R"({"objects": [{"name": "Q", "components": [{"type": "Quitter", "fields": {"code": 3}}]}]})");
    auto options = Options();
    // A backstop: were the quit ignored, the run would still end after 100 frames and fail the
    // checks below.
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
    // Both passes play the same scene with a new runner, and both must count 2 errors, so those of
    // the first pass may not carry over.
    for (bool allow : {false, true}) {
        auto options = Options();
        options.allowErrors = allow;
        GameRunner runner(options);
        runner.Open();
        EXPECT_EQ(runner.Run(), allow ? 3 : GameRunner::kErrorsExitCode);
        // One error from the single frame's Update and one from OnDestroy. Complainer still gets
        // its Update although Quitter, listed before it, has already asked to quit.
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
    // No component is registered as Nope, so Open fails while it loads the scene. It must take
    // down whatever world it had begun, and a later Run is a caller's mistake, hence logic_error
    // instead of runtime_error.
    game.Write("scenes/Main.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    GameRunner runner(Options());
    EXPECT_THROW(runner.Open(), std::runtime_error);
    EXPECT_EQ(engine::World::TryCurrent(), nullptr);
    EXPECT_THROW(runner.Run(), std::logic_error);
}

// Named without their queries, which may carry a token.
TEST_F(GameRunnerTest, QuitNamesTheRequestsStillInFlight) {
    game.Write("scenes/Main.json", R"({"objects": [{"name": "R", "components": [
        {"type": "QuitMidRequest", "fields": {"url": "file:///nowhere/a.txt"}},
        {"type": "QuitMidRequest", "fields": {"url": "file:///nowhere/b.txt?uid=1&token=secret"}}]}]})");
    GameRunner runner(Options());
    runner.Open();
    EXPECT_EQ(runner.Run(), 0);
    // One warning covers both requests, in component order, with the second url cut at its "?".
    // The second component still sends its request in the frame in which the first one has quit.
    EXPECT_EQ(console.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"quitting with 2 web requests still in flight, dropped: file:///nowhere/a.txt, "
                                       "file:///nowhere/b.txt"});
}

TEST_F(GameRunnerTest, FreshEmptiesTheDataFolderAndNothingElse) {
    namespace fs = std::filesystem;
    game.Write("scenes/Main.json", R"({"objects": []})");
    auto options = Options();
    options.fresh = true;
    options.frames = 1;
    const fs::path folder = options.dataDir;
    testsupport::TempFolder outside;
    outside.Write("kept.txt", "kept");
    data.Write("persist/old.txt", "old");
    data.Write("persist/sub/older.txt", "older");
    data.Write("beside.txt", "beside");
    // The link goes into the persist folder, which the writes above have already created.
    fs::create_directory_symlink(outside.path(), folder / "link");

    GameRunner runner(options);
    runner.Open();
    // Checked between Open and Run, since it is Open that empties the folder; the folder itself
    // must remain.
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::exists(outside.path() / "kept.txt")) << "links are removed, not followed";
    EXPECT_TRUE(fs::exists(data.path() / "beside.txt"));
    EXPECT_EQ(runner.Run(), 0);

    // The game folder as the data folder: refused before anything is deleted.
    options.dataDir = game.str();
    GameRunner refused(options);
    EXPECT_THROW(refused.Open(), std::runtime_error);
    EXPECT_TRUE(fs::exists(game.path() / "scenes/Main.json"));
}

// Only the check runs here: a broken one must not get to delete any of these folders.
TEST(FreshTarget, RefusesWhatItMustNeverEmpty) {
    namespace fs = std::filesystem;
    // The home folder gets a tree of its own. Under root it would give the cases that hold the
    // game folder a second reason to be refused, and the expected message would be ambiguous.
    testsupport::TempFolder root, homes;
    const fs::path gameFolder = root.path() / "game";
    const fs::path home = homes.path() / "home";
    fs::create_directories(gameFolder);
    fs::create_directories(home);
    const fs::path file = root.Write("file.txt", "x");
    fs::create_directory_symlink(gameFolder, root.path() / "link");
    const char* saved = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer from getenv; the optional keeps an
    // unset HOME apart from an empty one.
    const std::optional<std::string> savedHome = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("HOME", home.c_str(), 1);

    struct Case {
        fs::path folder;
        const char* refusal;  // null: allowed
    };
    // The link and the ".." path show that a folder is judged by where it leads, not by its
    // spelling: game/.. is root, which holds the game. A folder below the game folder is allowed,
    // and so is one that does not exist yet.
    const Case cases[] = {
        {"/", "it is the root folder"},
        {home, "it is the home folder"},
        {homes.path(), "it holds the home folder"},
        {gameFolder, "it is the game folder"},
        {root.path() / "link", "it is the game folder"},
        {gameFolder / "..", "it holds the game folder"},
        {file, "it is not a folder"},
        {gameFolder / "data", nullptr},
        {root.path() / "missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        try {
            GameRunner::CheckFreshTarget(c.folder, gameFolder);
            // Reached only when the check did not throw, so the case must be one that is allowed.
            EXPECT_EQ(c.refusal, nullptr);
        } catch (const std::runtime_error& error) {
            ASSERT_NE(c.refusal, nullptr) << error.what();
            // The message quotes the folder as the caller gave it, so the link case names the link
            // and not the game folder behind it.
            EXPECT_EQ(std::string(error.what()), "--fresh: refusing to empty " + c.folder.string() + ": " + c.refusal);
        }
    }
    if (savedHome) setenv("HOME", savedHome->c_str(), 1);
    else unsetenv("HOME");
}

TEST(GameRunnerPlatforms, OptionNamesMapToPlatforms) {
    using engine::RuntimePlatform;
    EXPECT_EQ(GameRunner::ParsePlatform("android"), RuntimePlatform::Android);
    EXPECT_EQ(GameRunner::ParsePlatform("ios"), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(GameRunner::ParsePlatform("editor"), RuntimePlatform::OSXEditor);
    EXPECT_EQ(GameRunner::ParsePlatform("other"), RuntimePlatform::LinuxPlayer);
    // The platform's own name works besides the short option names; an unknown name gives nullopt,
    // not a default platform.
    EXPECT_EQ(GameRunner::ParsePlatform("WindowsPlayer"), RuntimePlatform::WindowsPlayer);
    EXPECT_EQ(GameRunner::ParsePlatform("amiga"), std::nullopt);
}

}  // namespace
