/*
 * Feeds ResourcePack::Parse and Write intact, hand-broken and random packs, and checks that damage
 * ends in a FormatError with a telling message rather than a crash. Body writes the fields of a
 * pack body, Seal puts a 16-byte header with fitting length and checksum before it, and OnePack
 * joins the two for a single entry, so a defect can get past the header checks. ValidPack goes
 * through AssetBundleBuilder instead and is the intact input that tests cut, flip or mutate. The
 * random tests use fixed seeds, so a failing round comes up again on the next run.
 */
#include "platform/engine/assets/ResourcePack.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/engine/assets/AssetBundleBuilder.h"
#include "tests/engine/assets/AssetTestSupport.h"

using engine::AssetType;
using engine::ResourcePack;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lays out pack bodies field by field, so tests can write what the builder never would.
class Body {
public:
    // Each writer returns *this, so a body can be chained on a temporary. The temporary lives to
    // the end of the full expression, long enough for Seal to read its bytes.
    Body& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Body& U32(std::uint32_t v) {
        // Low byte first, whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    // A 32-bit length, then the characters without a terminator: "p" becomes 01 00 00 00 70. An
    // empty string is just four zero bytes.
    Body& Str(std::string_view s) {
        U32(static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // One entry is a type tag byte, the path and the payload, both length-prefixed. With path "x"
    // and no payload that is 1 + 5 + 4 = 10 bytes.
    Body& Entry(AssetType type, std::string_view path, std::string_view payload) {
        return U8(static_cast<std::uint8_t>(type)).Str(path).Str(payload);
    }
    Bytes bytes;
};

// Header with a correct body length and checksum, so only what the test broke is wrong.
Bytes Seal(const Bytes& body, std::uint16_t version = 1, std::uint16_t flags = 0) {
    // The magic is four plain characters with no terminator. With the three 32-bit words below it
    // makes up the 16 header bytes.
    Bytes out = {'G', 'H', 'R', 'P'};
    Body header;
    // Version and flags are two 16-bit fields written as one word. With the low half first,
    // version 1 and flags 4 give 0x00040001, stored as 01 00 04 00.
    header.U32(static_cast<std::uint32_t>(version) | (static_cast<std::uint32_t>(flags) << 16));
    // The checksum covers the body only, so a wrong version or flag set here is not hidden behind
    // a checksum mismatch.
    header.U32(static_cast<std::uint32_t>(body.size())).U32(ResourcePack::Crc32(body));
    out.insert(out.end(), header.bytes.begin(), header.bytes.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Pack with exactly one entry, so whatever that entry refers to is missing unless the payload
// itself is at fault. Flags go into the header and let a case mark the pack as scenes-only.
Bytes OnePack(std::string_view name, AssetType type, std::string_view path, std::string_view payload,
              std::uint16_t flags = 0) {
    return Seal(Body().Str(name).U32(1).Entry(type, path, payload).bytes, 1, flags);
}

std::string Png() {
    auto png = assettest::PatternTexture(4, 4)->EncodeToPNG();
    return std::string(png.begin(), png.end());
}

// The entries depend on one another: the sprite shares the path of its texture, while the atlas
// and the material refer to "icons". Renaming icons.png alone would leave those references
// dangling and also break the lookup test below.
Bytes ValidPack() {
    return engine::AssetBundleBuilder("everything")
        .AddText("assets/data/readme.txt", "hello")
        .AddTexture("assets/ui/icons.png", *assettest::PatternTexture(8, 8))
        .AddSprite("assets/ui/icons.png", "icons", {0, 0, 4, 4})
        .AddSpriteAtlas("assets/ui/ui.spriteatlas", {"icons"})
        .AddMaterial("assets/mat/glow.mat", {{"shader", "Glow"}, {"textures", {{"_MainTex", "icons"}}}})
        .AddFont("assets/fonts/main.ttf", 28)
        .AddPrefab("assets/prefabs/hero.prefab", {{"name", "Hero"}, {"active", true}})
        .Build();
}

}  // namespace

// Case is ignored, and a query may be the full path, the file name, the file name less its last
// extension, or the part before the first dot. A partial folder path or a mere prefix such as
// "coi" does not count.
TEST(ResourcePack, NamesMatchByPathFileNameOrStem) {
    struct Case {
        const char* path;
        const char* query;
        bool matches;
    };
    // For "a/.hidden" the part before the first dot is empty, so the last case makes sure that an
    // empty query does not match an empty stem.
    for (Case c : {
             Case{"assets/UI/Coin.png.bytes", "assets/ui/coin.png.bytes", true},
             Case{"assets/UI/Coin.png.bytes", "ASSETS/UI/COIN.PNG.BYTES", true},
             Case{"assets/UI/Coin.png.bytes", "coin.png.bytes", true},
             Case{"assets/UI/Coin.png.bytes", "coin.png", true},  // without the last extension
             Case{"assets/UI/Coin.png.bytes", "coin", true},      // up to the first "."
             Case{"assets/UI/Coin.png.bytes", "ui/coin.png.bytes", false},
             Case{"assets/UI/Coin.png.bytes", "coi", false},
             Case{"assets/UI/Coin.png.bytes", "", false},
             Case{"Manifest", "manifest", true},
             Case{"a/.hidden", ".hidden", true},
             Case{"a/.hidden", "", false},
         })
        EXPECT_EQ(ResourcePack::NameMatches(c.path, c.query), c.matches) << c.path << " ? " << c.query;
    // The object name loses the folder and only the last extension, and keeps its case.
    EXPECT_EQ(ResourcePack::ObjectName("assets/UI/Coin.png.bytes"), "Coin.png");
    EXPECT_EQ(ResourcePack::ObjectName("Readme"), "Readme");
}

TEST(ResourcePack, Crc32IsTheCommonOne) {
    const std::string text = "123456789";
    // 0xCBF43926 is the well-known check value of CRC-32 as used by zlib and PNG, so packs can be
    // checked with ordinary tools.
    EXPECT_EQ(ResourcePack::Crc32(Bytes(text.begin(), text.end())), 0xCBF43926u);
}

TEST(ResourcePack, BadBytesFailWithAReason) {
    const Bytes valid = ValidPack();
    Bytes flipped = valid;
    // The middle of the file lies well behind the 16-byte header, so the flip hits the body and
    // shows up as a checksum mismatch.
    flipped[flipped.size() / 2] ^= 0x40;
    Bytes longer = valid;
    // The header still states the old body length, which leaves this byte over after the body.
    longer.push_back(0);
    Bytes lengthTooBig = valid;
    // Offset 8 is the low byte of the body length, after 4 bytes of magic, 2 of version and 2 of
    // flags.
    lengthTooBig[8] += 1;
    std::mt19937 random(7);
    Bytes noise(600);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());

    const std::string manifestWithUnknownDependency = R"({"packs":[{"name":"a","dependencies":["b"]}]})";
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;  // part of the message
    };
    // Cases down to the flipped bit fail in the header checks; the later ones are sealed correctly
    // and fail in the body. Entry numbers in messages count from 0, so "entry 1" is the second.
    // The count 0x40000000 is 1073741824 and has to be refused as a number, before entries are
    // read. The NUL case passes an explicit length of 3, as a plain literal would end at the NUL.
    // The last case shows that paths of one type are compared without regard to case.
    const Case cases[] = {
        {"empty", {}, "fewer than the 16-byte header"},
        {"short", {'G', 'H', 'R', 'P', 1, 0}, "fewer than the 16-byte header"},
        {"text", Bytes(20, 'x'), "magic bytes are wrong"},
        {"noise", noise, "magic bytes are wrong"},
        {"later version", Seal(Body().Str("p").U32(0).bytes, 2), "format version 2 is not supported"},
        {"unknown flag", Seal(Body().Str("p").U32(0).bytes, 1, 0x0004), "unknown flags 4"},
        {"truncated", Bytes(valid.begin(), valid.end() - 1), "truncated"},
        {"length past the end", lengthTooBig, "truncated"},
        {"trailing byte", longer, "stray bytes follow the body"},
        {"flipped bit", flipped, "checksum mismatch"},
        {"empty pack name", Seal(Body().Str("").U32(0).bytes), "pack name is empty"},
        {"pack name past the end", Seal(Body().U32(500).U8('a').bytes), "pack name needs 500 bytes"},
        {"pack name too long", Seal(Body().Str(std::string(2000, 'n')).U32(0).bytes), "more than the 1024 allowed"},
        {"NUL in pack name", Seal(Body().Str(std::string("a\0b", 3)).U32(0).bytes), "NUL"},
        {"no entry count", Seal(Body().Str("p").bytes), "entry count needs 4 bytes"},
        {"entry count too big", Seal(Body().Str("p").U32(0x40000000).bytes), "entry count 1073741824 cannot fit"},
        {"unknown tag", Seal(Body().Str("p").U32(1).U8(42).Str("x").Str("").bytes), "unknown type tag 42"},
        {"tag zero", Seal(Body().Str("p").U32(1).U8(0).Str("x").Str("").bytes), "unknown type tag 0"},
        {"payload past the end", Seal(Body().Str("p").U32(1).U8(1).Str("x").U32(99).bytes), "payload needs 99 bytes"},
        {"fewer entries than counted", Seal(Body().Str("p").U32(2).Entry(AssetType::TextAsset, "a", std::string(30, 't')).U8(1).bytes),
         "entry 1 path length needs 4 bytes"},
        {"bytes after the last entry", Seal(Body().Str("p").U32(0).U8(9).bytes), "stray bytes follow the last entry"},
        {"texture not an image", OnePack("p", AssetType::Texture2D, "t.png", "GIF89a"), "not PNG or JPEG"},
        {"sprite not JSON", OnePack("p", AssetType::Sprite, "s", "{rect"), "sprite payload is not valid JSON"},
        {"sprite without rect", OnePack("p", AssetType::Sprite, "s", R"({"texture":"t"})"), "needs a \"rect\""},
        {"sprite with empty rect", OnePack("p", AssetType::Sprite, "s", R"({"texture":"t","rect":[0,0,0,4]})"),
         "width, height > 0"},
        {"sprite without its texture", OnePack("p", AssetType::Sprite, "s", R"({"texture":"t","rect":[0,0,1,1]})"),
         "refers to Texture2D 't'"},
        {"atlas without its sprite", OnePack("p", AssetType::SpriteAtlas, "a", R"({"sprites":["s"]})"),
         "refers to Sprite 's'"},
        {"material with a bad colour", OnePack("p", AssetType::Material, "m", R"({"colors":{"_Color":[1,2]}})"),
         "colour '_Color'"},
        {"material without its texture", OnePack("p", AssetType::Material, "m", R"({"textures":{"_MainTex":"t"}})"),
         "refers to Texture2D 't'"},
        {"font of size 0", OnePack("p", AssetType::Font, "f", R"({"fontSize":0})"), "fontSize"},
        {"prefab that is an array", OnePack("p", AssetType::Prefab, "x", "[1]"), "prefab payload must be a JSON object"},
        {"manifest with an unknown dependency",
         OnePack("p", AssetType::AssetBundleManifest, "AssetBundleManifest", manifestWithUnknownDependency),
         "dependency 'b' of pack 'a' is not a listed pack"},
        {"scene in an asset pack", OnePack("p", AssetType::Scene, "s.scene", "{}"),
         "scenes belong in a scenes-only pack"},
        {"asset in a scenes-only pack", OnePack("p", AssetType::TextAsset, "t", "", ResourcePack::flagScenesOnly),
         "a scenes-only pack holds only scenes"},
        {"same path twice",
         Seal(Body().Str("p").U32(2).Entry(AssetType::TextAsset, "A.txt", "1").Entry(AssetType::TextAsset, "a.TXT", "2").bytes),
         "entry 1 ('a.TXT'): a TextAsset of that path is already in the pack"},
    };
    // Only FormatError is caught, so any other exception type escapes the loop and fails the test.
    // ADD_FAILURE is reached only if Parse returned normally.
    for (const Case& c : cases) {
        try {
            ResourcePack::Parse(c.bytes);
            ADD_FAILURE() << c.what << ": parsed";
        } catch (const ResourcePack::FormatError& error) {
            const std::string message = error.what();
            // rfind with start position 0 can match only at the very beginning, which makes this a
            // prefix test.
            EXPECT_EQ(message.rfind("resource pack: ", 0), 0u) << c.what << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
    }
}

// Entries are told apart by path and type together, so the sprite does not clash with the texture
// at assets/ui/icons.png.
TEST(ResourcePack, TheSamePathMayHoldATextureAndItsSprite) {
    auto pack = ResourcePack::Parse(ValidPack());
    ASSERT_NE(pack.Find("icons", AssetType::Sprite), nullptr);
    // AssetType::Object stands for any type in a lookup. ValidPack adds the texture before the
    // sprite, so the texture is found; swapping those two calls would break this line.
    EXPECT_EQ(pack.Find("icons", AssetType::Object)->type, AssetType::Texture2D);  // first in pack order
    // A matching name is not enough: two entries answer to "icons", but neither is a font.
    EXPECT_EQ(pack.Find("icons", AssetType::Font), nullptr);
}

TEST(ResourcePack, EveryTruncationAndEveryBitFlipFails) {
    const Bytes valid = ValidPack();
    // Without this check the loops below would also pass if the untouched pack were refused for
    // some other reason.
    ASSERT_NO_THROW(ResourcePack::Parse(valid));
    for (std::size_t length = 0; length < valid.size(); ++length)
        EXPECT_THROW(ResourcePack::Parse(Bytes(valid.begin(), valid.begin() + length)), ResourcePack::FormatError)
            << "length " << length;
    // One bit is flipped per byte, at position at % 8, so byte 10 gets bit 2 (0x04). The checksum
    // does not cover the header, so flips in its 16 bytes must be caught by comparing its own
    // fields.
    for (std::size_t at = 0; at < valid.size(); ++at) {
        Bytes bytes = valid;
        bytes[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
        EXPECT_THROW(ResourcePack::Parse(std::move(bytes)), ResourcePack::FormatError) << "byte " << at;
    }
}

class ResourcePackMutation : public assettest::PackTest {};

TEST_F(ResourcePackMutation, ResealedMutationsNeverCrash) {
    // With the checksum recomputed, damage reaches the structural checks and the asset
    // builders: each mutant must either fail to parse or load without a crash.
    const Bytes valid = ValidPack();
    // The old header is cut off because Seal writes a new one that fits the mutated body.
    const Bytes body(valid.begin() + ResourcePack::headerSize, valid.end());
    std::mt19937 random(20240611);
    int parsed = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes mutant = body;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // At most 4 edits remove at most 4 bytes, far fewer than the body has, so size() never
            // reaches 0 and the remainder stays defined.
            const std::size_t at = random() % mutant.size();
            // Overwriting keeps all offsets, while erasing or inserting a byte shifts everything
            // behind it, so later length fields are read from the wrong place.
            switch (random() % 3) {
                case 0: mutant[at] = static_cast<std::uint8_t>(random()); break;
                case 1: mutant.erase(mutant.begin() + static_cast<std::ptrdiff_t>(at)); break;
                default: mutant.insert(mutant.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
            }
        }
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromMemory(Seal(mutant), &error);
        // A refused mutant is fine, but the loader has to say why.
        if (!bundle) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++parsed;
        // Loading by name and then all at once sends the damaged payloads through the asset
        // builders, which parsing alone might not reach.
        for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
        bundle->LoadAllAssets();
        bundle->Unload(true);
    }
    // If no mutant parsed, the loading calls above would never have run and the test would prove
    // little.
    EXPECT_GT(parsed, 0);  // some mutants land in payloads and still parse
}

TEST(ResourcePack, RandomSealedBodiesNeverCrash) {
    std::mt19937 random(99);
    for (int round = 0; round < 3000; ++round) {
        Bytes body(random() % 64);
        // Three bytes in four are below 12, so that many read as small lengths, counts and type
        // tags and the parser gets further than with even noise.
        for (auto& b : body) b = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : random() % 12);
        // Both a parsed pack and a FormatError are accepted; another exception or a crash fails
        // the test. Bodies have 0 to 63 bytes, so the empty one occurs too.
        try {
            ResourcePack::Parse(Seal(body));
        } catch (const ResourcePack::FormatError&) {
        }
    }
}

// Write applies the rules of Parse to its sources, so a pack that could not be read back is not
// produced in the first place.
TEST(ResourcePack, WriteRefusesWhatParseWouldRefuse) {
    using Source = ResourcePack::Source;
    auto bytes = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
    struct Case {
        const char* what;
        std::string name;
        bool scenesOnly;
        std::vector<Source> entries;
        const char* reason;
    };
    // Object serves as a wildcard in lookups and so cannot be the type of a stored entry. The
    // dangling sprite has a valid rect and fails only because no texture 't' is among the entries.
    const Case cases[] = {
        {"empty pack name", "", false, {}, "pack name is empty"},
        {"empty path", "p", false, {{AssetType::TextAsset, "", {}}}, "path is empty"},
        {"kind Object", "p", false, {{AssetType::Object, "x", {}}}, "is not an entry kind"},
        {"dangling sprite", "p", false, {{AssetType::Sprite, "s", bytes(R"({"texture":"t","rect":[0,0,1,1]})")}},
         "refers to Texture2D"},
        {"scene outside a scenes pack", "p", false, {{AssetType::Scene, "s", bytes("{}")}}, "scenes-only"},
    };
    for (const Case& c : cases) {
        try {
            ResourcePack::Write(c.name, c.scenesOnly, c.entries);
            ADD_FAILURE() << c.what << ": written";
        } catch (const ResourcePack::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.what << ": " << error.what();
        }
    }
}
