#include "src/tools/PackTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Prefab.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/Util.h"
#include "tests/AppFramework/UtilTestSupport.h"
#include "tests/support/PackagedGame.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using AppFramework::AppConst;
using AppFramework::Util;
using tools::PackTool;

std::vector<std::uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string Png(int width, int height) {
    engine::Texture2D texture(width, height);
    auto png = texture.EncodeToPNG();
    return Text(png);
}

class PackToolTest : public util_tests::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Host().persistentDataPath = (work.path() / "persistent").string();
        out = work.path() / "StreamingAssets";
    }
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(true);
        HostTest::TearDown();
    }

    // A small game: two scripts, two packs (ui needs common), a protobuf data file, a copied image.
    void WriteGame(const std::string& settings) {
        src.Write("pack.json", settings);
        src.Write("config.json", R"({"main_version": 3, "unzip_bg": "bg.jpg"})");
        src.Write("bg.jpg", "not really a jpeg");
        src.Write("lua/Main.lua", "return 'main'");
        src.Write("lua/ui/main.lua", "return 'ui.main'");
        src.Write("lua/notes.txt", "not a script");
        src.Write("res/Common/icons/coin.png", Png(4, 2));
        src.Write("res/Common/data/levels.json", R"({"levels": 3})");
        src.Write("res/Common/.gitkeep", "");
        src.Write("res/UI/Button.prefab.json", R"({"name": "Button", "components": []})");
        src.Write("res/UI/red.mat.json", R"({"shader": "Flat", "colors": {"_Color": [1, 0, 0]}})");
        src.Write("pb/Game.pb", "\x01\x02protobuf bytes");
    }

    PackTool::Result Pack() { return PackTool::Run(src.path(), out); }

    // The packaged folder as the first launch leaves it in the data folder.
    testsupport::InstalledGame Install() { return testsupport::InstallPackaged(out, Util::DataPath()); }

    std::shared_ptr<engine::AssetBundle> LoadPack(const testsupport::InstalledGame& game, const std::string& logical) {
        const std::string stored = game.path2md5.empty() ? logical : game.path2md5.at(logical);
        auto bytes = Read(Util::DataPath() + stored);
        if (game.usexor) bytes = Util::Xor(bytes, stored);
        return engine::AssetBundle::LoadFromMemory(bytes);
    }

    testsupport::TempFolder src;
    testsupport::TempFolder work;
    fs::path out;
};

