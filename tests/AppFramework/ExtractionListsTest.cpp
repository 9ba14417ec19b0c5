/*
 * Pins how the lists used for extraction are read, checked and written, and which folders may be
 * wiped. Both lists hold two fields split by '|', but in opposite order: the file list has the
 * path on the left, the md5 list on the right. A bad line or path raises std::invalid_argument,
 * while a failed write or a forbidden wipe raises std::runtime_error.
 */
#include "src/AppFramework/ExtractionLists.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

using AppFramework::ExtractionLists;
using namespace std::string_view_literals;

namespace {

// A line of blanks alone counts as empty, the carriage return is trimmed with the other blanks,
// and the second field may be empty: "last|" without a final newline gives {"last", ""}.
TEST(ExtractionLists, FileListsKeepTrimmedFieldsAndSkipEmptyLines) {
    const auto entries = ExtractionLists::ParseFileList(" lua/Main.lua.bytes | 1a2b \r\n\r\nres/ui.vostrid.bytes|c3\n\n"
                                                        "  \nlast|", "files.txt");
    EXPECT_EQ(entries, (ExtractionLists::Entries{
                           {"last", ""}, {"lua/Main.lua.bytes", "1a2b"}, {"res/ui.vostrid.bytes", "c3"}}));
}

TEST(ExtractionLists, BadLinesAreErrorsNamingTheLine) {
    struct Case {
        // A string_view, because two of the cases contain a NUL character at which a plain C
        // string would end: "..\0/x|1" would be read as just "..".
        std::string_view text;
        const char* message;
    };
    const Case cases[] = {
        {"a|1\nno bar here\n", "files.txt, line 2: no '|'"},
        {"a|1\r\nb|2\r\na|3\r\n", "files.txt, line 3: the path \"a\" is listed twice"},
        {"../outside.bytes|1", "\"..\" step"},
        {"lua/../../outside|1", "\"..\" step"},
        {"lua\\..\\x|1", "\"..\" step"},
        {"lua/..\t/x|1", "\"..\" step"},
        {"/etc/passwd|1", "is absolute"},
        {"\\\\server\\share|1", "is absolute"},
        {"c:/windows|1", "is absolute"},
        {" |1", "is empty"},
        {"..\0/x|1"sv, "\"..\\0/x\" holds a NUL character"},
        {"lua/..\0|1"sv, "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ExtractionLists::ParseFileList(c.text, "files.txt");
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Each step between slashes or backslashes is trimmed before it is compared with "..", so "lua/ ..
// /x" is refused. Dots that are only part of a name pass, as in "..a" or "...".
TEST(ExtractionLists, PathsAreCheckedTrimmedAsTheyAreUsed) {
    for (const char* path : {"..\t", " ..", "..\r", "a/../..", "lua/..\t/x", "lua/ .. /x", "lua\\\t..\\x", " /etc/x"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(ExtractionLists::CheckRelativePath(path, "files.txt"), std::invalid_argument);
    }
    for (const char* path : {"lua/Main.lua.bytes", " lua/a.bytes\t", "lua/..a/x", "lua/.../x", "..x"}) {
        SCOPED_TRACE(path);
        EXPECT_NO_THROW(ExtractionLists::CheckRelativePath(path, "files.txt"));
    }
}

// A setting such as usexor travels as an ordinary entry, with its value in the place of the stored
// name. Unlike in the file list, a repeated path is allowed here: bb22 replaces aa11, so four
// lines leave three entries.
TEST(ExtractionLists, TheMd5ListMapsPathsToStoredNamesLastLineWinning) {
    const auto map = ExtractionLists::ParseMd5List(
        {"True|usexor", " 0cc1 | lua/Main.lua.bytes ", "aa11|res/a.bytes", "bb22|res/a.bytes"}, "md5 list");
    EXPECT_EQ(map.at("usexor"), "True");
    EXPECT_EQ(map.at("lua/Main.lua.bytes"), "0cc1");
    EXPECT_EQ(map.at("res/a.bytes"), "bb22");
    EXPECT_EQ(map.size(), 3u);
}

// The stored name and the logical path are both used as paths, so both sides are checked. The last
// case has no '|' at all.
TEST(ExtractionLists, Md5ListEntriesMayNotLeaveTheFolderEitherWay) {
    for (const std::vector<std::string>& lines : {std::vector<std::string>{"../../x|lua/a.bytes"},
                                                  std::vector<std::string>{"abcd|/abs/path"},
                                                  std::vector<std::string>{"x/ ..\r/..\r|lua/a.bytes"},
                                                  std::vector<std::string>{"abcd"}}) {
        SCOPED_TRACE(lines.front());
        EXPECT_THROW(ExtractionLists::ParseMd5List(lines, "md5 list"), std::invalid_argument);
    }
}

TEST(ExtractionLists, AWriteCutShortKeepsTheEarlierListWhole) {
    const testsupport::DataFolder data;
    const std::string path = data.str() + "/files.txt";
    const ExtractionLists::Entries earlier{{"lua/a.lua.bytes", "1"}, {"lua/b.lua.bytes", "2"}};
    ExtractionLists::WriteFileList(path, earlier);
    ExtractionLists::Entries longer = earlier;
    // These 200 lines of more than 20 characters each go far beyond the 256 bytes allowed below.
    for (int i = 0; i < 200; ++i) longer["lua/data/m" + std::to_string(i) + ".lua.bytes"] = "3";

    // A full disk, as a file size limit: the write stops after 256 bytes.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Passing the limit sends SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the code can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, so it can be raised again afterwards without special rights.
    small.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(ExtractionLists::WriteFileList(path, longer), std::runtime_error);
    // The limit and the signal handling hold for the whole process and are put back before any
    // further check. EXPECT_THROW does not leave the test when it fails, so these lines are still
    // reached.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ExtractionLists::ReadFileList(path), earlier);
    // The half-written ".part" file must not stay behind either.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

}  // namespace

// Paths are compared by their steps after "." and ".." are resolved: "/data/game/x/../" is the
// persistent folder itself and refused. A mere text prefix would not do, since
// "/data/game/appframework" begins with the kept path and is allowed.
TEST(ExtractionLists, AWipeNeverReachesThePersistentFolderOrAbove) {
    struct Case {
        const char* folder;
        bool allowed;
    };
    const std::string keep = "/data/game";
    for (const Case& c : {Case{"/data/game/appframework/", true}, Case{"/data/game/appframework", true},
                          Case{"/tmp/cache/", true}, Case{"/data/game/", false}, Case{"/data/game", false},
                          Case{"/data/game/./", false}, Case{"/data/game/x/../", false}, Case{"/data/", false},
                          Case{"/", false}, Case{"", false}}) {
        SCOPED_TRACE(c.folder);
        if (c.allowed) {
            EXPECT_NO_THROW(AppFramework::ExtractionLists::CheckWipeTarget(c.folder, keep));
        } else {
            EXPECT_THROW(AppFramework::ExtractionLists::CheckWipeTarget(c.folder, keep), std::runtime_error);
        }
    }
}
