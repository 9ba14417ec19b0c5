#include "src/AppFramework/LuaFileLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/LuaResourceLoader.h"
#include "src/AppFramework/Util.h"
#include "tests/support/TestHost.h"

using AppFramework::AppConst;
using AppFramework::LuaFileLoader;
using AppFramework::LuaResourceLoader;
using AppFramework::Util;

namespace {

std::string Text(const std::optional<LuaFileLoader::Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

std::string Scrambled(const std::string& text, const std::string& key) {
    auto bytes = Util::Xor(components::AsBytes(text), key);
    return {bytes.begin(), bytes.end()};
}

class LuaFileLoaderTest : public testing::Test {
protected:
    testsupport::TestHost host;
    LuaFileLoader loader;
    std::string data = host.Game().str() + "/data/";

    void UseMap(std::initializer_list<std::pair<const std::string, std::string>> entries) {
        AppConst::path2md5_Map = std::make_shared<AppConst::PathMap>(entries);
    }
};

TEST_F(LuaFileLoaderTest, PackagePathFollowsTheModeAtTheTimeItIsMade) {
    struct Case {
        bool debug;
        bool map;
        std::string folder;
        std::string pattern;
    };
    const Case cases[] = {
        {true, false, "C:\\game\\GameRes\\lua", "C:/game/GameRes/lua/?.lua"},
        {true, true, "/game/GameRes/lua/", "/game/GameRes/lua/?.lua"},
        {false, true, "/data/app", "/data/app/?"},
        {false, false, "/data/app/lua", "/data/app/lua/?.lua.bytes"},
        {false, false, "", "?.lua.bytes"},
    };
    for (const Case& c : cases) {
        AppConst::DebugMode = c.debug;
        AppConst::path2md5_Map = c.map ? std::make_shared<AppConst::PathMap>() : nullptr;
        EXPECT_EQ(loader.ToPackagePath(c.folder), c.pattern) << c.folder;
    }
}

TEST_F(LuaFileLoaderTest, SearchPathsKeepOrderAndNeverRepeat) {
    EXPECT_TRUE(loader.AddSearchPath("/a/?.lua", false));
    EXPECT_TRUE(loader.AddSearchPath("/b/?.lua", false));
    EXPECT_FALSE(loader.AddSearchPath("/a/?.lua", true));
    EXPECT_TRUE(loader.AddSearchPath("/c/?.lua", true));
    EXPECT_EQ(loader.SearchPaths(), (std::vector<std::string>{"/c/?.lua", "/a/?.lua", "/b/?.lua"}));
    EXPECT_TRUE(loader.RemoveSearchPath("/a/?.lua"));
    EXPECT_FALSE(loader.RemoveSearchPath("/a/?.lua"));
    EXPECT_EQ(loader.SearchPaths(), (std::vector<std::string>{"/c/?.lua", "/b/?.lua"}));
}

TEST_F(LuaFileLoaderTest, FindFileWithAndWithoutAPathMap) {
    host.Game().Write("first/ui/main.lua", "first");
    host.Game().Write("second/ui/main.lua", "second");
    host.Game().Write("second/util.lua", "util");
    host.Game().Write("data/5d41402abc4b2a76", "mapped");
    const std::string game = host.Game().str();
    loader.AddSearchPath(game + "/first/?.lua", false);
    loader.AddSearchPath(game + "/second/?.lua", false);
    loader.AddSearchPath(data + "?", false);

    struct Case {
        const char* name;
        bool map;
        std::optional<std::string> path;
        std::string mapped;
    };
    const Case cases[] = {
        {"ui/main", false, game + "/first/ui/main.lua", ""},
        {"ui/main.lua", false, game + "/first/ui/main.lua", ""},  // a trailing ".lua" is dropped first
        {"util", false, game + "/second/util.lua", ""},
        {"missing", false, std::nullopt, ""},
        {"", false, "", ""},
        {"/abs/script", false, "/abs/script.lua", ""},  // absolute names are taken as they are
        {"/abs/script.lua", true, "/abs/script.lua", ""},
        {"ui/main.lua", true, data + "5d41402abc4b2a76", "5d41402abc4b2a76"},
        {"util", true, std::nullopt, "0000"},  // mapped to a name no pattern finds
    };
    for (const Case& c : cases) {
        if (c.map) UseMap({{"lua/ui/main.lua.bytes", "5d41402abc4b2a76"}, {"lua/util.lua.bytes", "0000"}});
        else AppConst::path2md5_Map = nullptr;
        std::string mapped = "stale";
        EXPECT_EQ(loader.FindFile(c.name, &mapped), c.path) << c.name;
        EXPECT_EQ(mapped, c.mapped) << c.name;
    }
}

TEST_F(LuaFileLoaderTest, NameMissingFromAPresentMapIsNotFound) {
    UseMap({});
    host.Game().Write("Resources/lua/Main.lua", "built in");
    std::string mapped;
    EXPECT_THROW(loader.FindFile("ui/main", &mapped), std::out_of_range);
    EXPECT_EQ(loader.ReadFile("Main"), std::nullopt);  // the built-in fallback is not tried either
    EXPECT_EQ(loader.TriedFiles("Main"), std::vector<std::string>{"lua/Main.lua.bytes in the packaged files"});
}

// Places named as the game's author knows them: source paths of packaged scripts, never their
// stored md5 names alone.
TEST_F(LuaFileLoaderTest, TriedFilesNameWhatReadFileLooksAt) {
    loader.AddSearchPath("/x/?.lua", false);
    loader.AddSearchPath("/y/?/init.lua", false);
    EXPECT_EQ(loader.TriedFiles("ui/main.lua"),
              (std::vector<std::string>{"/x/ui/main.lua", "/y/ui/main/init.lua", "the built-in resource lua/ui/main.lua"}));
    UseMap({{"lua/ui/main.lua.bytes", "abc"}});
    EXPECT_EQ(loader.TriedFiles("ui/main"),
              (std::vector<std::string>{"lua/ui/main.lua.bytes extracted as /x/abc.lua",
                                        "lua/ui/main.lua.bytes extracted as /y/abc/init.lua",
                                        "the built-in resource lua/ui/main.lua"}));
    EXPECT_EQ(loader.TriedFiles("/abs/name"), std::vector<std::string>{"/abs/name.lua"});
}

TEST(LuaFileLoaderRead, UnscramblesOnlyMappedScripts) {
    const std::string md5 = "9e107d9d372bb682";
    struct Case {
        const char* label;
        bool map;
        bool usexor;
        bool onDisk;
        bool builtIn;
        std::string expected;
    };
    const Case cases[] = {
        {"plain file", false, false, true, false, "return 'disk'"},
        {"plain file, usexor on: never unscrambled without a map", false, true, true, false, "return 'disk'"},
        {"mapped, scrambled", true, true, true, false, "return 'disk'"},
        {"mapped, usexor off: read as stored", true, false, true, false, Scrambled("return 'disk'", md5)},
        {"built-in fallback", false, false, false, true, "return 'builtin'"},
        {"mapped built-in fallback is unscrambled too", true, true, false, true, "return 'builtin'"},
        {"nowhere", false, false, false, false, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TestHost caseHost;
        LuaFileLoader reader;
        const std::string folder = caseHost.Game().str() + "/data/";
        AppConst::DebugMode = false;
        AppConst::usexor = c.usexor;
        if (c.map) AppConst::path2md5_Map = std::make_shared<AppConst::PathMap>(AppConst::PathMap{{"lua/Main.lua.bytes", md5}});
        reader.AddSearchPath(reader.ToPackagePath(c.map ? folder : folder + "lua"), false);
        const std::string stored = c.map ? Scrambled("return 'disk'", md5) : "return 'disk'";
        if (c.onDisk) caseHost.Game().Write(c.map ? "data/" + md5 : "data/lua/Main.lua.bytes", stored);
        if (c.builtIn) {
            caseHost.Game().Write("Resources/lua/Main.lua",
                                  c.map ? Scrambled("return 'builtin'", md5) : "return 'builtin'");
        }
        EXPECT_EQ(Text(reader.ReadFile("Main")), c.expected);
        EXPECT_EQ(Text(reader.ReadFile("Main.lua")), c.expected);
    }
}

TEST_F(LuaFileLoaderTest, TheLastConstructedLoaderIsTheInstanceUntilDisposed) {
    EXPECT_EQ(&LuaFileLoader::Instance(), &loader);
    {
        LuaResourceLoader resources;
        EXPECT_EQ(&LuaFileLoader::Instance(), &resources);
        resources.AddSearchPath("/x/?.lua", false);
        resources.Dispose();
        EXPECT_EQ(LuaFileLoader::TryInstance(), nullptr);
        EXPECT_TRUE(resources.SearchPaths().empty());
    }
    LuaFileLoader& made = LuaFileLoader::Instance();  // made on demand
    EXPECT_NE(&made, &loader);
    EXPECT_EQ(&LuaFileLoader::Instance(), &made);
    LuaFileLoader next;
    EXPECT_EQ(&LuaFileLoader::Instance(), &next);
}

}  // namespace