TEST_F(PackToolTest, ScrambledOutputReadsBackThroughEveryReader) {
    WriteGame(R"({"PbxorKey": "test-key", "usexor": true, "dependencies": {"ui": ["COMMON"]}, "copy": ["bg.jpg"]})");
    AppConst::PbxorKey = "test-key";
    PackTool::Result result = Pack();
    EXPECT_EQ(result.scripts, 2u);
    EXPECT_EQ(result.packs, 2u);
    EXPECT_EQ(result.protobufFiles, 1u);
    EXPECT_EQ(result.md5ListName, Util::md5("test-key") + ".bytes");

    testsupport::InstalledGame game = Install();
    EXPECT_TRUE(game.usexor);
    EXPECT_TRUE(AppConst::usexor);
    std::set<std::string> keys;
    for (const auto& [path, md5] : game.path2md5) keys.insert(path);
    EXPECT_EQ(keys, (std::set<std::string>{"StreamingAssets.bytes", "files.txt.zip.bytes", "lua/Main.lua.bytes",
                                           "lua/ui/main.lua.bytes", "pb/game.pb.bytes", "res/common.vostrid.bytes",
                                           "res/ui.vostrid.bytes", "usexor"}));
    // Every packaged file is named by the md5 of its path, and "files.txt" lists all of them but
    // the list itself, each with the md5 of its bytes as stored.
    ASSERT_EQ(game.listed.size(), 6u);
    for (const auto& [path, hash] : game.listed) {
        const std::string stored = game.path2md5.at(path);
        EXPECT_EQ(stored, Util::md5(path)) << path;
        EXPECT_EQ(hash, Util::md5file(Util::DataPath() + stored)) << path;
    }
    // The configuration and the copied file keep their names and bytes.
    EXPECT_EQ(Text(Read(out / "config.json")), R"({"main_version": 3, "unzip_bg": "bg.jpg"})");
    EXPECT_EQ(Text(Read(out / "bg.jpg")), "not really a jpeg");

    for (auto [path, source] : {std::pair{"lua/Main.lua.bytes", "return 'main'"},
                                std::pair{"lua/ui/main.lua.bytes", "return 'ui.main'"}}) {
        const std::string stored = game.path2md5.at(path);
        auto bytes = Read(Util::DataPath() + stored);
        EXPECT_NE(Text(bytes), source) << "stored scrambled: " << path;
        EXPECT_EQ(Text(Util::Xor(bytes, stored)), source) << path;
    }

    auto common = LoadPack(game, "res/common.vostrid.bytes");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->name(), "res/common.vostrid.bytes");
    auto texture = common->LoadAsset<engine::Texture2D>("coin");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(common->LoadAsset("coin", engine::AssetType::Sprite));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect().width, 4.0f);
    EXPECT_EQ(sprite->rect().height, 2.0f);
    auto levels = common->LoadAsset<engine::TextAsset>("levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->text(), R"({"levels": 3})");
    EXPECT_EQ(common->GetAllAssetNames(), (std::vector<std::string>{"data/levels.json", "icons/coin.png"}));

    auto ui = LoadPack(game, "res/ui.vostrid.bytes");
    ASSERT_NE(ui, nullptr);
    auto prefab = ui->LoadAsset<engine::Prefab>("button");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->GetName(), "Button");
    auto material = ui->LoadAsset<engine::Material>("red");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shaderName(), "Flat");

    auto manifestPack = LoadPack(game, "StreamingAssets.bytes");
    ASSERT_NE(manifestPack, nullptr);
    auto manifest = manifestPack->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"res/common.vostrid.bytes", "res/ui.vostrid.bytes"}));
    EXPECT_EQ(manifest->GetAllDependencies("res/ui.vostrid.bytes"),
              (std::vector<std::string>{"res/common.vostrid.bytes"}));

    AppConst::DebugMode = false;
    EXPECT_EQ(Util::LoadPbString("Game.pb").AsString(), "\x01\x02protobuf bytes");
}

TEST_F(PackToolTest, WithoutMd5NamesFilesKeepTheirPathsAndNoListIsWritten) {
    WriteGame(R"({"md5names": false, "ExtName": ".pack"})");
    PackTool::Result result = Pack();
    EXPECT_EQ(result.md5ListName, "");
    EXPECT_FALSE(fs::exists(out / PackTool::Md5ListName(PackTool::Settings())));
    for (const char* path : {"lua/Main.lua.bytes", "lua/ui/main.lua.bytes", "res/common.pack", "res/ui.pack",
                             "StreamingAssets.bytes", "pb/game.pb.bytes", "files.txt.zip.bytes"}) {
        EXPECT_TRUE(fs::is_regular_file(out / path)) << path;
    }
    testsupport::InstalledGame game = Install();
    EXPECT_EQ(AppConst::path2md5_Map, nullptr);
    EXPECT_FALSE(AppConst::usexor);
    EXPECT_EQ(Text(Read(Util::DataPath() + "lua/Main.lua.bytes")), "return 'main'");
    auto ui = LoadPack(game, "res/ui.pack");
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->LoadAsset("button"), nullptr);
    // Without md5 names nothing may be scrambled, so protobuf data carries only its own key.
    EXPECT_EQ(Text(Util::Xor(Read(out / "pb/game.pb.bytes"), AppConst::PbxorKey)), "\x01\x02protobuf bytes");
}

