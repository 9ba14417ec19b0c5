/*
 * Checks how Resources finds files below the Resources folder of the configured data path, both at
 * once and through LoadAsync. The fixture writes a small game folder with competing file names and
 * points the global Application settings at it, so each test starts from the same files. A missing
 * resource gives a null asset, while a path that leaves the folder is an invalid argument.
 */
#include "platform/engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "platform/engine/core/Application.h"
#include "tests/support/TempFolder.h"

using engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // Several files compete for one resource name, and their contents tell which of them was
    // picked.
    void SetUp() override {
        game.Write("Resources/lua/Main.lua", "print('main')");
        game.Write("Resources/lua/Other.lua", "return 2");
        game.Write("Resources/lua/Other.lua.bytes", "shadowed");
        game.Write("Resources/lua/Packed.lua.bytes", "packed");
        game.Write("Resources/conf/settings.txt", "txt wins");
        game.Write("Resources/conf/settings.bytes", "bytes loses");
        // The length of 5 is needed because the data holds NUL bytes, at which a plain literal
        // would end.
        game.Write("Resources/files.txt.zip.bytes", std::string("\x5d\x00\x00\x01\x00", 5));
        game.Write("Resources/data/table.json", "{}");
        // A folder and folder.txt share a stem, so the lookup must not take the directory for the
        // file.
        std::filesystem::create_directories(game.path() / "Resources/folder");
        game.Write("Resources/folder.txt", "the file beside the folder");
        game.Write("outside.txt", "not a resource");
        engine::Application::Settings settings;
        settings.dataPath = game.str();
        engine::Application::Configure(settings);
    }
    // The settings are global and would otherwise still name this test's temporary folder in the
    // next test.
    void TearDown() override { engine::Application::Reset(); }

    testsupport::TempFolder game;
};

TEST_F(ResourcesTest, FindsExactPathsThenPathsWithTextExtensions) {
    struct Case {
        const char* path;
        const char* text;  // nullptr: no resource
        const char* name;
    };
    // The name drops only the last extension of the file found: "lua/Packed.lua" finds
    // Packed.lua.bytes and is called "Packed.lua". For "conf/settings" both .txt and .bytes exist,
    // and .txt is taken.
    for (Case c : {
             Case{"lua/Main.lua", "print('main')", "Main"},
             Case{"lua/Other.lua", "return 2", "Other"},  // the exact file comes before added extensions
             Case{"lua/Other", "return 2", "Other"},
             Case{"lua/Packed.lua", "packed", "Packed.lua"},
             Case{"conf/settings", "txt wins", "settings"},
             Case{"data/table", "{}", "table"},
             Case{"folder", "the file beside the folder", "folder"},
             Case{"lua/Missing", nullptr, nullptr},
             Case{"Lua/Main.lua", nullptr, nullptr},  // case matters
             Case{"outside", nullptr, nullptr},
         }) {
        auto asset = Resources::Load(c.path);
        if (!c.text) {
            EXPECT_EQ(asset, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(asset, nullptr) << c.path;
        EXPECT_EQ(asset->text(), c.text) << c.path;
        EXPECT_EQ(asset->GetName(), c.name) << c.path;
    }
}

TEST_F(ResourcesTest, BytesAreReturnedUntouched) {
    auto asset = Resources::Load("files.txt.zip");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->bytes(), (std::vector<std::uint8_t>{0x5d, 0x00, 0x00, 0x01, 0x00}));
    // The text keeps its full size, so it does not stop at the NUL in the second byte.
    EXPECT_EQ(asset->text().size(), 5u);
}

TEST_F(ResourcesTest, PathsLeavingTheResourceFolderAreRejected) {
    // "lua/../../outside" starts inside the folder but climbs out of it, so looking at the first
    // part of a path is not enough.
    for (const char* path : {"../outside.txt", "lua/../../outside", "/etc/passwd", ""})
        EXPECT_THROW(Resources::Load(path), std::invalid_argument) << path;
}

}  // namespace

namespace {

TEST_F(ResourcesTest, AsynchronousLoadsAnswerOnTheNextPoll) {
    auto found = Resources::LoadAsync("lua/Main.lua");
    auto missing = Resources::LoadAsync("lua/Missing");
    EXPECT_FALSE(found->isDone());
    // Written after the call: the file is looked for when the load runs.
    game.Write("Resources/lua/Late.lua", "late");
    auto late = Resources::LoadAsync("lua/Late");
    // Operations stay pending until polled; this one call finishes all three.
    engine::AssetOperation::PollAll();
    ASSERT_TRUE(found->isDone());
    ASSERT_NE(found->asset(), nullptr);
    EXPECT_EQ(found->asset()->text(), "print('main')");
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    // Not finding a file is an answer, not a failure, so the error stays empty.
    EXPECT_EQ(missing->error(), "");
    ASSERT_NE(late->asset(), nullptr);
    EXPECT_EQ(late->asset()->text(), "late");
    // A bad path throws from the call itself and is not reported through an operation.
    EXPECT_THROW(Resources::LoadAsync("../outside.txt"), std::invalid_argument);
}

}  // namespace
