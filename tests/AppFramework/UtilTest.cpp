#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/Util.h"
#include "UtilTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

using AppFramework::AppConst;
using AppFramework::AppPlatform;
using AppFramework::NetworkReachability;
using AppFramework::Util;
using namespace util_tests;

namespace {
using Value = Util::ScriptValue;
}

TEST(UtilConversions, IntAndLongRoundHalvesToEvenAndParseIntegerTexts) {
    struct Case {
        Value value;
        std::int64_t expected;
    };
    const Case cases[] = {
        {2.5, 2},           {3.5, 4},          {-2.5, -2},           {-3.5, -4},     {1.4999, 1},
        {7.0, 7},           {true, 1},         {false, 0},           {std::monostate{}, 0},
        {std::string("42"), 42}, {std::string(" -7 "), -7}, {std::string("+15"), 15},
        {2147483647.0, 2147483647}, {-2147483648.0, -2147483648LL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::Int(c.value), c.expected);
        EXPECT_EQ(Util::Long(c.value), c.expected);
    }
    EXPECT_EQ(Util::Long(3e10), 30000000000LL);
    EXPECT_EQ(Util::Long(std::string("9223372036854775807")), 9223372036854775807LL);
}

TEST(UtilConversions, BadTextsAndOutOfRangeValuesAreErrors) {
    for (const char* text : {"", "abc", "1.5", "12x", "+-3", "1e3"}) {
        EXPECT_THROW(Util::Int(std::string(text)), std::invalid_argument) << text;
        EXPECT_THROW(Util::Long(std::string(text)), std::invalid_argument) << text;
    }
    EXPECT_THROW(Util::Int(2147483647.5 + 1), std::out_of_range);
    EXPECT_THROW(Util::Int(std::string("2147483648")), std::out_of_range);
    EXPECT_THROW(Util::Int(std::nan("")), std::out_of_range);
    EXPECT_THROW(Util::Long(1e19), std::out_of_range);
    EXPECT_THROW(Util::Float(std::string("ten")), std::invalid_argument);
}

TEST(UtilConversions, FloatRoundsToTwoDecimalsHalvesToEven) {
    struct Case {
        Value value;
        float expected;
    };
    const Case cases[] = {
        {0.125, 0.12f}, {0.375, 0.38f}, {1.0, 1.0f},  {-0.125, -0.12f}, {3.14159, 3.14f},
        {std::string("2.675"), 2.67f},  // 2.675 is a little below the half as a float
        {std::string(" 1e2 "), 100.0f}, {true, 1.0f}, {std::monostate{}, 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Util::Float(c.value), c.expected);
    EXPECT_TRUE(std::isinf(Util::Float(1e300)));
}

TEST(UtilConversions, UidIsTheTextAfterTheLastUnderscore) {
    const std::pair<std::string, std::string> cases[] = {
        {"player_12_345", "345"}, {"plain", "plain"}, {"trailing_", ""}, {"_lead", "lead"}, {"", ""},
    };
    for (const auto& [text, uid] : cases) EXPECT_EQ(Util::Uid(text), uid) << text;
}

TEST(UtilConversions, GetTimeIsMillisecondsSinceTheEpoch) {
    using namespace std::chrono;
    auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    auto time = Util::GetTime();
    auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
}

class UtilHost : public HostTest {};

TEST_F(UtilHost, RandomUsesTheHostsGenerator) {
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Util::Random(0, 1), 0);
        int value = Util::Random(1, 3);
        EXPECT_TRUE(value == 1 || value == 2) << value;
        float f = Util::Random(0.5f, 0.75f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.75f);
    }
    EXPECT_EQ(Util::Random(5, 5), 5);
}

TEST_F(UtilHost, FoldersFollowThePlatform) {
    struct Case {
        AppPlatform platform;
        std::string data, temp, config, download, content, url;
    };
    // Application data "/game/Data", persistent data "/save", AppName "MyGame".
    const Case cases[] = {
        {AppPlatform::Android, "/save/mygame/", "/save/temp/", "/save/config/", "/save/download/",
         "jar:file:///game/Data!/assets/", "file:///save/mygame/"},
        {AppPlatform::IOS, "/save/mygame/", "/save/temp/", "/save/config/", "/save/download/", "/game/Data/Raw/",
         "file:///save/mygame/"},
        // The editor's folders beside the game folder and the desktop's at a drive root each get
        // a folder of the persistent folder: nothing is written beside the game folder.
        {AppPlatform::MacEditor, "/save/editor/mygame/", "/save/editor/temp/", "/save/editor/config/",
         "/save/editor/download/", "/game/Data/Assets/", "file:///save/editor/mygame/"},
        {AppPlatform::Other, "/save/other/mygame/", "/save/other/temp/", "/save/other/config/",
         "/save/other/download/", "/game/Data/Assets/", "file:///save/other/mygame/"},
    };
    AppConst::AppName = "MyGame";
    AppConst::AssetDir = "Assets";
    Host().dataPath = "/game/Data";
    Host().persistentDataPath = "/save";
    for (const auto& c : cases) {
        Host().platform = c.platform;
        SCOPED_TRACE(static_cast<int>(c.platform));
        EXPECT_EQ(Util::DataPath(), c.data);
        EXPECT_EQ(Util::TempPath(), c.temp);
        EXPECT_EQ(Util::ConfigPath(), c.config);
        EXPECT_EQ(Util::DownLoadPath(), c.download);
        EXPECT_EQ(Util::AppContentPath(), c.content);
        EXPECT_EQ(Util::GetRelativePath(), c.url);
    }
}