TEST_F(PackToolTest, ScenePacksAreScenesOnly) {
    src.Write("config.json", R"({"main_version": 1})");
    src.Write("res/levels/Level1.scene.json", R"({"objects": []})");
    src.Write("res/levels/Level2.scene.json", R"({"objects": [{"name": "a"}]})");
    Pack();
    testsupport::InstalledGame game = Install();
    auto levels = LoadPack(game, "res/levels.vostrid.bytes");
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->isStreamedSceneAssetBundle());
    EXPECT_EQ(levels->GetAllScenePaths(), (std::vector<std::string>{"Level1.scene", "Level2.scene"}));
}

TEST_F(PackToolTest, BadSourcesStopTheBuildNamingTheFileAtFault) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    };
    const std::string config = R"({"main_version": 1})";
    const std::vector<Case> cases = {
        {"no configuration", {{"lua/Main.lua", "return 1"}}, "config.json: the game's configuration is missing"},
        {"configuration without a version", {{"config.json", R"({"version": 1})"}}, "config.json: needs a numeric \"main_version\""},
        {"configuration that is not JSON", {{"config.json", "{"}}, "config.json: not valid JSON"},
        {"script syntax error", {{"config.json", config}, {"lua/ui/bad.lua", "local x = = 1"}}, "lua/ui/bad.lua:1:"},
        {"unknown setting", {{"config.json", config}, {"pack.json", R"({"usexr": true})"}}, "\"usexr\" is not a setting"},
        {"setting of the wrong type", {{"config.json", config}, {"pack.json", R"({"usexor": "yes"})"}}, "\"usexor\" must be true or false"},
        {"scrambling without md5 names", {{"config.json", config}, {"pack.json", R"({"usexor": true, "md5names": false})"}}, "\"usexor\" needs \"md5names\""},
        {"dependency on no pack", {{"config.json", config}, {"res/ui/a.txt", "a"}, {"pack.json", R"({"dependencies": {"ui": ["common"]}})"}}, "pack ui depends on common, which is no pack folder"},
        {"dependencies of no pack", {{"config.json", config}, {"res/ui/a.txt", "a"}, {"pack.json", R"({"dependencies": {"hud": ["ui"]}})"}}, "\"dependencies\" names no pack folder hud"},
        {"pack depending on itself", {{"config.json", config}, {"res/ui/a.txt", "a"}, {"pack.json", R"({"dependencies": {"ui": ["UI"]}})"}}, "\"dependencies\""},
        {"file in the pack root", {{"config.json", config}, {"res/readme.txt", "hi"}}, "res/readme.txt: the pack root holds only pack folders"},
        {"pack names clashing", {{"config.json", config}, {"res/ui/a.txt", "a"}, {"res/UI/b.txt", "b"}}, "give one pack name"},
        {"scenes beside assets", {{"config.json", config}, {"res/lv/a.scene.json", "{}"}, {"res/lv/b.txt", "b"}}, "res/lv: a pack holds scenes only"},
        {"malformed prefab", {{"config.json", config}, {"res/ui/b.prefab.json", "[1"}}, "res/ui/b.prefab.json: "},
        {"image that does not decode", {{"config.json", config}, {"res/ui/b.png", "\x89PNG\r\n\x1a\n broken"}}, "res/ui/b.png: "},
        {"copy of a missing file", {{"config.json", config}, {"pack.json", R"({"copy": ["bg.jpg"]})"}}, "bg.jpg: listed in \"copy\" but not a file"},
        {"copy leaving the sources", {{"config.json", config}, {"pack.json", R"({"copy": ["../x"]})"}}, "leaves the source folder"},
        // Without md5 names the logical paths are the output paths; none may leave the output folder.
        {"script path leaving the output", {{"config.json", config}, {"lua/Main.lua", "return 1"}, {"pack.json", R"({"md5names": false, "LuaPath": "../escaped"})"}}, "../escaped/Main.lua.bytes: lies outside the output folder"},
        {"protobuf path leaving the output", {{"config.json", config}, {"pb/a.pb", "x"}, {"pack.json", R"({"md5names": false, "PbPath": "pb/../.."})"}}, "lies outside the output folder"},
        {"absolute manifest name", {{"config.json", config}, {"pack.json", R"({"md5names": false, "Dependence_file": "/tmp/gamehost-pack-escape.bytes"})"}}, "/tmp/gamehost-pack-escape.bytes: lies outside the output folder"},
        {"pack extension leaving the output", {{"config.json", config}, {"res/ui/a.txt", "a"}, {"pack.json", R"({"md5names": false, "ExtName": "/../../../escaped.bytes"})"}}, "lies outside the output folder"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder source;
        for (const auto& [path, text] : c.files) source.Write(path, text);
        try {
            PackTool::Run(source.path(), out);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const PackTool::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("pack: ", 0), 0u) << c.name;
        }
        EXPECT_FALSE(fs::exists(out)) << c.name << ": a failed build leaves no output";
        EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 0) << c.name;
    }
    EXPECT_THROW(PackTool::Run(work.path() / "nowhere", out), PackTool::Error);
}

