/*
 * Drives the LZMA codec through its in-memory calls and its file calls, and checks the two against
 * each other and against the system's xz tool. Compressible and RandomBytes supply repeatable
 * input. The failure tests damage a freshly packed stream in one place, often through SetLength,
 * and read the resulting message with ErrorOf. The file tests also look at what is left on disk
 * after a failure. The header layout they rely on is one properties byte, four bytes of window
 * size, then an eight-byte little-endian length, 13 bytes in all.
 */
#include "src/AppFramework/LzmaCodec.h"
#include "src/AppFramework/Util.h"
#include "UtilTestSupport.h"

#include <gtest/gtest.h>

using AppFramework::LzmaCodec;
using AppFramework::Util;
using namespace util_tests;

namespace {

// Strings random words together until size is reached. The fixed seed gives the same bytes on
// every run, and the small vocabulary makes them pack well.
std::vector<std::uint8_t> Compressible(std::size_t size) {
    std::vector<std::uint8_t> out;
    out.reserve(size);
    const std::string words[] = {"local ", "function ", "return ", "end\n", "self.", "value ", "= ", "nil "};
    std::mt19937 gen(1);
    while (out.size() < size) {
        // The 8 has to match the number of words above, or the index runs past the array or leaves
        // words unused.
        const auto& w = words[gen() % 8];
        out.insert(out.end(), w.begin(), w.end());
    }
    // The last word can overshoot by up to 8 bytes ("function " is 9 long), so the tail is cut to
    // the exact size.
    out.resize(size);
    return out;
}

// Turns a failed unpacking into its message. An empty result means that nothing was thrown, so
// comparing with a message also fails when bad input is accepted.
std::string ErrorOf(const std::vector<std::uint8_t>& packed) {
    try {
        Util::Decompress(packed);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Overwrites the length field in header bytes 5 to 12, lowest byte first, and leaves the stream as
// it was. For 1000 (0x3E8), packed[5] becomes 0xE8, packed[6] 0x03 and the other six 0. The vector
// must already hold a full header.
void SetLength(std::vector<std::uint8_t>& packed, std::uint64_t length) {
    for (int i = 0; i < 8; ++i) packed[5 + i] = static_cast<std::uint8_t>(length >> (8 * i));
}

}  // namespace

TEST(Lzma, RoundTripsInMemory) {
    // Nothing, a single byte, text that packs well and noise that hardly packs at all.
    for (auto data : {std::vector<std::uint8_t>{}, Bytes("x"), Compressible(200'000), RandomBytes(70'000, 2)}) {
        auto packed = LzmaCodec::Compress(data);
        ASSERT_GE(packed.size(), LzmaCodec::HeaderSize);
        EXPECT_EQ(Util::DecompressBytes(packed), data) << data.size();
    }
    EXPECT_EQ(Util::DecompressText(LzmaCodec::Compress(Bytes("files|list\n"))), "files|list\n");
}

TEST(Lzma, InputShorterThanTheHeaderIsTooShort) {
    auto packed = LzmaCodec::Compress(Bytes("hello"));
    // 5 ends just after the window size, with no length field yet; 12 is one byte short of a full
    // header.
    for (std::size_t size : {0, 1, 4, 5, 12}) {
        std::vector<std::uint8_t> cut(packed.begin(), packed.begin() + static_cast<long>(size));
        EXPECT_EQ(ErrorOf(cut), "Input LZMA is too short.") << size;
    }
    ScratchFolder dir;
    WriteFile(dir / "short", std::vector<std::uint8_t>(packed.begin(), packed.begin() + 9));
    try {
        Util::DecompressFileLZMA(dir / "short", dir / "out");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Input LZMA is too short.");
    }
    // The header is rejected before an output file appears under its final name.
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(Lzma, DamagedOrLyingInputGivesAClearErrorWithoutBlindAllocation) {
    auto data = Compressible(100'000);
    auto packed = LzmaCodec::Compress(data);

    auto badProps = packed;
    // The properties byte packs three small numbers as (pb * 5 + lp) * 9 + lc. The largest valid
    // value is (4 * 5 + 4) * 9 + 8 = 224, so 225 is the first one out of range.
    badProps[0] = 225;
    EXPECT_EQ(ErrorOf(badProps), "LZMA coder properties are not supported");

    // The header still promises 100,000 bytes while half of the packed data is gone.
    auto truncated = std::vector<std::uint8_t>(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    EXPECT_EQ(ErrorOf(truncated), "LZMA stream is truncated");

    // A length far beyond what the stream holds must not be allocated up front.
    auto huge = packed;
    SetLength(huge, std::uint64_t{1} << 60);
    // Just the presence of an error is checked, since the wording depends on where decoding stops.
    EXPECT_FALSE(ErrorOf(huge).empty());

    // Without a length the stream needs an end marker, which this one lacks.
    auto unknown = packed;
    SetLength(unknown, LzmaCodec::UnknownSize);
    EXPECT_EQ(ErrorOf(unknown), "LZMA stream is truncated");

    auto flipped = packed;
    // Starts at 20 to leave the 13-byte header intact, then changes bytes 20, 117, 214 and so on.
    // XOR with a nonzero value alters each byte it touches.
    for (std::size_t i = 20; i < flipped.size(); i += 97) flipped[i] ^= 0x5A;
    EXPECT_FALSE(ErrorOf(flipped).empty());

    // A shorter length stops the output there.
    auto shorter = packed;
    SetLength(shorter, 1000);
    EXPECT_EQ(Util::Decompress(shorter), std::vector<std::uint8_t>(data.begin(), data.begin() + 1000));
}

TEST(Lzma, AnEmptyStreamStillHasItsPropertiesChecked) {
    // With a length of 0 there is nothing to decode, so a reader that returned early would miss
    // the bad properties byte.
    auto packed = LzmaCodec::Compress(std::vector<std::uint8_t>{});
    packed[0] = 225;
    EXPECT_EQ(ErrorOf(packed), "LZMA coder properties are not supported");
    ScratchFolder dir;
    WriteFile(dir / "empty.lzma", packed);
    try {
        Util::DecompressFileLZMA(dir / "empty.lzma", dir / "out");
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "LZMA coder properties are not supported");
    }
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(Lzma, ReadsWhatTheSystemToolPacks) {
    ScratchFolder dir;
    auto data = Compressible(300'000);
    WriteFile(dir / "plain", data);
    // The tool writes the "unknown" length and an end marker.
    RunShell("xz --format=lzma -k -c " + Quote(dir / "plain") + " > " + Quote(dir / "plain.lzma"));
    auto packed = ReadFile(dir / "plain.lzma");
    // A known length would show its low byte here: 300,000 is 0x493E0, which starts with 0xE0.
    // 0xFF confirms that the tool wrote the unknown length, which is the case this test is after.
    ASSERT_EQ(packed[5], 0xFF);
    EXPECT_EQ(Util::Decompress(packed), data);
    Util::DecompressFileLZMA(dir / "plain.lzma", dir / "unpacked");
    EXPECT_EQ(ReadFile(dir / "unpacked"), data);

    // A window far smaller than the output: the file reader has to wrap around it.
    RunShell("xz --format=lzma --lzma1=preset=6,dict=4KiB -k -c " + Quote(dir / "plain") + " > " + Quote(dir / "small.lzma"));
    auto small = ReadFile(dir / "small.lzma");
    EXPECT_EQ(Util::Decompress(small), data);
    Util::DecompressFileLZMA(dir / "small.lzma", dir / "unpacked");
    EXPECT_EQ(ReadFile(dir / "unpacked"), data);

    WriteFile(dir / "empty", std::string());
    RunShell("xz --format=lzma -k -c " + Quote(dir / "empty") + " > " + Quote(dir / "empty.lzma"));
    EXPECT_TRUE(Util::Decompress(ReadFile(dir / "empty.lzma")).empty());
}

TEST(Lzma, PackedFilesUnpackWithTheSystemTool) {
    ScratchFolder dir;
    for (auto data : {Compressible(2'500'000), RandomBytes(1000, 9), std::vector<std::uint8_t>{}}) {
        WriteFile(dir / "plain", data);
        Util::CompressFileLZMA(dir / "plain", dir / "packed");
        auto packed = ReadFile(dir / "packed");
        ASSERT_GE(packed.size(), LzmaCodec::HeaderSize);
        std::uint64_t length = 0;
        // Reads the length from its highest byte down. For 2,500,000 the bytes are A0 25 26 and
        // then zeros, so length grows 0x26, 0x2625, 0x2625A0.
        for (int i = 7; i >= 0; --i) length = (length << 8) | packed[5 + i];
        EXPECT_EQ(length, data.size());
        RunShell("xz -d --format=lzma -c " + Quote(dir / "packed") + " > " + Quote(dir / "back"));
        EXPECT_EQ(ReadFile(dir / "back"), data);
        Util::DecompressFileLZMA(dir / "packed", dir / "ours");
        EXPECT_EQ(ReadFile(dir / "ours"), data);
        EXPECT_EQ(Util::Decompress(packed), data);
    }
}

TEST(Lzma, FileFailuresKeepTheEarlierOutput) {
    ScratchFolder dir;
    auto packed = LzmaCodec::Compress(Compressible(100'000));
    // 400 bytes hold the header and some real data, so the failure comes during decoding and not
    // at the length check.
    WriteFile(dir / "cut", std::vector<std::uint8_t>(packed.begin(), packed.begin() + 400));
    WriteFile(dir / "out", std::string("previous"));
    EXPECT_THROW(Util::DecompressFileLZMA(dir / "cut", dir / "out"), std::runtime_error);
    EXPECT_THROW(Util::DecompressFileLZMA(dir / "missing", dir / "out"), std::runtime_error);
    EXPECT_THROW(Util::CompressFileLZMA(dir / "missing", dir / "out"), std::runtime_error);
    EXPECT_EQ(ReadFile(dir / "out"), Bytes("previous"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++files;
    // Just "cut" and "out" remain: no partial or temporary file is left beside them, and "missing"
    // was not created.
    EXPECT_EQ(files, 2u);
}
