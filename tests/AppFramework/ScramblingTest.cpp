#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/Util.h"
#include "UtilTestSupport.h"

#include <gtest/gtest.h>

using AppFramework::AppConst;
using AppFramework::Util;
using namespace util_tests;

namespace {
std::vector<std::uint8_t> NaiveXor(const std::vector<std::uint8_t>& data, const std::string& key) {
    std::vector<std::uint8_t> out(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) out[i] = data[i] ^ static_cast<std::uint8_t>(key[i % key.size()]);
    return out;
}
}  // namespace

TEST(Xor, ScramblesWithTheRepeatedKey) {
    struct Case {
        std::string data, key, expected;
    };
    const Case cases[] = {
        {"", "", ""},
        {"", "key", ""},
        {std::string("\x00\x01\x02", 3), "A", std::string("\x41\x40\x43", 3)},
        {"ab", "long key", std::string{static_cast<char>('a' ^ 'l'), static_cast<char>('b' ^ 'o')}},
        {std::string("\x00\x00\x00\x00\x00", 5), "xy", "xyxyx"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::Xor(components::AsBytes(c.data), c.key), Bytes(c.expected)) << c.key;
}

TEST(Xor, EmptyKeyWithDataIsAClearError) {
    EXPECT_THROW(Util::Xor(components::AsBytes("data"), ""), std::invalid_argument);
}

TEST(Xor, AgreesWithTheByteWiseRuleAcrossBlockEdgesAndIsItsOwnInverse) {
    auto data = RandomBytes(50'000, 11);
    // Key lengths that do and do not divide the internal block length.
    for (const std::string& key : {std::string("k"), std::string("seven77"), std::string(4096, 'z'), std::string(5000, 'q')}) {
        auto once = Util::Xor(data, key);
        EXPECT_EQ(once, NaiveXor(data, key)) << key.size();
        EXPECT_EQ(Util::Xor(once, key), data);
    }
    auto input = Bytes("unchanged");
    Util::Xor(input, "k");
    EXPECT_EQ(input, Bytes("unchanged"));
}

TEST(Xor, InPlaceGivesTheSameBytes) {
    const auto data = RandomBytes(50'000, 12);
    for (const std::string& key : {std::string("k"), std::string("seven77"), std::string(9000, 'q')}) {
        auto bytes = data;
        Util::XorInPlace(bytes, key);
        EXPECT_EQ(bytes, NaiveXor(data, key)) << key.size();
    }
    std::vector<std::uint8_t> none;
    EXPECT_NO_THROW(Util::XorInPlace(none, ""));
    auto some = Bytes("data");
    EXPECT_THROW(Util::XorInPlace(some, ""), std::invalid_argument);
}

TEST(XorFile, WritesTheScrambledInputOverAnEarlierOutput) {
    ScratchFolder dir;
    auto data = RandomBytes(10'000, 5);
    WriteFile(dir / "in", data);
    WriteFile(dir / "out", std::string("old content"));
    Util::xorfile(dir / "in", dir / "out", "packname");
    EXPECT_EQ(ReadFile(dir / "out"), NaiveXor(data, "packname"));
    // In place: the input is read whole before anything is written.
    Util::xorfile(dir / "out", dir / "out", "packname");
    EXPECT_EQ(ReadFile(dir / "out"), data);
}

TEST(XorFile, FailureLeavesTheOldOutputAndNoLeftovers) {
    ScratchFolder dir;
    WriteFile(dir / "out", std::string("old content"));
    WriteFile(dir / "in", std::string("data"));
    EXPECT_THROW(Util::xorfile(dir / "missing", dir / "out", "key"), std::runtime_error);
    EXPECT_THROW(Util::xorfile(dir / "in", dir / "out", ""), std::invalid_argument);
    EXPECT_THROW(Util::xorfile(dir / "in", dir / "no-folder/out", "key"), std::runtime_error);
    EXPECT_EQ(ReadFile(dir / "out"), Bytes("old content"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 2u);
}

class XorText : public ::testing::Test {
protected:
    void SetUp() override { AppConst::ResetToInitialValues(); }
    void TearDown() override { AppConst::ResetToInitialValues(); }
    std::vector<std::uint8_t> Scrambled(const std::string& text) { return Util::Xor(components::AsBytes(text), AppConst::PbxorKey); }
};

TEST_F(XorText, ReadsWithThePbKeyWhateverTheSecondArgument) {
    AppConst::PbxorKey = "build key";
    EXPECT_EQ(Util::readStringWithXor(Scrambled("caf\xC3\xA9 ok"), "ignored"), "caf\xC3\xA9 ok");
    EXPECT_EQ(Util::readStringWithXor(Scrambled("bad \xFF byte")), "bad \xEF\xBF\xBD byte");
}

TEST_F(XorText, SplitsLinesAndDropsEmptyOnes) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a|1\r\nb|2\r\n", {"a|1", "b|2"}},
        {"\r\n\r\nx\n\ny\r\rz\r\n", {"x", "y", "z"}},
        {"mixed\rends\nhere\r\nlast", {"mixed", "ends", "here", "last"}},
        {"  \n\t\n", {"  ", "\t"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::readAllLineWithXor(Scrambled(c.text), AppConst::PbxorKey), c.lines) << c.text;
}
