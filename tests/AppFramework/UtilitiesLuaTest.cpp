// The settings and utilities as scripts see them: through a Lua state with RegisterUtilitiesLua.
#include "UtilTestSupport.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Console.h"
#include "platform/lua/Class.h"
#include "platform/lua/Library.h"
#include "platform/lua/State.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/EngineLogging.h"
#include "src/AppFramework/Util.h"
#include "src/AppFramework/UtilitiesLua.h"
#include "src/components/script/LuaByteBuffer_lua.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using AppFramework::AppConst;
using AppFramework::DebugLog;
using AppFramework::Util;
using util_tests::ScratchFolder;

std::string Raw(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

// A Lua string literal holding any bytes.
std::string Literal(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) out += "\\" + std::to_string(c);
    return out + "\"";
}

class UtilitiesLua : public util_tests::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        DebugLog::Enabled = true;
        DebugLog::SetSink([this](AppFramework::LogLevel level, std::string_view text) {
            lines.emplace_back(level, std::string(text));
        });
        state.Start();
        AppFramework::RegisterUtilitiesLua(state);
        Run("Util = AppFramework.Util AppConst = AppFramework.AppConst DebugLog = AppFramework.DebugLog");
    }
    void TearDown() override {
        DebugLog::SetSink(nullptr);
        DebugLog::Enabled = true;
        HostTest::TearDown();
    }

    void Run(const std::string& code) { state.DoString(code); }
    template <class T>
    T Eval(const std::string& expression) {
        auto results = state.DoString("return " + expression);
        if (results.empty()) throw lua::Error("no result");
        return results.front().As<T>();
    }
    // The message the code raises inside Lua, or "" when it runs through.
    std::string ErrorOf(const std::string& code) {
        return Eval<std::string>("(function() local ok, e = pcall(function() " + code +
                                 " end) if ok then return '' end return tostring(e) end)()");
    }

    std::vector<std::pair<AppFramework::LogLevel, std::string>> lines;
    lua::State state;
};

// ---------------------------------------------------------------- conversions

