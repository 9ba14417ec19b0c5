/*
 * Checks the gamehost program from outside: a test starts the binary through RunGamehost or
 * GamehostProcess, usually on a game written to a temporary folder, and reads its exit status,
 * stdout and stderr. The RunCommand fixture plays plain scenes with a LifecycleLogger, whose lines
 * show which callbacks ran and in what order. BrokenGameFolder packs Lua sources first, so its
 * games start through the launcher scene. Both fixtures serve a table of failing cases as well as
 * single tests, and the Demo tests play the example game.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GamehostProcess.h"
#include "src/tools/PackTool.h"
#include "tests/support/PackagedGame.h"
#include "tests/support/TempFolder.h"

using apptest::GamehostProcess;
using apptest::RunGamehost;

namespace {

// Valid by itself, so a table row that uses it can fail only through its scene or its options.
const char* const kGameJson = R"({"name": "Fixture", "identifier": "com.example.fixture", "firstScene": "Main"})";

// The fields text is spliced in as it stands, so it must be a complete JSON object, braces
// included.
std::string LoggerScene(const std::string& fields) {
    return R"({"objects": [{"name": "Game", "components": [{"type": "LifecycleLogger", "fields": )" + fields + "}]}]}";
}

// Holds a game folder and a data folder for one test. The game folder starts empty, so a test can
// leave out a file to provoke an error.
class RunCommand : public testing::Test {
protected:
    void WriteGame(const std::string& scene, const char* gameJson = kGameJson) {
        game.Write("game.json", gameJson);
        game.Write("scenes/Main.json", scene);
    }
    // The data folder is a subfolder that does not exist yet, so the program has to create it.
    // Extra options go last, after the folders.
    std::vector<std::string> Args(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"run", game.str(), "--data-dir", (data.path() / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    testsupport::TempFolder game;
    testsupport::TempFolder data;
};

TEST_F(RunCommand, AComponentQuittingEndsTheRunNormally) {
    WriteGame(LoggerScene(R"({"quitAfterFrames": 3})"));
    const auto outcome = RunGamehost(Args());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::string& out = outcome.out;
    for (const char* line : {"[Info] Game: Awake", "Game: Start", "Game: Update 1", "Game: quitting after 3 frames",
                             "Game: OnApplicationQuit", "Game: OnDestroy"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    // The logger's own message has to come first: the quit callback follows the request to quit.
    EXPECT_LT(out.find("quitting after 3"), out.find("OnApplicationQuit"));
    EXPECT_EQ(out.find("OnApplicationPause"), std::string::npos) << "only an interrupt pauses";
}

TEST_F(RunCommand, FramesAndSecondsLimitTheRun) {
    WriteGame(LoggerScene(R"({"logEveryFrame": true})"));
    const auto frames = RunGamehost(Args({"--frames", "5"}));
    EXPECT_EQ(frames.status, 0) << frames.err;
    // The newline in the pattern keeps "Update 5" from matching "Update 50". Finding frame 5 but
    // not frame 6 pins the limit from both sides.
    EXPECT_NE(frames.out.find("Game: Update 5\n"), std::string::npos) << frames.out;
    EXPECT_EQ(frames.out.find("Game: Update 6\n"), std::string::npos) << frames.out;

    // Fixed frames of 1/60 s: a quarter second is 15 of them.
    const auto seconds = RunGamehost(Args({"--seconds", "0.25"}));
    EXPECT_EQ(seconds.status, 0) << seconds.err;
    EXPECT_NE(seconds.out.find("Game: Update 15\n"), std::string::npos) << seconds.out;
    EXPECT_EQ(seconds.out.find("Game: Update 16\n"), std::string::npos) << seconds.out;
}

TEST_F(RunCommand, CtrlCPausesAndQuitsBeforeStopping) {
    WriteGame(LoggerScene(R"({"logEveryFrame": true})"));
    GamehostProcess process(Args({"--realtime"}));
    // Without a frame limit the run goes on until it is interrupted. Waiting for the second frame
    // makes sure the signal meets a running game and not its start-up.
    ASSERT_TRUE(process.WaitForOutput("Game: Update 2\n")) << process.Stderr();
    process.Signal(SIGINT);
    // 130 is 128 + 2, the number of SIGINT. Wait would give the same value for a child that the
    // signal killed outright, so the callbacks in the output below are what proves an orderly
    // stop.
    EXPECT_EQ(process.Wait(), 130);
    const std::string out = process.Stdout();
    const auto pause = out.find("Game: OnApplicationPause(true)");
    const auto quit = out.find("Game: OnApplicationQuit");
    ASSERT_NE(pause, std::string::npos) << out;
    ASSERT_NE(quit, std::string::npos) << out;
    EXPECT_LT(pause, quit);
    EXPECT_NE(out.find("Game: OnDestroy"), std::string::npos);
}

struct BadRun {
    const char* name;
    const char* gameJson;  // null: no game.json
    const char* scene;     // null: no scene file
    std::vector<std::string> extra;
    const char* error;  // on stderr
};

// googletest finds this by its name and signature and prints the case's name in failures, not the
// bytes of the struct.
void PrintTo(const BadRun& c, std::ostream* os) { *os << c.name; }

// Takes the folders and Args from RunCommand and adds a row of the table as parameter.
class FailingRun : public RunCommand, public testing::WithParamInterface<BadRun> {};

TEST_P(FailingRun, ExitsNonZeroWithAClearMessage) {
    const BadRun& c = GetParam();
    if (c.gameJson) game.Write("game.json", c.gameJson);
    if (c.scene) game.Write("scenes/Main.json", c.scene);
    const auto outcome = RunGamehost(Args(c.extra));
    // The status is left open because the rows fail at different stages, some on an option and
    // some while the game loads; the message tells them apart.
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
}

// A row goes wrong in one place and is valid up to there, so that no earlier check can answer
// first. The option rows therefore have a good game, and /dev/null serves as a CA file that
// exists, which gets past the test for a missing file and reaches the one for a certificate.
const BadRun kBadRuns[] = {
    {"NoGameJson", nullptr, nullptr, {}, "is not a game folder: it has no game.json"},
    {"MalformedGameJson", "{ name", nullptr, {}, "game.json: not valid JSON"},
    {"MissingScene", kGameJson, nullptr, {}, "scene 'Main' not found"},
    {"UnknownComponent", kGameJson, R"({"objects": [{"name": "Game", "components": [{"type": "Nope"}]}]})", {},
     "scenes/Main.json: object 'Game': unknown component 'Nope'"},
    {"MalformedScene", kGameJson, "{\"objects\": [", {}, "scenes/Main.json: not valid JSON"},
    {"UnknownPlatform", kGameJson, R"({"objects": []})", {"--platform", "amiga"}, "use android, ios, editor or other"},
    {"NegativeFrames", kGameJson, R"({"objects": []})", {"--frames", "-1"}, "--frames"},
    {"FramesNotANumber", kGameJson, R"({"objects": []})", {"--frames", "abc"},
     "--frames: 'abc' is not a whole number of 0 or more"},
    {"MissingInputFile", kGameJson, R"({"objects": []})", {"--input", "/nonexistent/tap.json"},
     "--input: File does not exist: /nonexistent/tap.json"},
    {"MissingCaFile", kGameJson, R"({"objects": []})", {"--ca-file", "/nonexistent/ca.pem"},
     "--ca-file: File does not exist: /nonexistent/ca.pem"},
    {"CaFileWithoutCertificate", kGameJson, R"({"objects": []})", {"--ca-file", "/dev/null"},
     "Trusted CA file holds no PEM certificate: /dev/null"},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, FailingRun, testing::ValuesIn(kBadRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunCommandFolders, AMissingFolderAndNoSubcommandFail) {
    const auto missing = RunGamehost({"run", "/nonexistent/game"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("game folder '/nonexistent/game' does not exist"), std::string::npos) << missing.err;
    const auto bare = RunGamehost({});
    EXPECT_NE(bare.status, 0);
    // The help goes to stdout although the call fails, so it is not looked for on stderr.
    EXPECT_NE(bare.out.find("Subcommands:"), std::string::npos) << "a bare call prints the help:\n" << bare.out;
    EXPECT_NE(bare.out.find("pack"), std::string::npos) << bare.out;
}

TEST(RunCommandFolders, VersionPrintsTheProgramsVersion) {
    const auto version = RunGamehost({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("gamehost ", 0), 0u) << version.out;
    EXPECT_NE(version.out.find_first_of("0123456789"), std::string::npos) << version.out;
}

// The README's block after "a first run prints:", which shows a newcomer what `make run` plays.
std::string ReadmeDemoOutput() {
    std::ifstream file(GAMEHOST_SOURCE_DIR "/README.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const auto intro = readme.find("a first run prints:");
    const auto open = readme.find("```\n", intro);
    // The 4 skips the opening fence and its newline. With the fence at 100 and the closing one at
    // 150, the block is the 46 characters from 104. If the opening fence was not found, the sum
    // wraps round to 3 and this search means nothing, which is why the three positions are tested
    // before substr uses them.
    const auto close = readme.find("```", open + 4);
    if (intro == std::string::npos || open == std::string::npos || close == std::string::npos) return "";
    return readme.substr(open + 4, close - open - 4);
}

// A game that launches as a real one (the launcher scene, sources packed by the pack tool with md5
// names and scrambling) and breaks in one way. Each script quits once it has failed, so every run
// ends by itself: a failure must win over the quit code 0, and a failed start-up must stop the run
// although no --frames is given.
struct BrokenGame {
    const char* name;
    const char* main;        // lua/Main.lua; null: the game has none
    const char* packJson;    // the sources' pack.json
    const char* settings;    // game.json's "settings"; null: none
    const char* damaged;     // a packaged file (logical path) overwritten with junk after packing
    int status;
    const char* summary;     // how the last line of stderr begins
};

void PrintTo(const BrokenGame& c, std::ostream* os) { *os << c.name; }

const char* const kPacked = R"({"usexor": true})";
// With the check on, the pack tool itself would reject a script with a syntax error, and the game
// could not be built. Turning it off lets the error reach the run.
const char* const kUnchecked = R"({"usexor": true, "checkScripts": false})";

// The status is 71 in the rows where Main.lua is missing or cannot be loaded, so that none of it
// runs, and 70 where it ran and asked to quit with 0 but an error was logged. Line numbers in the
// messages count within the script text: in RuntimeErrorInMain the error call stands after the
// newline, hence Main.lua:2. The text of WrongKey stops after "Exception in start-up: " and so
// leaves the exception's own words open.
const BrokenGame kBrokenGames[] = {
    {"SyntaxErrorInMain", "local x =", kUnchecked, nullptr, nullptr, 71,
     "gamehost: start-up failed; 1 error; first: Lua error in start-up: Main.lua:1: unexpected symbol near '<eof>'"},
    {"RuntimeErrorInMain", "Application.Quit(0)\nerror('no level')", kPacked, nullptr, nullptr, 70,
     "gamehost: 1 error; first: Lua error in start-up: Main.lua:2: no level"},
    {"MissingMain", nullptr, kPacked, nullptr, nullptr, 71,
     "gamehost: start-up failed; 1 error; first: Lua error in start-up: module 'Main' not found; tried: "
     "lua/Main.lua.bytes in the packaged files"},
    {"MissingRequiredScript", "Application.Quit(0)\nrequire('util/helper')", kPacked, nullptr, nullptr, 70,
     "gamehost: 1 error; first: Lua error in start-up: module 'util/helper' not found; tried: "
     "lua/util/helper.lua.bytes in the packaged files"},
    {"WrongKey", "Application.Quit(0)", kPacked, R"({"PbxorKey": "not the packer's key"})", nullptr, 71,
     "gamehost: start-up failed; 1 error; first: Exception in start-up: "},
    {"DamagedScript", "Application.Quit(0)", kPacked, nullptr, "lua/Main.lua.bytes", 71,
     "gamehost: start-up failed; 1 error; first: Lua error in start-up: Main.lua:"},
    {"DamagedPack", "AppFramework.ResourceManager.Instanse:LoadAsset('demo', {'greeting'})\nApplication.Quit(0)",
     kPacked, nullptr, "res/demo.vostrid.bytes", 70,
     "gamehost: 2 errors; first: AssetBundle: cannot load from memory: resource pack: not a resource pack"},
    {"ErrorInAFrameFunction", "SceneObject.Find('GameManager'):Update_Lua(function() Application.Quit(0) error('in update') end)",
     kPacked, nullptr, nullptr, 70,
     "gamehost: 1 error; first: Lua error in Update_Lua on 'GameManager': Main.lua:1: in update"},
    {"ErrorInATimer", "SceneObject.Find('GameManager'):addSchedule(function() Application.Quit(0) error('in timer') end, 0.1, 1)",
     kPacked, nullptr, nullptr, 70,
     "gamehost: 1 error; first: Lua error in timer callback on 'GameManager': Main.lua:1: in timer"},
    {"ErrorInAWebCallback",
     "AppFramework.WebRequestManager.Instanse:Request(WebRequest.Get('file:///nonexistent/x'), function()\n"
     "  Application.Quit(0) error('in web') end)",
     kPacked, nullptr, nullptr, 70,
     "gamehost: 1 error; first: Lua error in web request callback for file:///nonexistent/x: Main.lua:2: in web"},
};

// Kept apart from the parameterised class below, so that a single test can prepare a broken game
// of its own without a row in the table.
class BrokenGameFolder : public testing::Test {
protected:
    // Packs the sources into the game folder and returns the run's arguments.
    std::vector<std::string> Prepare(const BrokenGame& c) {
        src.Write("config.json", R"({"main_version": 1})");
        // The folder name gives the pack its name: this becomes res/demo.vostrid.bytes, the file
        // that the DamagedPack row overwrites.
        src.Write("res/demo/greeting.txt", "hello");
        src.Write("pack.json", c.packJson);
        if (c.main) src.Write("lua/Main.lua", c.main);
        // Begins with a comma because it is spliced in after the last key of game.json; without
        // settings the key is left out altogether.
        const std::string settings = c.settings ? std::string(R"(, "settings": )") + c.settings : "";
        game.Write("game.json", R"({"name": "Broken", "identifier": "com.example.broken", "firstScene": "Main")" +
                                    settings + "}");
        game.Write("scenes/Main.json", testsupport::LaunchScene());
        // Packs in this process instead of through the pack command, because the returned result
        // is needed to find a file's stored name.
        const auto packed = tools::PackTool::Run(src.path(), game.path() / "StreamingAssets");
        if (c.damaged) {
            const auto* file = packed.Find(c.damaged);
            // The ASSERT macros return without a value and cannot be used in a function that
            // returns one, so the check is an EXPECT and the next line tests the pointer again.
            EXPECT_NE(file, nullptr) << c.damaged;
            if (file) game.Write("StreamingAssets/" + file->storedName, "\x7f\x01 not what was packed \xff");
        }
        return {"run", game.str(), "--data-dir", data.str()};
    }

    testsupport::TempFolder src, game, data;
};

// The last line on stderr.
std::string Summary(const std::string& err) {
    // For "a\nb\n" the size is 4 and end is 3; the search backwards from 2 finds the newline at 1,
    // and the result is the one character from 2, "b". A single line has no earlier newline and is
    // taken from 0. Empty text gives an empty line, and the test for end == 0 keeps end - 1 from
    // wrapping.
    const auto end = err.ends_with('\n') ? err.size() - 1 : err.size();
    const auto start = err.rfind('\n', end == 0 ? 0 : end - 1);
    return err.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

class BrokenGameRun : public BrokenGameFolder, public testing::WithParamInterface<BrokenGame> {};

TEST_P(BrokenGameRun, ExitsWithItsStatusAndSumsTheErrorsUp) {
    const BrokenGame& c = GetParam();
    const auto outcome = RunGamehost(Prepare(c));
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    // Only the beginning is compared, as some rows leave out the part of the message that follows.
    EXPECT_EQ(Summary(outcome.err).rfind(c.summary, 0), 0u) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenGameRun, testing::ValuesIn(kBrokenGames),
                         [](const auto& info) { return std::string(info.param.name); });

// Errors win over the code a script quits with, unless the run expects errors.
TEST_F(BrokenGameFolder, AllowErrorsKeepsTheQuitCodeAndTheSummary) {
    // Prepare reads just the columns that describe the game, so the status 0 and the empty summary
    // play no part. The callback asks to quit with 3 before it raises its error, so both are known
    // when the run ends.
    const BrokenGame timer{"Timer", "SceneObject.Find('GameManager'):addSchedule(function() Application.Quit(3) error('x') end, 0.1, 1)",
                           kPacked, nullptr, nullptr, 0, ""};
    auto args = Prepare(timer);
    const auto strict = RunGamehost(args);
    EXPECT_EQ(strict.status, 70) << strict.err;
    args.push_back("--allow-errors");
    const auto allowed = RunGamehost(args);
    EXPECT_EQ(allowed.status, 3) << allowed.err;
    // The option changes the exit status alone: the error is still counted and reported in the
    // same words.
    EXPECT_EQ(Summary(allowed.err), Summary(strict.err));
    EXPECT_EQ(Summary(allowed.err).rfind("gamehost: 1 error; first: Lua error in timer callback", 0), 0u) << allowed.err;
}

// A pointer file that cannot be played stops the run before the game starts, naming the action.
TEST_F(RunCommand, BadInputFileStopsTheRun) {
    WriteGame(LoggerScene(R"({"logEveryFrame": true})"));
    // The release has no press before it, which makes the file invalid although it is well-formed
    // JSON.
    const std::string input = game.Write("tap.json", R"({"actions": [{"frame": 2, "action": "release"}]})").string();
    const auto outcome = RunGamehost(Args({"--input", input, "--frames", "3"}));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("gamehost: " + input + ": actions[0]: release of touch 0 at frame 2: it is not down"),
              std::string::npos)
        << outcome.err;
    // The scene logs each frame, so a missing Update line shows that not even the first frame ran.
    EXPECT_EQ(outcome.out.find("Game: Update"), std::string::npos) << outcome.out;
}

// The demo's tap file presses and releases its Play button; the script logs the click.
TEST(Demo, PlaysATapFromAnInputFile) {
    testsupport::TempFolder data;
    const auto run = RunGamehost(
        {"run", GAMEHOST_DEMO_DIR, "--data-dir", data.str(), "--input", GAMEHOST_SOURCE_DIR "/examples/demo/tap.json"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Matched with its padding, position and newline, so a change to the script's log format or to
    // the tap file's coordinates has to be made here too.
    EXPECT_NE(run.out.find("[Info] demo: tap on Play                    at 360, 240\n"), std::string::npos) << run.out;
    EXPECT_LT(run.out.find("tap on Play"), run.out.find("quitting")) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

// The first run extracts the packaged files, the second finds them in place; both reach the
// demo's script, which loads a pack asset, runs a timer and a file request, then quits.
TEST(Demo, ExtractsOnItsFirstRunOnlyAndExitsZero) {
    // Shared by the three runs on purpose: what one run leaves in the folder decides what the next
    // one does.
    testsupport::TempFolder data;
    const std::vector<std::string> args{"run", GAMEHOST_DEMO_DIR, "--data-dir", data.str()};
    const auto first = RunGamehost(args);
    EXPECT_EQ(first.status, 0) << first.err;
    // Compared in full, so the demo's output and the README's block must be changed together. It
    // also holds for a first run only, as a later one reports its content as already in place. A
    // README without the block gives an empty string, which fails here.
    EXPECT_EQ(first.out, ReadmeDemoOutput()) << "the README shows what the demo prints";
    EXPECT_NE(first.out.find("Main: content version 1 extracted"), std::string::npos) << first.out;
    EXPECT_EQ(first.out.find("Extracting ["), std::string::npos);  // no progress line off a terminal
    for (const char* line : {"greeting            Hello from the demo pack!", "main_version 1", "timer tick 3",
                             "quitting"}) {
        EXPECT_NE(first.out.find(line), std::string::npos) << line << "\n" << first.out;
    }
    const auto second = RunGamehost(args);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("Main: content version 1 already in place"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("quitting"), std::string::npos) << second.out;
    EXPECT_TRUE(first.err.empty() && second.err.empty()) << first.err << second.err;

    std::vector<std::string> fresh = args;
    // Emptying the data folder brings back the state before the first run, so the content must be
    // extracted again.
    fresh.push_back("--fresh");
    const auto third = RunGamehost(fresh);
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_NE(third.out.find("Main: content version 1 extracted"), std::string::npos) << third.out;
}

}  // namespace
