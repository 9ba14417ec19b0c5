#include "platform/engine/core/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

using engine::ReadFileBytes;
using engine::ReadFileText;

TEST(Files, ReadEveryByteAsWritten) {
    testsupport::TempFolder folder;
    const std::string contents = std::string("a\0b\r\n\xff", 6) + std::string(10000, 'x');
    const auto path = folder.Write("data.bin", contents);
    const auto bytes = ReadFileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), contents);
    EXPECT_EQ(ReadFileText(path), contents);
    EXPECT_TRUE(ReadFileBytes(folder.Write("empty", "")).empty());
}

// Such files report a size of 0, so the size cannot be what ends the read.
TEST(Files, ReadPastAReportedSizeOfZero) {
    if (!std::filesystem::exists("/proc/self/status")) GTEST_SKIP() << "no /proc here";
    EXPECT_NE(ReadFileText("/proc/self/status").find("Name:"), std::string::npos);
}

TEST(Files, FailuresNameThePathAndTheReason) {
    testsupport::TempFolder folder;
    const auto pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::filesystem::path path;
        std::string reason;
    } cases[] = {
        {folder.path() / "absent", "No such file or directory"},
        {folder.path(), "Is a directory"},
        {pipe, "not a regular file"},  // refused at once, not left waiting for a writer
    };
    for (const auto& c : cases) {
        const std::string expected = "cannot read " + c.path.string() + ": " + c.reason;
        for (auto read : {+[](const std::filesystem::path& p) { ReadFileBytes(p); },
                          +[](const std::filesystem::path& p) { ReadFileText(p); }}) {
            try {
                read(c.path);
                ADD_FAILURE() << c.path << " was read";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(e.what(), expected);
            }
        }
    }
}

// What a loader looks for may be absent or something other than a file: that is "nothing there",
// while a file that is there but cannot be read is still a failure.
TEST(Files, ReadRegularFileFindsNothingWhereNoFileIs) {
    testsupport::TempFolder folder;
    const auto pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const auto& path : {folder.path() / "absent", folder.path() / "absent" / "deeper", folder.path(), pipe}) {
        EXPECT_FALSE(engine::ReadRegularFile(path).has_value()) << path;
    }
    const std::string contents = std::string("x\0y", 3) + std::string(70000, 'z');
    const auto bytes = engine::ReadRegularFile(folder.Write("data.bin", contents));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), contents);
}

TEST(Files, ReadRegularFileFailsOnAFileItCannotRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    testsupport::TempFolder folder;
    const auto locked = folder.Write("locked.bin", "secret");
    ::chmod(locked.c_str(), 0);
    try {
        engine::ReadRegularFile(locked);
        ADD_FAILURE() << "an unreadable file was read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "cannot read " + locked.string() + ": Permission denied");
    }
}

}  // namespace