TEST_F(UtilHost, FoldersAreComputedOnEachRead) {
    Host().persistentDataPath = "/save";
    AppConst::AppName = "First";
    EXPECT_EQ(Util::DataPath(), "/save/first/");
    AppConst::AppName = "Zweite\xC3\x9C";
    EXPECT_EQ(Util::DataPath(), "/save/zweite\xC3\xBC/");
    Host().persistentDataPath = "/other";
    EXPECT_EQ(Util::TempPath(), "/other/temp/");
}

TEST_F(UtilHost, NetworkStateFollowsReachability) {
    struct Case {
        NetworkReachability reachability;
        bool wifi, available;
    };
    const Case cases[] = {
        {NetworkReachability::NotReachable, false, false},
        {NetworkReachability::ViaCarrierData, false, true},
        {NetworkReachability::ViaLocalAreaNetwork, true, true},
    };
    for (const auto& c : cases) {
        Host().reachability = c.reachability;
        EXPECT_EQ(Util::IsWifi(), c.wifi);
        EXPECT_EQ(Util::NetAvailable(), c.available);
    }
}

TEST_F(UtilHost, ClearMemoryAsksTheHost) {
    Util::ClearMemory();
    EXPECT_EQ(Host().cleared, 1);
}

TEST(UtilWithoutHost, FoldersNeedAnInstalledHost) {
    AppFramework::AppHost::Install(nullptr);
    EXPECT_THROW(Util::DataPath(), std::logic_error);
}

class PbData : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Host().persistentDataPath = dir.Path().string();
        AppConst::AppName = "Game";
        AppConst::PbxorKey = "pbkey";
        AppConst::DebugMode = false;
        data = RandomBytes(3000, 21);
    }
    std::string DataFolder() const { return dir / "game/"; }

    ScratchFolder dir;
    std::vector<std::uint8_t> data;
};

TEST_F(PbData, DebugModeReadsTheDebugFolderUnscrambled) {
    AppConst::DebugMode = true;
    AppConst::DebugPbDir = dir / "GameRes/pb/";
    WriteFile(*AppConst::DebugPbDir + "Item.pb", data);
    EXPECT_EQ(Util::LoadPbString("Item.pb").buffer, data);
    EXPECT_THROW(Util::LoadPbString("Missing.pb"), std::runtime_error);
}

TEST_F(PbData, ReleaseReadsTheLowerCasedDataFileUnscrambledWithTheKey) {
    WriteFile(DataFolder() + "pb/item.bytes", Util::Xor(data, "pbkey"));
    auto found = Util::SearchPbFilePath("item.bytes");
    EXPECT_EQ(found.fullPath, DataFolder() + "pb/item.bytes");
    EXPECT_EQ(found.storedName, "pb/item.bytes");
    EXPECT_EQ(Util::LoadPbString("Item").buffer, data);
}

TEST_F(PbData, MappedScrambledFilesAreUnscrambledWithTheirStoredNameToo) {
    AppConst::path2md5_Map = std::make_shared<AppConst::PathMap>(AppConst::PathMap{{"pb/item.bytes", "0f1e2d"}});
    AppConst::usexor = true;
    WriteFile(DataFolder() + "0f1e2d", Util::Xor(Util::Xor(data, "pbkey"), "0f1e2d"));
    EXPECT_EQ(Util::LoadPbString("Item").buffer, data);

    // Without usexor only the build key is removed.
    AppConst::usexor = false;
    WriteFile(DataFolder() + "0f1e2d", Util::Xor(data, "pbkey"));
    EXPECT_EQ(Util::LoadPbString("Item").buffer, data);
}

TEST_F(PbData, NamesMissingFromASetMapAreErrors) {
    AppConst::path2md5_Map = std::make_shared<AppConst::PathMap>();
    EXPECT_THROW(Util::SearchPbFilePath("item.bytes"), std::out_of_range);
    EXPECT_THROW(Util::LoadPbString("Item"), std::out_of_range);
}

TEST_F(PbData, AbsentFilesFallBackToTheBuiltInResource) {
    auto found = Util::SearchPbFilePath("item.bytes");
    EXPECT_FALSE(found.fullPath);
    EXPECT_EQ(found.storedName, "pb/item.bytes");
    // The resource keeps the name as given, without ".bytes".
    Host().resources["pb/Item"] = Util::Xor(data, "pbkey");
    EXPECT_EQ(Util::LoadPbString("Item").buffer, data);
    EXPECT_THROW(Util::LoadPbString("Other"), std::runtime_error);
}