TEST_F(UtilitiesLua, ConversionMembers) {
    struct Case {
        const char* expression;
        double expected;
    };
    const Case cases[] = {
        {"Util.Int(2.5)", 2},      {"Util.Int(3.5)", 4},         {"Util.Int(-2.5)", -2},
        {"Util.Int(2.51)", 3},     {"Util.Int(' 42 ')", 42},     {"Util.Int('-7')", -7},
        {"Util.Int(true)", 1},     {"Util.Int(false)", 0},       {"Util.Int(nil)", 0},
        {"Util.Long(2^40 + 0.5)", 1099511627776.0},               {"Util.Long('-9000000000')", -9e9},
        {"Util.Float(0.125)", 0.12f}, {"Util.Float(0.135)", 0.14f}, {"Util.Float('2.5')", 2.5f},
        {"Util.Float(true)", 1},   {"Util.Random(0, 1)", 0},     {"Util.Random(5, 5)", 5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Eval<double>(c.expression), c.expected) << c.expression;

    EXPECT_EQ(Eval<std::string>("Util.Uid('player_12_abc')"), "abc");
    EXPECT_EQ(Eval<std::string>("Util.Uid('plain')"), "plain");
    EXPECT_EQ(Eval<std::string>("Util.Uid('ends_')"), "");
    double now = Eval<double>("Util.GetTime()");
    EXPECT_NEAR(now, static_cast<double>(Util::GetTime()), 5000.0);
    EXPECT_EQ(now, std::floor(now)) << "whole milliseconds";

    for (int i = 0; i < 50; ++i) {
        int r = Eval<int>("Util.Random(1.9, 3.7)");
        EXPECT_TRUE(r == 1 || r == 2) << r;
    }
}

TEST_F(UtilitiesLua, ConversionFailuresReachTheScript) {
    EXPECT_NE(ErrorOf("Util.Int('abc')").find("is not an integer"), std::string::npos);
    EXPECT_NE(ErrorOf("Util.Long('1.5')").find("is not an integer"), std::string::npos);
    EXPECT_NE(ErrorOf("Util.Float('x')").find("is not a number"), std::string::npos);
    EXPECT_NE(ErrorOf("Util.Int(2^40)").find("out of range"), std::string::npos);
    EXPECT_EQ(ErrorOf("Util.Int({})"),
              "bad argument #1 to 'AppFramework.Util.Int' (number, string, boolean or nil expected, got table)");
}

TEST_F(UtilitiesLua, WrongArgumentsGiveTheLayersErrors) {
    struct Case {
        const char* call;
        const char* error;
    };
    const std::string overloaded = "invalid arguments to method: AppFramework.Util.";
    const Case cases[] = {
        {"Util.md5()", "md5"},
        {"Util.md5(1)", "md5"},
        {"Util.md5('a', 'yes')", "md5"},
        {"Util.md5('a', true, 'utf-8', 4)", "md5"},
        {"Util.Random(1)", "Random"},
        {"Util.Random('a', 2)", "Random"},
        {"Util.Child(5, 'a')", "Child"},
        {"Util.Child(root)", "Child"},
        {"Util.Peer('root', 'a')", "Peer"},
        {"Util.PlayFullScreenMovie()", "PlayFullScreenMovie"},
        {"Util.PlayFullScreenMovie('intro.mp4', 3)", "PlayFullScreenMovie"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), overloaded + c.error) << c.call;

    // Members with one form report the argument itself.
    EXPECT_EQ(ErrorOf("Util.Uid(nil)"), "bad argument #1 to 'AppFramework.Util.Uid' (string expected, got nil)");
    EXPECT_EQ(ErrorOf("Util.xor('data')"), "no form of AppFramework.Util.xor takes 1 argument");
    EXPECT_EQ(ErrorOf("Util.md5file(3)"), "bad argument #1 to 'AppFramework.Util.md5file' (string expected, got number)");
    EXPECT_EQ(ErrorOf("Util.DataPath = 'x'"), "AppFramework.Util.DataPath is read-only");
}

TEST_F(UtilitiesLua, FoldersAndNetworkState) {
    Host().platform = AppFramework::AppPlatform::Android;
    EXPECT_EQ(Eval<std::string>("Util.DataPath"), Util::DataPath());
    EXPECT_EQ(Eval<std::string>("Util.TempPath"), Util::TempPath());
    EXPECT_EQ(Eval<std::string>("Util.ConfigPath"), Util::ConfigPath());
    EXPECT_EQ(Eval<std::string>("Util.DownLoadPath"), Util::DownLoadPath());
    EXPECT_EQ(Eval<std::string>("Util.AppContentPath()"), "jar:file:///game/Data!/assets/");
    EXPECT_EQ(Eval<std::string>("Util.GetRelativePath()"), "file://" + Util::DataPath());
    Run("AppConst.AppName = 'MyGame'");
    EXPECT_EQ(Eval<std::string>("Util.DataPath"), "/home/player/.local/share/game/mygame/");

    EXPECT_FALSE(Eval<bool>("Util.NetAvailable"));
    Host().reachability = AppFramework::NetworkReachability::ViaCarrierData;
    EXPECT_TRUE(Eval<bool>("Util.NetAvailable"));
    EXPECT_FALSE(Eval<bool>("Util.IsWifi"));
    Host().reachability = AppFramework::NetworkReachability::ViaLocalAreaNetwork;
    EXPECT_TRUE(Eval<bool>("Util.IsWifi"));
}

// ---------------------------------------------------------------- bytes

TEST_F(UtilitiesLua, ByteBuffersCrossAsRawStrings) {
    std::vector<components::Bytes> received;
    lua::Library(state, "Test.Buffers")
        .Static("Take", [&](components::LuaByteBuffer buffer) { received.push_back(std::move(buffer.buffer)); })
        .Static("Give", [] { return components::LuaByteBuffer(util_tests::Bytes(Raw({0, 'x', 0, 200}))); })
        .Static("Maybe", [](bool some) {
            return some ? std::optional<components::LuaByteBuffer>(components::LuaByteBuffer(util_tests::Bytes("ok")))
                        : std::nullopt;
        });
    Run("Test.Buffers.Take('a\\0b') Test.Buffers.Take({1, 0, 255}) Test.Buffers.Take(nil) Test.Buffers.Take('')");
    const std::vector<components::Bytes> expected = {{'a', 0, 'b'}, {1, 0, 255}, {}, {}};
    EXPECT_EQ(received, expected);
    EXPECT_EQ(Eval<std::string>("type(Test.Buffers.Give())"), "string");
    EXPECT_EQ(Eval<std::string>("Test.Buffers.Give()"), Raw({0, 'x', 0, 200}));
    EXPECT_TRUE(Eval<bool>("Test.Buffers.Maybe(true) == 'ok' and Test.Buffers.Maybe(false) == nil"));
    EXPECT_EQ(ErrorOf("Test.Buffers.Take(5)"), "bad argument #1 to 'Test.Buffers.Take' (string expected, got number)");
}

TEST_F(UtilitiesLua, DigestsOfTextsAndBytes) {
    EXPECT_EQ(Eval<std::string>("Util.md5('')"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Eval<std::string>("Util.md5('abc', false)"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Eval<std::string>("Util.md5('abc', true)"),
              Raw({0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0, 0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72}));
    // "é" in UTF-16LE is E9 00.
    EXPECT_EQ(Eval<std::string>("Util.md5('\\195\\169', false, 'unicode')"), Util::md5(Raw({0xE9, 0x00})));

    const std::string withNuls = Raw({0, 1, 0, 255, 0});
    auto expected = Util::md5RawData(util_tests::Bytes(withNuls));
    EXPECT_EQ(Eval<std::string>("Util.md5RawData(" + Literal(withNuls) + ")"), std::string(expected.AsString()));
    EXPECT_EQ(Eval<int>("#Util.md5RawData('')"), 16);

    ScratchFolder folder;
    util_tests::WriteFile(folder / "data.bin", util_tests::Bytes(withNuls));
    EXPECT_EQ(Eval<std::string>("Util.md5file('" + folder / "data.bin" + "')"), Util::md5(withNuls));
    std::string missing = ErrorOf("Util.md5file('" + folder / "none.bin" + "')");
    EXPECT_EQ(missing.rfind("md5file() fail, error:", 0), 0u) << missing;
}

TEST_F(UtilitiesLua, ScramblingKeepsEveryByte) {
    const std::string data = Raw({'a', 0, 'b', 0, 255, 0});
    const std::string lit = Literal(data);
    auto expected = Util::Xor(util_tests::Bytes(data), "key");
    EXPECT_EQ(Eval<std::string>("Util.xor(" + lit + ", 'key')"), std::string(expected.begin(), expected.end()));
    EXPECT_TRUE(Eval<bool>("Util.xor(Util.xor(" + lit + ", 'key'), 'key') == " + lit));
    EXPECT_EQ(Eval<std::string>("Util.xor({0, 1, 255}, 'A')"), Raw({65, 64, 190})) << "an array of byte numbers";
    EXPECT_EQ(Eval<std::string>("Util.xor('', '')"), "");
    EXPECT_EQ(ErrorOf("Util.xor('abc', '')"), "xor: the key is empty");

    // Lines of a scrambled text, as the md5 list is read.
    Run("scrambled = Util.xor('one\\r\\n\\r\\ntwo\\rthree\\n\\n', AppConst.PbxorKey)");
    EXPECT_EQ(Eval<std::string>("table.concat(Util.readAllLineWithXor(scrambled, nil), '|')"), "one|two|three");
    EXPECT_EQ(Eval<int>("#Util.readAllLineWithXor(scrambled, 'unused')"), 3);
    EXPECT_EQ(Eval<std::string>("Util.readStringWithXor(Util.xor('a\\0b', AppConst.PbxorKey), '')"), Raw({'a', 0, 'b'}));

    ScratchFolder folder;
    util_tests::WriteFile(folder / "in.bin", util_tests::Bytes(data));
    Run("Util.xorfile('" + folder / "in.bin" + "', '" + folder / "out.bin" + "', 'key')");
    EXPECT_EQ(util_tests::ReadFile(folder / "out.bin"), expected);
}

TEST_F(UtilitiesLua, DesBase64AndUtf8) {
    const std::string key = Literal(Raw({0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1}));
    const std::string plain = Literal(Raw({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(Eval<std::string>("Util.EncryptDES(" + key + ", " + plain + ")"),
              Raw({0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05}));
    EXPECT_EQ(Eval<std::string>("Util.DecryptDES(" + key + ", Util.EncryptDES(" + key + ", 'hello'))"),
              std::string("hello\0\0\0", 8));
    EXPECT_TRUE(Eval<bool>("Util.EncryptDES('short', 'x') == nil"));
    EXPECT_TRUE(Eval<bool>("Util.DecryptDES(" + key + ", 'not8') == nil"));

    EXPECT_EQ(Eval<std::string>("Util.LuaByteBuffer2Base64String('\\0\\0\\0\\255')"), "AAAA/w==");
    EXPECT_EQ(Eval<std::string>("Util.Base64String2LuaByteBuffer('AAEC')"), Raw({0, 1, 2}));
    EXPECT_EQ(ErrorOf("Util.Base64String2LuaByteBuffer('A=B')"),
              "Base64String2LuaByteBuffer: the text is not valid Base64");

    EXPECT_EQ(Eval<std::string>("Util.UTF8GetString('a\\0\\195\\169')"), Raw({'a', 0, 0xC3, 0xA9}));
    EXPECT_EQ(Eval<std::string>("Util.UTF8GetString('\\255')"), Raw({0xEF, 0xBF, 0xBD})) << "replacement character";
    EXPECT_EQ(Eval<std::string>("Util.UTF8GetBytes('x\\0y')"), Raw({'x', 0, 'y'}));
}

TEST_F(UtilitiesLua, LzmaThroughLua) {
    ScratchFolder folder;
    std::vector<std::uint8_t> original = util_tests::RandomBytes(3000, 7);
    original.insert(original.end(), 500, 0);
    util_tests::WriteFile(folder / "in.bin", original);
    Run("Util.CompressFileLZMA('" + folder / "in.bin" + "', '" + folder / "packed.lzma" + "')");
    Run("local f = assert(io.open('" + folder / "packed.lzma" + "', 'rb')) packed = f:read('*a') f:close()");
    EXPECT_EQ(Eval<std::string>("Util.DecompressBytes(packed)"), std::string(original.begin(), original.end()));
    EXPECT_TRUE(Eval<bool>("Util.Decompress(packed) == Util.DecompressBytes(packed)"));
    Run("Util.DecompressFileLZMA('" + folder / "packed.lzma" + "', '" + folder / "out.bin" + "')");
    EXPECT_EQ(util_tests::ReadFile(folder / "out.bin"), original);

    util_tests::WriteFile(folder / "text.txt", std::string("héllo\nworld"));
    Run("Util.CompressFileLZMA('" + folder / "text.txt" + "', '" + folder / "text.lzma" + "')");
    Run("local f = assert(io.open('" + folder / "text.lzma" + "', 'rb')) text = f:read('*a') f:close()");
    EXPECT_EQ(Eval<std::string>("Util.DecompressText(text)"), "héllo\nworld");

    for (const char* shortInput : {"'\\0\\0\\0\\0'", "'\\93\\0\\0\\1\\0\\0\\0\\0\\0\\0'"})
        EXPECT_EQ(ErrorOf(std::string("Util.Decompress(") + shortInput + ")"), "Input LZMA is too short.") << shortInput;
    EXPECT_NE(ErrorOf("Util.DecompressBytes(packed:sub(1, 13) .. string.rep('\\255', 40))"), "")
        << "a damaged stream is an error";
}

TEST_F(UtilitiesLua, ProtobufDataThroughLua) {
    ScratchFolder folder;
    AppConst::DebugPbDir = folder.Path().string() + "/";
    const std::string bytes = Raw({8, 0, 0, 18, 0});
    util_tests::WriteFile(folder / "items.pb", util_tests::Bytes(bytes));
    EXPECT_EQ(Eval<std::string>("Util.LoadPbString('items.pb')"), bytes) << "debug mode: read as it is";
    EXPECT_NE(ErrorOf("Util.LoadPbString('none.pb')").find("LoadPbString"), std::string::npos);

    // A path map set by a script decides the stored name.
    Run("AppConst.DebugMode = false AppConst.path2md5_Map = {['pb/items.bytes'] = 'c0ffee'}");
    EXPECT_TRUE(Eval<bool>("select('#', Util.SearchPbFilePath('items.bytes')) == 2"));
    EXPECT_TRUE(Eval<bool>("Util.SearchPbFilePath('items.bytes') == nil"));
    EXPECT_EQ(Eval<std::string>("select(2, Util.SearchPbFilePath('items.bytes'))"), "c0ffee");
    EXPECT_NE(ErrorOf("Util.SearchPbFilePath('other.bytes')").find("path2md5_Map has no entry"), std::string::npos);

    auto scrambled = Util::Xor(util_tests::Bytes(bytes), AppConst::PbxorKey);
    Host().persistentDataPath = folder.Path().string();
    util_tests::WriteFile(Util::DataPath() + "c0ffee", scrambled);
    EXPECT_EQ(Eval<std::string>("select(1, Util.SearchPbFilePath('items.bytes'))"), Util::DataPath() + "c0ffee");
    EXPECT_EQ(Eval<std::string>("Util.LoadPbString('Items')"), bytes) << "lower-cased, unscrambled with PbxorKey";
}

// ---------------------------------------------------------------- AppConst

TEST_F(UtilitiesLua, AppConstSettingsReadAndWrite) {
    // Every setting as a script first reads it: its Lua type and value.
    const std::vector<std::pair<std::string, std::string>> initial = {
        {"DebugMode", "true"},
        {"IsOpenUpdate", "false"},
        {"LuaByteCode", "false"},
        {"PbxorKey", std::string(AppConst::DefaultPbxorKey)},
        {"AppName", "AppFramework"},
        {"ExtName", ".vostrid.bytes"},
        {"AssetDir", "StreamingAssets"},
        {"Dependence_file", "StreamingAssets.bytes"},
        {"LuaTempDir", "Lua/"},
        {"path2md5_Map", "nil"},
        {"md52path_Map", "nil"},
        {"usexor", "false"},
        {"ConfName", "config.json"},
        {"LuaPath", "lua"},
        {"PbPath", "pb"},
        {"ResPath", "res"},
        {"DebugLuaDir", "nil"},
        {"DebugPbDir", "nil"},
        {"DebugResDir", "nil"},
        {"agent_name", "nil"},
        {"FrameworkRoot", "/game/Data/AppFramework"},
    };
    ASSERT_EQ(initial.size(), AppConst::SettingNames.size());
    for (std::size_t i = 0; i < initial.size(); ++i) {
        ASSERT_EQ(initial[i].first, AppConst::SettingNames[i]);
        EXPECT_EQ(Eval<std::string>("tostring(AppConst." + initial[i].first + ")"), initial[i].second) << initial[i].first;
    }

    Run("AppConst.DebugMode = false AppConst.usexor = true AppConst.PbxorKey = 'k\\0y' AppConst.ExtName = '.pack'");
    Run("AppConst.DebugLuaDir = '/game/GameRes/lua/' AppConst.agent_name = 'agent'");
    EXPECT_FALSE(AppConst::DebugMode);
    EXPECT_TRUE(AppConst::usexor);
    EXPECT_EQ(AppConst::PbxorKey, std::string("k\0y", 3));
    EXPECT_EQ(AppConst::ExtName, ".pack");
    EXPECT_EQ(AppConst::DebugLuaDir, "/game/GameRes/lua/");
    EXPECT_EQ(AppConst::agent_name, "agent");
    AppConst::LuaPath = "scripts";
    EXPECT_EQ(Eval<std::string>("AppConst.LuaPath"), "scripts") << "native writes are seen by scripts";

    // FrameworkRoot is computed on each read and cannot be assigned.
    Run("AppConst.AppName = 'Other'");
    EXPECT_EQ(Eval<std::string>("AppConst.FrameworkRoot"), "/game/Data/Other");
    Host().dataPath = "/elsewhere";
    EXPECT_EQ(Eval<std::string>("AppConst.FrameworkRoot"), "/elsewhere/Other");
    EXPECT_EQ(ErrorOf("AppConst.FrameworkRoot = 'x'"), "AppFramework.AppConst.FrameworkRoot is read-only");

    // nil: clears the texts that start as none, and is refused where a value is always expected.
    Run("AppConst.DebugLuaDir = nil");
    EXPECT_FALSE(AppConst::DebugLuaDir.has_value());
    EXPECT_EQ(ErrorOf("AppConst.AppName = nil"),
              "bad argument #1 to 'AppFramework.AppConst.AppName' (string expected, got nil)");
    EXPECT_EQ(ErrorOf("AppConst.DebugMode = nil"),
              "bad argument #1 to 'AppFramework.AppConst.DebugMode' (boolean expected, got nil)");
    EXPECT_NE(ErrorOf("AppConst.LuaPath = 3"), "");
    EXPECT_EQ(AppConst::AppName, "Other");
    EXPECT_EQ(AppConst::LuaPath, "scripts");

    EXPECT_EQ(Eval<std::string>("tostring(AppConst.New())"), "AppFramework.AppConst");
    EXPECT_TRUE(Eval<bool>("AppConst.New().DebugMode == nil")) << "settings live on the class";
}

TEST_F(UtilitiesLua, PathMapsCrossAsSharedDictionaries) {
    Run("AppConst.path2md5_Map = {['lua/Main.lua.bytes'] = 'aa11', ['pb/x.bytes'] = 'bb22'}");
    ASSERT_TRUE(AppConst::path2md5_Map);
    EXPECT_EQ(AppConst::path2md5_Map->at("lua/Main.lua.bytes"), "aa11");
    EXPECT_EQ(Eval<std::string>("AppConst.path2md5_Map['pb/x.bytes']"), "bb22");
    EXPECT_TRUE(Eval<bool>("AppConst.path2md5_Map['absent'] == nil"));
    EXPECT_EQ(Eval<int>("AppConst.path2md5_Map.Count"), 2);
    EXPECT_TRUE(Eval<bool>("rawequal(AppConst.path2md5_Map, AppConst.path2md5_Map)")) << "one object per map";

    // Both sides hold the same map.
    Run("map = AppConst.path2md5_Map");
    (*AppConst::path2md5_Map)["res/ui.bytes"] = "cc33";
    EXPECT_EQ(Eval<std::string>("map['res/ui.bytes']"), "cc33");
    Run("map['res/ui.bytes'] = nil map['new'] = 'dd44'");
    EXPECT_EQ(AppConst::path2md5_Map->count("res/ui.bytes"), 0u);
    EXPECT_EQ(AppConst::path2md5_Map->at("new"), "dd44");

    // A dictionary assigned from a script is shared, not copied; nil clears the map.
    Run("d = Dictionary_string_string.New() AppConst.md52path_Map = d d:Add('aa11', 'lua/Main.lua.bytes')");
    ASSERT_TRUE(AppConst::md52path_Map);
    EXPECT_EQ(AppConst::md52path_Map->at("aa11"), "lua/Main.lua.bytes");
    Run("AppConst.md52path_Map = nil");
    EXPECT_FALSE(AppConst::md52path_Map);

    EXPECT_EQ(ErrorOf("AppConst.path2md5_Map = {a = 1}"),
              "bad argument #1 to 'AppFramework.AppConst.path2md5_Map' (entry of the table: string expected, got number)");
    EXPECT_EQ(ErrorOf("AppConst.path2md5_Map = 'a'"),
              "bad argument #1 to 'AppFramework.AppConst.path2md5_Map' (Dictionary_string_string or table expected, "
              "got string)");
    EXPECT_EQ(AppConst::path2md5_Map->size(), 3u) << "a refused assignment leaves the map alone";
}

TEST_F(UtilitiesLua, StringDictionaryMembers) {
    Run("d = Dictionary_string_string.New() d:Add('b', '2') d:Add('a', '1') d['c'] = '3'");
    EXPECT_EQ(Eval<int>("d.Count"), 3);
    EXPECT_EQ(Eval<int>("#d"), 3);
    EXPECT_EQ(Eval<std::string>("table.concat(d.Keys, ',')"), "a,b,c");
    EXPECT_EQ(Eval<std::string>("table.concat(d.Values, ',')"), "1,2,3");
    EXPECT_TRUE(Eval<bool>("d:ContainsKey('a') and not d:ContainsKey('z')"));
    EXPECT_EQ(Eval<std::string>("select(2, d:TryGetValue('b'))"), "2");
    EXPECT_TRUE(Eval<bool>("(function() local ok, v = d:TryGetValue('z') return ok == false and v == nil end)()"));
    EXPECT_EQ(ErrorOf("d:Add('a', 'again')"), "Dictionary_string_string.Add: duplicate key: 'a'");
    EXPECT_EQ(Eval<std::string>("d['a']"), "1") << "a refused Add keeps the first value";
    EXPECT_TRUE(Eval<bool>("d:Remove('a') and not d:Remove('a')"));
    EXPECT_EQ(ErrorOf("d:ContainsKey(nil)"), "Dictionary_string_string.ContainsKey: null argument: key must not be nil");
    EXPECT_EQ(ErrorOf("d['x'] = 5"), "Dictionary_string_string: string expected, got number");
    EXPECT_EQ(ErrorOf("d.Count = 1"), "Dictionary_string_string.Count is read-only");
    EXPECT_EQ(ErrorOf("d[1] = 'x'"), "Dictionary_string_string has no member named '?'");
    Run("d:Clear()");
    EXPECT_EQ(Eval<int>("d.Count"), 0);
    EXPECT_EQ(Eval<std::string>("tostring(d)"), "Dictionary_string_string");
}

// ---------------------------------------------------------------- logging

TEST_F(UtilitiesLua, DebugLogSwitchFromLua) {
    using AppFramework::LogLevel;
    EXPECT_TRUE(Eval<bool>("DebugLog.Enabled"));
    Run("DebugLog.Log('Response: ok') DebugLog.LogError('Error: timeout')");
    Run("DebugLog.Enabled = false");
    EXPECT_FALSE(DebugLog::Enabled);
    Run("DebugLog.Log('dropped') DebugLog.LogError('dropped too')");
    Run("Util.Log('engine line') Util.LogWarning('careful') Util.LogError('broken')");
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "Response: ok"}, {LogLevel::Error, "Error: timeout"}, {LogLevel::Info, "engine line"},
        {LogLevel::Warning, "careful"},   {LogLevel::Error, "broken"},
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ErrorOf("DebugLog.Enabled = 1"),
              "bad argument #1 to 'AppFramework.DebugLog.Enabled' (boolean expected, got number)");
}

TEST_F(UtilitiesLua, EngineLoggingSendsLinesToTheConsole) {
    std::vector<std::pair<engine::LogLevel, std::string>> console;
    auto previous = engine::Console::SetSink(
        [&](engine::LogLevel level, std::string_view text) { console.emplace_back(level, std::string(text)); });
    AppFramework::InstallEngineLogging();
    Run("DebugLog.Log('info') DebugLog.LogError('error') Util.LogWarning('warning')");
    engine::Console::SetSink(previous);
    const std::vector<std::pair<engine::LogLevel, std::string>> expected = {
        {engine::LogLevel::Info, "info"}, {engine::LogLevel::Error, "error"}, {engine::LogLevel::Warning, "warning"}};
    EXPECT_EQ(console, expected);
    EXPECT_TRUE(lines.empty());
}

// ---------------------------------------------------------------- scene objects and device

class Marker : public engine::Behaviour {};
class Tag : public engine::Component {};

class UtilitiesLuaScene : public UtilitiesLua {
protected:
    // root ─┬─ a ── deep
    //       └─ b
    void SetUp() override {
        UtilitiesLua::SetUp();
        lua::Class<engine::SceneObject>(state, "Engine.SceneObject");
        lua::Class<engine::Component>(state, "Engine.Component");
        lua::Class<engine::Transform, engine::Component>(state, "Engine.Transform");
        Global("root", root);
        Global("a", a);
        Global("b", b);
        Global("deep", deep);
        Global("rootT", &root->GetTransform());
        Global("aT", &a->GetTransform());
    }
    template <class T>
    void Global(const char* name, T* object) {
        lua_State* L = state.LuaState();
        lua::Push(L, object);
        lua_setglobal(L, name);
    }

    engine::World world;
    engine::SceneObject* root = world.CreateObject("root");
    engine::SceneObject* a = world.CreateObject("a", &root->GetTransform());
    engine::SceneObject* b = world.CreateObject("b", &root->GetTransform());
    engine::SceneObject* deep = world.CreateObject("deep", &a->GetTransform());
};

TEST_F(UtilitiesLuaScene, ChildAndPeer) {
    struct Case {
        const char* expression;
        const char* expected;  // global holding the object, or "nil"
    };
    const Case cases[] = {
        {"Util.Child(root, 'a')", "a"},     {"Util.Child(rootT, 'b')", "b"},     {"Util.Child(root, 'a/deep')", "deep"},
        {"Util.Child(root, 'deep')", "nil"}, {"Util.Child(a, 'none')", "nil"},     {"Util.Peer(a, 'b')", "b"},
        {"Util.Peer(aT, 'b')", "b"},         {"Util.Peer(b, 'a/deep')", "deep"},  {"Util.Peer(deep, 'b')", "nil"},
        {"Util.Peer(root, 'a')", "nil"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Eval<bool>(std::string(c.expression) + " == " + c.expected)) << c.expression;

    EXPECT_EQ(ErrorOf("Util.Child(nil, 'a')"), "AppFramework.Util.Child: the object is nil");
    EXPECT_EQ(ErrorOf("Util.Peer(nil, 'a')"), "AppFramework.Util.Peer: the object is nil");
    world.DestroyImmediate(b);
    EXPECT_NE(ErrorOf("Util.Child(b, 'x')"), "") << "a destroyed object";
    EXPECT_TRUE(Eval<bool>("Util.Peer(a, 'b') == nil"));
}

TEST_F(UtilitiesLuaScene, ClearChildDestroysEveryChildAtTheEndOfTheFrame) {
    Run("Util.ClearChild(nil)");
    Run("Util.ClearChild(rootT)");
    EXPECT_EQ(root->GetTransform().GetChildCount(), 2u) << "destroys wait for the frame's end";
    world.Step(1.0f / 60);
    EXPECT_EQ(root->GetTransform().GetChildCount(), 0u);
    EXPECT_TRUE(Eval<bool>("Util.Child(rootT, 'a') == nil"));
    EXPECT_EQ(world.ObjectCount(), 1u);
    Run("Util.ClearChild(rootT)");
    EXPECT_EQ(ErrorOf("Util.ClearChild(root)"),
              "bad argument #1 to 'AppFramework.Util.ClearChild' (Engine.Transform expected, got Engine.SceneObject)");
}

TEST_F(UtilitiesLuaScene, NativeGetAndAdd) {
    EXPECT_EQ(Util::Get<Marker>(root, "a"), nullptr);
    Marker* first = Util::Add<Marker>(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Util::Get<Marker>(root, "a"), first);
    EXPECT_EQ(Util::Get<Marker>(&root->GetTransform(), "a"), first);
    EXPECT_EQ(Util::Get<Marker>(static_cast<engine::Component*>(&root->GetTransform()), "a"), first);
    EXPECT_EQ(Util::Get<Marker>(static_cast<engine::SceneObject*>(nullptr), "a"), nullptr);
    EXPECT_EQ(Util::Get<Marker>(root, "none"), nullptr);

    Marker* second = Util::Add<Marker>(&a->GetTransform());
    ASSERT_NE(second, first);
    world.Step(1.0f / 60);
    EXPECT_EQ(a->GetComponents<Marker>(), std::vector<Marker*>{second}) << "the old one is destroyed";
    EXPECT_EQ(Util::Add<Marker>(static_cast<engine::SceneObject*>(nullptr)), nullptr);

    engine::ComponentRegistry::Register<Tag>("UtilTestTag");
    engine::Component* tag = Util::Add(b, "UtilTestTag");
    ASSERT_NE(dynamic_cast<Tag*>(tag), nullptr);
    EXPECT_EQ(Util::Get(root, "b", tag->TypeName()), tag);
    engine::Component* again = Util::Add(b, "UtilTestTag");
    world.Step(1.0f / 60);
    EXPECT_EQ(b->GetComponents<Tag>(), std::vector<Tag*>{static_cast<Tag*>(again)});
    EXPECT_THROW(Util::Add(b, "NoSuchComponent"), std::invalid_argument);
    EXPECT_EQ(b->GetComponents<Tag>().size(), 1u) << "an unknown name destroys nothing";
}

TEST_F(UtilitiesLua, DeviceCallsAndMemory) {
    Run("Util.Vibrate() Util.Vibrate()");
    EXPECT_EQ(Host().vibrations, 2);
    EXPECT_TRUE(Eval<bool>("Util.PlayFullScreenMovie('intro.mp4')"));
    Host().moviePlays = false;
    EXPECT_FALSE(Eval<bool>("Util.PlayFullScreenMovie('outro.mp4', Color.New(1, 0.5, 0, 1))"));
    ASSERT_EQ(Host().movies.size(), 2u);
    EXPECT_EQ(Host().movies[0].path, "intro.mp4");
    EXPECT_EQ(Host().movies[0].background.r, 0.0f) << "black unless a colour is given";
    EXPECT_EQ(Host().movies[0].background.a, 1.0f);
    EXPECT_EQ(Host().movies[1].background.g, 0.5f);
    Run("Util.ClearMemory()");
    EXPECT_EQ(Host().cleared, 1);
    EXPECT_EQ(Eval<std::string>("tostring(Util.New())"), "AppFramework.Util");
}

}  // namespace
