/*
 * Checks Util's hashing, Base64 and DES helpers and the text decoding beneath them. Expected
 * values come from fixed digests and vectors or from the md5sum and openssl command-line tools, so
 * an error shared by an encoder and its decoder still shows. The error styles differ: md5file
 * throws a runtime_error with a fixed prefix, bad Base64 and unknown encodings throw
 * invalid_argument, and the DES calls return an empty optional.
 */
#include "src/AppFramework/TextEncoding.h"
#include "src/AppFramework/Util.h"
#include "UtilTestSupport.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <cstdio>

using AppFramework::TextEncoding;
using AppFramework::Util;
using namespace util_tests;

namespace {

using testsupport::HexOf;

// Takes two digits at a time, so "85e8" gives 0x85, 0xe8. A single digit left at the end is
// dropped.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Returns what the command prints. If the pipe cannot be opened the result is empty, so callers
// must check it before trusting it.
std::string ShellOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, pipe)) out += buf;
        pclose(pipe);
    }
    return out;
}

}  // namespace

TEST(Md5, MatchesPublishedDigests) {
    struct Case {
        std::string text, digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        // Called with the text alone, md5 returns a plain string. With the flag it returns a
        // variant: hex text for false, the raw bytes for true. std::get throws if the other kind
        // comes back.
        EXPECT_EQ(Util::md5(c.text), c.digest) << c.text;
        EXPECT_EQ(std::get<std::string>(Util::md5(c.text, false)), c.digest);
        auto raw = std::get<components::LuaByteBuffer>(Util::md5(c.text, true));
        EXPECT_EQ(HexOf(raw.buffer), c.digest);
        EXPECT_EQ(HexOf(Util::md5RawData(components::AsBytes(c.text)).buffer), c.digest);
    }
}

TEST(Md5, HashesTheTextInTheGivenEncoding) {
    // "abc" as UTF-16LE is the six bytes a 0 b 0 c 0.
    const std::string utf16 = std::string("a\0b\0c\0", 6);
    EXPECT_EQ(std::get<std::string>(Util::md5("abc", false, "unicode")), Util::md5(utf16));
    EXPECT_EQ(std::get<std::string>(Util::md5("abc", false, "utf-8")), Util::md5("abc"));
    // A raw MD5 digest is 16 bytes, half the length of its 32 hex digits.
    EXPECT_EQ(std::get<components::LuaByteBuffer>(Util::md5("abc", true, "UTF-16LE")).Size(), 16u);
    EXPECT_THROW(Util::md5("abc", false, "no-such-encoding"), std::invalid_argument);
}

TEST(Md5File, MatchesTheSystemTool) {
    ScratchFolder dir;
    std::string path = dir / "data.bin";
    // The size is 3145745 bytes, or 49152 full 64-byte MD5 blocks and 17 bytes more, so both a
    // long read and an incomplete last block are covered.
    WriteFile(path, RandomBytes(3 * 1024 * 1024 + 17, 7));
    // md5sum prints the 32 digits first and the file name after them. If the tool gives no output,
    // the size check below stops the test.
    std::string expected = ShellOutput("md5sum " + Quote(path)).substr(0, 32);
    ASSERT_EQ(expected.size(), 32u);
    EXPECT_EQ(Util::md5file(path), expected);
    WriteFile(dir / "empty", std::string());
    EXPECT_EQ(Util::md5file(dir / "empty"), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5File, FailuresCarryTheFixedPrefix) {
    ScratchFolder dir;
    // The second path is the folder itself, which exists but cannot be read as a file.
    for (const std::string& path : {dir / "missing.bin", dir.Path().string()}) {
        try {
            Util::md5file(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 tests for a prefix. The next check asks for a reason after
            // that prefix.
            EXPECT_EQ(std::string(e.what()).rfind("md5file() fail, error:", 0), 0u) << e.what();
            EXPECT_GT(std::string(e.what()).size(), std::string("md5file() fail, error:").size());
        }
    }
}

TEST(Base64, RoundTripsThePublishedVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Util::LuaByteBuffer2Base64String(components::AsBytes(plain)), encoded);
        EXPECT_EQ(Util::Base64String2LuaByteBuffer(encoded).AsString(), plain);
    }
    auto bytes = RandomBytes(1000, 3);
    EXPECT_EQ(Util::Base64String2LuaByteBuffer(Util::LuaByteBuffer2Base64String(bytes)).buffer, bytes);
    // Line breaks and spaces are skipped: "Zm9v" and "YmFy" decode to "foo" and "bar".
    EXPECT_EQ(Util::Base64String2LuaByteBuffer("Zm9v\r\nYmFy ").AsString(), "foobar");
}

TEST(Base64, RejectsTextThatIsNotBase64) {
    // The texts cover a length that is no multiple of four, a character outside the alphabet, too
    // much padding, and padding that comes before data.
    for (const char* text : {"Zm9", "Zm9v!A==", "Z===", "Zm=v", "=Zm9", "Zm9vY===", "Zg=a"}) {
        EXPECT_THROW(Util::Base64String2LuaByteBuffer(text), std::invalid_argument) << text;
    }
}

