/*
 * Builds a real folder tree with symbolic links below a temporary root and checks which paths
 * RunFolders lets be written, created, renamed or deleted. The table of cases runs twice, through
 * the static Check and through a Checker that has already judged a neighbour of the path, and both
 * must reach the same verdict. The tests after the table need the full error text, other folders
 * or the default ones.
 */
#include "platform/engine/core/RunFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

using engine::RunFolders;
using Act = engine::RunFolders::Act;
namespace fs = std::filesystem;

namespace {

// root/data (the data folder, with links leading out of it), root/temp, root/game, root/outside.
class RunFoldersTest : public testing::Test {
protected:
    RunFoldersTest() {
        for (const char* folder : {"data", "temp", "game", "outside"}) fs::create_directories(root / folder);
        fs::create_directory_symlink(root / "outside", root / "data/out");
        // The target is never created, so this link dangles; the check has to follow it all the
        // same, because a write through it would land in outside.
        fs::create_symlink(root / "outside/file", root / "data/file-link");
        // The relative target is read from the link's own folder, so the link points to itself and
        // can never be resolved.
        fs::create_symlink("loop", root / "data/loop");
    }

    testsupport::TempFolder temp;
    // Resolved up front so that texts built from root match the resolved paths in the errors, even
    // where the temporary path itself leads through a link.
    const fs::path root = RunFolders::Resolve(temp.path());
    const RunFolders::Folders folders{root / "data", root / "temp", root / "game"};
};

struct Case {
    const char* name;
    const char* path;  // below root, or absolute
    Act act;
    const char* refusal;  // part of the error; null: allowed
};

// 'data/new/../../outside/x' steps up from new to data and then to root, so it ends in outside
// although new does not exist. 'data/out' names the link itself, which may be deleted, while
// 'data/out/' names the folder behind it and is refused.
const Case kCases[] = {
    {"FileInData", "data/save.txt", Act::Write, nullptr},
    {"NewFoldersInData", "data/new/sub", Act::Create, nullptr},
    {"TheDataFolderMayBeCreated", "data", Act::Create, nullptr},
    {"FileInTemp", "temp/x.tmp", Act::Write, nullptr},
    {"RenameInData", "data/a.part", Act::Rename, nullptr},
    {"DotDotOut", "data/../outside/x", Act::Write, "it lies outside the data folder"},
    {"DotDotPastAMissingFolder", "data/new/../../outside/x", Act::Write, "it lies outside the data folder"},
    {"ThroughALinkedFolder", "data/out/x", Act::Write, "/outside/x')"},
    {"OntoALinkedFile", "data/file-link", Act::Write, "it resolves to"},
    {"ALinkItselfMayBeDeleted", "data/out", Act::Delete, nullptr},
    {"ATrailingSlashFollowsTheLink", "data/out/", Act::Delete, "it resolves to"},
    {"AbsoluteElsewhere", "/etc/hostname", Act::Write, "refusing to write '/etc/hostname'"},
    {"DeleteTheDataFolder", "data", Act::Delete, "it is the data folder itself"},
    {"DeleteTheTempFolder", "temp/", Act::Delete, "it is the run's temporary folder itself"},
    {"DeleteAboveTheDataFolder", "data/..", Act::Delete, "it lies outside"},
    {"RenameOutOfData", "outside/x", Act::Rename, "refusing to rename"},
    {"Empty", "", Act::Write, "refusing to write an empty path"},
    {"ALinkLoop", "data/loop/x", Act::Write, "too many symbolic links"},
};

// WithParamInterface adds the parameter without a second testing::Test base, so the table and the
// plain TEST_F tests can share one fixture.
class RunFolderCases : public RunFoldersTest, public testing::WithParamInterface<Case> {
protected:
    template <class CheckFn>
    void ExpectVerdict(CheckFn&& check) {
        const Case& c = GetParam();
        // An empty path has to stay empty: root / "" would give root with a trailing slash, and
        // the refusal of empty paths would go untested.
        const fs::path path = *c.path == '\0' ? fs::path() : fs::path(c.path).is_absolute() ? c.path : root / c.path;
        if (!c.refusal) {
            EXPECT_NO_THROW(check(path, c.act));
            return;
        }
        try {
            check(path, c.act);
            ADD_FAILURE() << "allowed";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
        }
    }
};

TEST_P(RunFolderCases, AllowsOnlyTheRunsFolders) {
    ExpectVerdict([&](const fs::path& path, Act act) { RunFolders::Check(path, act, folders); });
}

// A checker of many paths decides as Check does, also once it knows the folder of the path.
TEST_P(RunFolderCases, TheCheckerOfManyPathsAgrees) {
    RunFolders::Checker checker(folders);
    ExpectVerdict([&](const fs::path& path, Act act) {
        // An empty path has no folder, and its neighbour would be plain 'other', relative to the
        // working directory.
        if (!path.empty()) {
            try {
                // For data/save.txt this asks about data/other first, so the question that counts
                // meets a folder the checker has already seen.
                checker.Check(path.parent_path() / "other", Act::Write);
            } catch (const std::runtime_error&) {
                // Refused too: only the folder's resolution is wanted here.
            }
        }
        checker.Check(path, act);
    });
}

INSTANTIATE_TEST_SUITE_P(Paths, RunFolderCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunFoldersTest, ARefusalNamesThePathAndTheFoldersItWouldLeave) {
    try {
        RunFolders::Check(root / "data/out/x", Act::Delete, folders);
        FAIL() << "allowed";
    } catch (const std::runtime_error& error) {
        const std::string data = (root / "data").string();
        EXPECT_EQ(std::string(error.what()),
                  "refusing to delete '" + data + "/out/x' (it resolves to '" + root.string() +
                      "/outside/x'): it lies outside the data folder '" + data + "' and the run's temporary folder '" +
                      (root / "temp").string() + "'");
    }
}

TEST_F(RunFoldersTest, NothingHoldingTheGameFolderIsDeleted) {
    // The data folder is root here, so game lies inside it and being outside cannot be the reason
    // for a refusal. Writing below game and deleting its neighbour data stay allowed.
    const RunFolders::Folders wide{root, root / "temp", root / "game"};
    EXPECT_THROW(RunFolders::Check(root / "game", Act::Delete, wide), std::runtime_error);
    EXPECT_THROW(RunFolders::Check(root / "game", Act::Rename, wide), std::runtime_error);
    EXPECT_NO_THROW(RunFolders::Check(root / "game/x", Act::Write, wide));
    EXPECT_NO_THROW(RunFolders::Check(root / "data", Act::Delete, wide));
}

TEST_F(RunFoldersTest, TheApplicationsFoldersAreTheDefault) {
    const testsupport::DataFolder data;
    EXPECT_NO_THROW(RunFolders::Check(data.path() / "x", Act::Write));
    EXPECT_NO_THROW(RunFolders::Check(data.path() / "cache/x", Act::Delete));  // the temporary folder
    EXPECT_THROW(RunFolders::Check(data.path().parent_path() / "x", Act::Write), std::runtime_error);
}

}  // namespace
