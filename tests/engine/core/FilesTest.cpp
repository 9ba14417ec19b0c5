#include "platform/engine/core/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