TEST(Des, MatchesTheStandardVector) {
    auto key = FromHex("133457799bbcdff1");
    // The length 8 copies the bytes as they are. The temporary vector lives until the end of the
    // statement, so its pointer stays valid during the copy.
    std::string plain(reinterpret_cast<const char*>(FromHex("0123456789abcdef").data()), 8);
    auto cipher = Util::EncryptDES(key, plain);
    ASSERT_TRUE(cipher);
    // Eight bytes in give eight bytes out: a text that fills its blocks gets no extra padding
    // block.
    EXPECT_EQ(HexOf(cipher->buffer), "85e813540f0ab405");
}

TEST(Des, MatchesTheOpensslToolWithZeroPadding) {
    ScratchFolder dir;
    const std::string text = "script source: return {1, 2, 3} -- 29";
    // The text has 37 characters, so 8 - 5 = 3 NULs bring it to 40. The formula suits only a text
    // that is not already a multiple of 8, for which it would add 8 more.
    std::string padded = text + std::string(8 - text.size() % 8, '\0');
    WriteFile(dir / "plain", padded);
    // The file is already padded, hence -nopad. OpenSSL 3 keeps single DES in its legacy provider,
    // and naming one provider means the default one must be named as well.
    RunShell("openssl enc -des-ecb -provider legacy -provider default -nopad -K 0123456789abcdef -in " +
        Quote(dir / "plain") + " -out " + Quote(dir / "cipher"));
    auto key = FromHex("0123456789abcdef");
    auto cipher = Util::EncryptDES(key, text);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->buffer, ReadFile(dir / "cipher"));
    EXPECT_EQ(Util::DecryptDES(key, ReadFile(dir / "cipher")), padded);
}

TEST(Des, DecryptKeepsPaddingAsNulCharacters) {
    auto key = Bytes("8bytekey");
    // The number is how many NULs reach the next multiple of 8: "hello" has 5 characters and gets
    // 3, "nine char" has 9 and gets 7. Empty and exactly full texts get none.
    const std::pair<std::string, std::size_t> cases[] = {{"", 0}, {"hello", 3}, {"exactly8", 0}, {"nine char", 7}};
    for (const auto& [text, nuls] : cases) {
        auto cipher = Util::EncryptDES(key, text);
        ASSERT_TRUE(cipher) << text;
        EXPECT_EQ(cipher->Size() % 8, 0u);
        EXPECT_EQ(Util::DecryptDES(key, cipher->buffer), text + std::string(nuls, '\0'));
    }
}

TEST(Des, FailuresGiveNothing) {
    auto cipher = Util::EncryptDES(Bytes("8bytekey"), "hello");
    ASSERT_TRUE(cipher);
    // The keys are 0, 5 and 9 bytes long. Only 8 bytes are accepted; others are neither cut nor
    // filled up.
    for (const std::string& key : {"", "short", "nine byte"}) {
        EXPECT_FALSE(Util::EncryptDES(Bytes(key), "hello")) << key;
        EXPECT_FALSE(Util::DecryptDES(Bytes(key), cipher->buffer)) << key;
    }
    auto cut = cipher->buffer;
    // Seven bytes are left, which is not a whole DES block, so decryption gives nothing.
    cut.pop_back();
    EXPECT_FALSE(Util::DecryptDES(Bytes("8bytekey"), cut));
}

TEST(Des, DecryptReadsAByteOrderMark) {
    auto key = Bytes("8bytekey");
    // "hi" in UTF-16LE behind its mark: 6 bytes, then 2 zero bytes of padding (one NUL char).
    auto cipher = Util::EncryptDES(key, std::string("\xFF\xFEh\0i\0", 6));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Util::DecryptDES(key, cipher->buffer), std::string("hi\0", 3));
}

TEST(TextEncoding, Utf8DecodingReplacesIllFormedSequences) {
    // Some literals are split because a hex escape swallows all hex digits that follow: "\xFFb"
    // would be read as one escape, not as a byte and the letter b.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"\xC3", "\xEF\xBF\xBD"},                          // cut short at the end
        {"\xE2\x82" "x", "\xEF\xBF\xBD" "x"},              // a cut three-byte sequence is one mark
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogates are not UTF-8
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong form
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(TextEncoding::DecodeUtf8(components::AsBytes(in)), out);
        EXPECT_EQ(Util::UTF8GetString(components::AsBytes(in)), out);
    }
    EXPECT_EQ(Util::UTF8GetBytes("caf\xC3\xA9"), Bytes("caf\xC3\xA9"));
}

TEST(TextEncoding, ByteOrderMarksPickTheEncoding) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded NULs. The UTF-32LE mark FF FE 00 00 begins with the UTF-16LE
    // mark FF FE, so the longer one has to be tried first; otherwise "o" would come back with NULs
    // around it.
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBFok"s, "ok"},
        {"\xFF\xFEo\0k\0"s, "ok"},
        {"\xFE\xFF\0o\0k"s, "ok"},
        {"\xFF\xFE\0\0o\0\0\0"s, "o"},
        {"\0\0\xFE\xFF\0\0\0o"s, "o"},
        {"no mark"s, "no mark"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TextEncoding::DecodeWithByteOrderMark(components::AsBytes(in)), out);
}
