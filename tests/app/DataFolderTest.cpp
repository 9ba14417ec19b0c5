// A run changes nothing outside its data folder, on every platform a game can be given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "GamehostProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Everything below a folder: each entry's kind and its bytes or link target.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).generic_string();
        if (entry.is_symlink()) {
            entries[name] = "link " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            entries[name] = "folder";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            entries[name] = "file " + std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return entries;
}

// What was added, removed or changed, by name.
std::vector<std::string> Changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> changes;
    for (const auto& [name, was] : before) {
        const auto now = after.find(name);
        if (now == after.end()) {
            changes.push_back("removed " + name);
        } else if (now->second != was) {
            changes.push_back("changed " + name);
        }
    }
    for (const auto& [name, now] : after) {
        if (!before.count(name)) changes.push_back("added " + name);
    }
    return changes;
}

struct PlatformCase {
    const char* platform;
    const char* folders;  // where the framework's folders sit in the data folder
};

void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.platform; }

class DataFolder : public testing::TestWithParam<PlatformCase> {};

// The demo, copied to root/games/game, with a file of the user's and folders named as the
// framework's own beside it and one level above; the home folder is under root too, so a
// default folder would show. Only the data folder, outside root, may change.
TEST_P(DataFolder, NothingBesideOrAboveTheGameChanges) {
    const PlatformCase& c = GetParam();
    const testsupport::TempFolder root;
    const testsupport::TempFolder data;
    for (const std::string level : {"", "games/"}) {
        root.Write(level + "notes.txt", "the user's notes at " + level);
        for (const char* folder : {"temp", "config", "appframework"}) {
            root.Write(level + folder + "/notes.txt", std::string("kept in ") + folder);
        }
    }
    const fs::path game = root.path() / "games/game";
    fs::copy(GAMEHOST_DEMO_DIR, game, fs::copy_options::recursive);
    fs::copy(game / "StreamingAssets", game / "Raw", fs::copy_options::recursive);  // the iOS packaged folder
    fs::create_directories(root.path() / "home");
    const testsupport::ScopedEnv home("HOME", (root.path() / "home").string());
    const testsupport::ScopedEnv xdg("XDG_DATA_HOME", (root.path() / "home/.local/share").string());
    const auto before = Snapshot(root.path());

    const auto outcome = apptest::RunGamehost(
        {"run", game.string(), "--data-dir", data.str(), "--platform", c.platform, "--frames", "600"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("Main: content version 1 extracted"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("demo: done"), std::string::npos) << outcome.out;

    EXPECT_EQ(Changes(before, Snapshot(root.path())), std::vector<std::string>{});
    const fs::path folders = data.path() / c.folders;
    EXPECT_TRUE(fs::is_regular_file(folders / "appframework/files.txt"));
    EXPECT_TRUE(fs::is_regular_file(folders / "config/config.json"));
    EXPECT_TRUE(fs::is_regular_file(data.path() / "StoredSettings.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(Platforms, DataFolder,
                         testing::Values(PlatformCase{"android", ""}, PlatformCase{"ios", ""},
                                         PlatformCase{"editor", "editor"}, PlatformCase{"other", "other"}),
                         [](const auto& info) { return std::string(info.param.platform); });

}  // namespace