TEST_F(PackToolTest, RebuildsReplaceTheirOwnOutputOnlyAndFailuresKeepIt) {
    WriteGame("{}");
    Pack();
    const std::string uiMain = Util::md5("lua/ui/main.lua.bytes");
    ASSERT_TRUE(fs::exists(out / uiMain));
    fs::remove(src.path() / "lua/ui/main.lua");
    Pack();
    EXPECT_FALSE(fs::exists(out / uiMain)) << "files of an earlier build do not linger";
    EXPECT_TRUE(fs::exists(out / Util::md5("lua/Main.lua.bytes")));

    src.Write("lua/Main.lua", "return = 1");
    EXPECT_THROW(Pack(), PackTool::Error);
    EXPECT_TRUE(fs::exists(out / Util::md5("lua/Main.lua.bytes"))) << "a failed build keeps the previous output";

    testsupport::TempFolder foreign;
    foreign.Write("notes.txt", "mine");
    src.Write("lua/Main.lua", "return 1");
    EXPECT_THROW(PackTool::Run(src.path(), foreign.path()), PackTool::Error);
    EXPECT_TRUE(fs::exists(foreign.path() / "notes.txt"));
    EXPECT_THROW(PackTool::Run(src.path(), src.path() / "res"), PackTool::Error);
    EXPECT_THROW(PackTool::Run(src.path(), src.path()), PackTool::Error);
}

TEST_F(PackToolTest, AFolderLinkBackUpTheTreeStopsTheBuild) {
    testsupport::TempFolder source;
    source.Write("config.json", R"({"main_version": 1})");
    source.Write("lua/ui/Main.lua", "return 1");
    fs::create_directory_symlink(source.path() / "lua", source.path() / "lua" / "ui" / "again");
    try {
        PackTool::Run(source.path(), out);
        ADD_FAILURE() << "no error";
    } catch (const PackTool::Error& e) {
        EXPECT_NE(std::string(e.what()).find("a folder link that leads back"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(out));
}

TEST(PackToolNames, FollowTheReadersRules) {
    PackTool::Settings s;
    EXPECT_EQ(PackTool::PackLogicalName("UI", s), "res/ui.vostrid.bytes");
    EXPECT_EQ(PackTool::PackLogicalName("ui.vostrid.bytes", s), "res/ui.vostrid.bytes");
    EXPECT_EQ(PackTool::ScriptLogicalName("ui/Main", s), "lua/ui/Main.lua.bytes");
    EXPECT_EQ(PackTool::ProtobufLogicalName("Sub/Game.pb", s), "pb/sub/game.pb.bytes");
    EXPECT_EQ(PackTool::StoredName("lua/Main.lua.bytes", s), Util::md5("lua/Main.lua.bytes"));
    s.md5names = false;
    EXPECT_EQ(PackTool::StoredName("lua/Main.lua.bytes", s), "lua/Main.lua.bytes");
    EXPECT_EQ(PackTool::Md5ListName(s), Util::md5(AppConst::DefaultPbxorKey) + ".bytes");
}

}  // namespace
