// What a script can write through the host and the standard library stays in the run's folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/core/Application.h"
#include "tests/support/TestHost.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of the user's in the game folder, which the run was given to read only.
class ScriptFileWrites : public testing::Test {
protected:
    ScriptFileWrites() {
        host.Game().Write("notes.txt", "the user's notes");
        host.StartLua();
        host.RunLua("DATA = '" + host.PersistentPath() + "/'; OUT = '" + host.Game().str() + "/notes.txt'");
        host.RunLua("local f = assert(io.open(DATA .. 'mine.txt', 'w')) f:write('mine') f:close()"
                    "AppFramework.Util.CompressFileLZMA(DATA .. 'mine.txt', DATA .. 'packed')");
    }

    testsupport::TestHost host;
};

struct Refused {
    const char* name;
    const char* chunk;
    const char* error;
};

const Refused kRefused[] = {
    {"IoOpenForWriting", "io.open(OUT, 'w')", "refusing to write"},
    {"IoOpenForUpdate", "io.open(OUT, 'r+')", "refusing to write"},
    {"IoOutput", "io.output(OUT)", "refusing to write"},
    {"OsRemove", "os.remove(OUT)", "refusing to delete"},
    {"OsRenameFrom", "os.rename(OUT, DATA .. 'taken.txt')", "refusing to rename"},
    {"OsRenameOnto", "os.rename(DATA .. 'mine.txt', OUT)", "refusing to rename"},
    {"DotDotFromData", "io.open(DATA .. '../' .. OUT:match('[^/]+/[^/]+$'), 'a')", "it lies outside the data folder"},
    {"XorFile", "AppFramework.Util.xorfile(DATA .. 'mine.txt', OUT, 'key')", "refusing to write"},
    {"CompressFile", "AppFramework.Util.CompressFileLZMA(DATA .. 'mine.txt', OUT)", "refusing to write"},
    {"DecompressFile", "AppFramework.Util.DecompressFileLZMA(DATA .. 'packed', OUT)", "refusing to write"},
};

class RefusedWrite : public ScriptFileWrites, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedWrite, IsALuaErrorAndLeavesTheFile) {
    const Refused& c = GetParam();
    try {
        host.RunLua(c.chunk);
        ADD_FAILURE() << "the script was let through";
    } catch (const std::exception& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
        EXPECT_NE(message.find("notes.txt"), std::string::npos) << message;
    }
    EXPECT_EQ(Contents(host.Game().path() / "notes.txt"), "the user's notes");
    EXPECT_EQ(Contents(host.PersistentPath() + "/mine.txt"), "mine");
}

INSTANTIATE_TEST_SUITE_P(Scripts, RefusedWrite, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptFileWrites, ReadingAnywhereAndWritingInTheRunsFoldersStillWork) {
    EXPECT_EQ(host.Eval<std::string>("assert(io.open(OUT, 'rb')):read('*a')"), "the user's notes");
    host.RunLua("assert(os.rename(DATA .. 'mine.txt', DATA .. 'moved.txt')) assert(os.remove(DATA .. 'moved.txt'))");
    EXPECT_FALSE(fs::exists(host.PersistentPath() + "/moved.txt"));
    host.RunLua("AppFramework.Util.DecompressFileLZMA(DATA .. 'packed', DATA .. 'unpacked')");
    EXPECT_EQ(Contents(host.PersistentPath() + "/unpacked"), "mine");

    // A temporary file is made in the run's own temporary folder, not the system's.
    const std::string name = host.Eval<std::string>("os.tmpname()");
    EXPECT_EQ(fs::path(name).parent_path(), fs::path(engine::Application::temporaryCachePath()));
    EXPECT_TRUE(fs::is_regular_file(name));
}

}  // namespace
