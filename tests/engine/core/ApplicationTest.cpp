#include "platform/engine/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "tests/support/ScopedEnv.h"

using engine::Application;
using testsupport::ScopedEnv;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override { Application::Reset(); }
};

TEST_F(ApplicationTest, PersistentFolderFollowsDataDirThenXdgThenHome) {
    Application::Settings settings;
    settings.identifier = "com.example.puzzle";
    Application::Configure(settings);
    struct Case {
        std::optional<std::string> dataDir, xdg, home;
        std::string expected;
    };
    for (const Case& c : {
             Case{"/srv/save/", "/xdg", "/home/u", "/srv/save"},
             Case{std::nullopt, "/xdg", "/home/u", "/xdg/gamehost/com.example.puzzle"},
             Case{std::nullopt, "", "/home/u", "/home/u/.local/share/gamehost/com.example.puzzle"},
             // A relative XDG_DATA_HOME is invalid and ignored.
             Case{std::nullopt, "rel/dir", "/home/u", "/home/u/.local/share/gamehost/com.example.puzzle"},
             Case{std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/gamehost/com.example.puzzle"},
         }) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        settings.persistentDataPath = c.dataDir.value_or("");
        Application::Configure(settings);
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
    }
}

TEST_F(ApplicationTest, FoldersAreAbsoluteWithoutTrailingSlash) {
    Application::Settings settings;
    settings.dataPath = "games/demo/";
    settings.temporaryCachePath = "/tmp/x/../cache/";
    Application::Configure(settings);
    auto expected = (std::filesystem::current_path() / "games/demo").lexically_normal().generic_string();
    EXPECT_EQ(Application::dataPath(), expected);
    EXPECT_EQ(Application::streamingAssetsPath(), expected + "/StreamingAssets");
    EXPECT_EQ(Application::temporaryCachePath(), "/tmp/cache");

    Application::Reset();
    EXPECT_EQ(Application::dataPath(), std::filesystem::current_path().lexically_normal().generic_string());
    // The run's own, never a shared system folder.
    EXPECT_EQ(Application::temporaryCachePath(), Application::persistentDataPath() + "/cache");
}

TEST_F(ApplicationTest, IdentitySettingsReadBack) {
    Application::Settings settings;
    settings.identifier = "com.example.app";
    settings.version = "2.3.4";
    settings.productName = "Puzzle";
    settings.developmentBuild = true;
    Application::Configure(settings);
    EXPECT_EQ(Application::identifier(), "com.example.app");
    EXPECT_EQ(Application::version(), "2.3.4");
    EXPECT_EQ(Application::productName(), "Puzzle");
    EXPECT_TRUE(Application::isDevelopmentBuild());
}

TEST_F(ApplicationTest, QuitIsRecordedFromAnyThreadAndClearedByConfigure) {
    EXPECT_FALSE(Application::quitRequested());
    std::thread([] { Application::Quit(3); }).join();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 3);
    Application::Configure({});
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
}

}  // namespace
