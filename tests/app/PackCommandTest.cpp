// "gamehost pack" as CI runs it: a source tree in, a packaged folder and a one-line summary out,
// or a non-zero exit with the tool's message.
#include <gtest/gtest.h>

#include <filesystem>

#include "src/AppFramework/Util.h"
#include "tests/app/GamehostProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(PackCommand, PacksASourceTreeAndSaysWhatItWrote) {
    testsupport::TempFolder src, game;
    src.Write("config.json", R"({"main_version": 2})");
    src.Write("lua/Main.lua", "print('hello')");
    src.Write("res/ui/title.txt", "Title");
    src.Write("pack.json", R"({"usexor": true})");
    const std::string out = (game.path() / "StreamingAssets").string();
    apptest::Outcome outcome = apptest::RunGamehost({"pack", src.str(), out});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // lua/Main.lua is the script and res/ui the pack; "scrambled" comes from usexor in pack.json.
    EXPECT_EQ(outcome.out, "packed 1 script, 1 pack and 0 protobuf files into " + out + " (md5 names, scrambled)\n");
    // The stored name is the md5 of the logical path with .bytes added, while config.json keeps
    // its plain name.
    EXPECT_TRUE(fs::is_regular_file(fs::path(out) / AppFramework::Util::md5("lua/Main.lua.bytes")));
    EXPECT_TRUE(fs::is_regular_file(fs::path(out) / "config.json"));

    // The output folder is already filled by the first call, so packing over an earlier result
    // must work too.
    outcome = apptest::RunGamehost({"pack", "--quiet", src.str(), out});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

TEST(PackCommand, BadSourcesExitNonZeroWithTheToolsMessage) {
    testsupport::TempFolder src, game;
    src.Write("config.json", R"({"main_version": 2})");
    src.Write("lua/Main.lua", "print(");
    apptest::Outcome outcome = apptest::RunGamehost({"pack", src.str(), (game.path() / "out").string()});
    EXPECT_EQ(outcome.status, 1);
    // rfind with position 0 tests for a prefix: the message must begin with the script and its
    // line.
    EXPECT_EQ(outcome.err.rfind("gamehost: pack: lua/Main.lua:1:", 0), 0u) << outcome.err;
    // The script is rejected before the output folder is created, so a failed pack leaves no
    // half-written one.
    EXPECT_FALSE(fs::exists(game.path() / "out"));

    // The output folder is left out, and the message must name the missing argument.
    outcome = apptest::RunGamehost({"pack", src.str()});
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.err.find("OUT_DIR"), std::string::npos) << outcome.err;
}

}  // namespace
