/*
 * Builds resource packs in memory with AssetBundleBuilder, loads them through AssetBundle and
 * checks the assets, errors and object lifetimes that come out. A pack goes from builder to bytes
 * to a bundle; assets are then built from it by name when a test asks for them. The set of loaded
 * packs and the error log are shared by the whole process, so the fixture collects log lines in
 * errors and unloads what is left after a test. Asynchronous loads move forward just when
 * AssetOperation::PollAll runs, called by the test or by a frame hook.
 */
#include "platform/engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <functional>

#include "platform/engine/assets/AssetBundleBuilder.h"
#include "platform/engine/assets/AssetBundleCreateRequest.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Prefab.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/SpriteAtlas.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/World.h"
#include "tests/engine/assets/AssetTestSupport.h"

using engine::Asset;
using engine::AssetBundle;
using engine::AssetBundleBuilder;
using engine::AssetOperation;
using engine::AssetType;
using engine::Ref;
using Json = nlohmann::ordered_json;

namespace {

// An empty behaviour: StartCoroutine is called on a component, so the coroutine test needs one to
// put on its object.
class Holder : public engine::Behaviour {};

// The bytes come by value, so they live in the coroutine's own frame across the wait. The two
// results go out through references, so the caller's variables must outlive the routine. They are
// written after co_await resumes, which lets a caller tell a waiting routine from a finished one.
engine::Routine LoadPack(std::vector<std::uint8_t> bytes, std::shared_ptr<AssetBundle>& out, int& frame) {
    auto request = AssetBundle::LoadFromMemoryAsync(std::move(bytes));
    co_await request;
    out = request->assetBundle();
    frame = engine::Time::frameCount();
}

// Adds a ready-made pack and a checked load to PackTest, whose TearDown unloads packs, drains
// operations and restores the log. Tests can therefore reuse the name "ui.bytes" without clashing
// with each other.
class AssetBundleTest : public assettest::PackTest {
protected:
    // A pack of one of each asset kind; the sprites and atlas share the texture "atlas".
    static std::vector<std::uint8_t> UiPack(std::string name = "ui.bytes") {
        // The sprites name their texture once by short name and once by full path, and both must
        // reach the same entry. Their rects fit the 8x6 texture: gem starts at (4, 3) and ends at
        // 4+4=8 and 3+3=6, exactly the far corner. The zeros inside blob would expose code that
        // treats the bytes as a terminated string.
        return AssetBundleBuilder(std::move(name))
            .AddText("assets/data/Readme.txt", "hello")
            .AddBytes("assets/data/blob.bytes", std::vector<std::uint8_t>{0, 1, 0, 255})
            .AddTexture("assets/ui/atlas.png", *assettest::PatternTexture(8, 6))
            .AddSprite("assets/ui/sprites/Coin.png", "atlas", {0, 0, 4, 3}, {0, 1}, 50)
            .AddSprite("assets/ui/sprites/gem.png", "assets/ui/atlas.png", {4, 3, 4, 3})
            .AddSpriteAtlas("assets/ui/Main.spriteatlas", {"Coin", "gem"})
            .AddMaterial("assets/mat/glow.mat", {{"shader", "UI/Glow"},
                                                 {"colors", {{"_Color", {1, 0.5, 0}}}},
                                                 {"floats", {{"_Strength", 2.5}}},
                                                 {"textures", {{"_MainTex", "atlas"}}}})
            .AddFont("assets/fonts/title.ttf", 36)
            .AddPrefab("assets/prefabs/hero.prefab",
                       {{"name", "Hero"}, {"active", false}, {"components", Json::array()}, {"children", Json::array()}})
            .Build();
    }

    // Loads with the reason for a failure put into the test output. It uses EXPECT_NE because the
    // ASSERT macros return without a value and so do not compile in a function that returns one. A
    // failed load still hands back null, so a test that should stop there has to assert on the
    // result itself.
    std::shared_ptr<AssetBundle> Load(const std::vector<std::uint8_t>& bytes) {
        std::string error;
        auto bundle = AssetBundle::LoadFromMemory(bytes, &error);
        EXPECT_NE(bundle, nullptr) << error;
        return bundle;
    }
};

}  // namespace

// Runs a table of cases over UiPack, one for each asset kind with two for text. A case names the
// asset in lower case and expects the object's name in the case it was written with.
TEST_F(AssetBundleTest, EveryAssetKindReadsBackAsWritten) {
    auto bundle = Load(UiPack());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "ui.bytes");
    // Loaded before the table because the sprite and material cases capture it by reference and
    // compare object identity with it.
    auto texture = bundle->LoadAsset<engine::Texture2D>("atlas");
    ASSERT_NE(texture, nullptr);

    // The check is a std::function, since some of the lambdas capture locals and a plain function
    // pointer could not hold those.
    struct Case {
        const char* name;
        AssetType type;
        const char* objectName;
        std::function<void(Asset&)> check;
    };
    const Case cases[] = {
        {"readme", AssetType::TextAsset, "Readme",
         [](Asset& a) { EXPECT_EQ(static_cast<engine::TextAsset&>(a).text(), "hello"); }},
        {"blob", AssetType::TextAsset, "blob",
         [](Asset& a) { EXPECT_EQ(static_cast<engine::TextAsset&>(a).bytes(), (std::vector<std::uint8_t>{0, 1, 0, 255})); }},
        {"atlas", AssetType::Texture2D, "atlas",
         [](Asset& a) {
             auto& t = static_cast<engine::Texture2D&>(a);
             // A failed ASSERT inside a lambda returns from that lambda alone. It skips the pixel
             // loop when the size is wrong, while the case loop below goes on with the next asset.
             ASSERT_EQ(t.width(), 8);
             ASSERT_EQ(t.height(), 6);
             EXPECT_EQ(t.format(), engine::TextureFormat::RGBA32);
             // Compares all 48 pixels. Pattern(3, 2) has green 2*53+11 = 117; if the rows came
             // back upside down, row 3 would be read there, with green 3*53+11 = 170.
             for (int y = 0; y < 6; ++y)
                 for (int x = 0; x < 8; ++x) ASSERT_EQ(t.GetPixel32(x, y), assettest::Pattern(x, y));
         }},
        {"coin", AssetType::Sprite, "Coin",
         [&](Asset& a) {
             auto& s = static_cast<engine::Sprite&>(a);
             EXPECT_EQ(s.texture(), texture);  // the pack's texture object, not a copy
             EXPECT_EQ(s.rect().width, 4);
             EXPECT_EQ(s.rect().height, 3);
             EXPECT_EQ(s.pivot().y, 1);
             EXPECT_EQ(s.pixelsPerUnit(), 50);
         }},
        {"main", AssetType::SpriteAtlas, "Main",
         [&](Asset& a) {
             auto& atlas = static_cast<engine::SpriteAtlas&>(a);
             // The atlas was given no tag of its own, and it answers with its object name.
             EXPECT_EQ(atlas.tag(), "Main");
             ASSERT_EQ(atlas.spriteCount(), 2);
             ASSERT_NE(atlas.GetSprite("gem"), nullptr);
             // Coin starts at x 0 and gem at x 4, so this tells whether the lookup found the right
             // sprite.
             EXPECT_EQ(atlas.GetSprite("gem")->rect().x, 4);
             // UiPack passes no pivot for gem, so this is the default, the middle; Coin above has
             // an explicit one.
             EXPECT_EQ(atlas.GetSprite("gem")->pivot().x, 0.5f);
             EXPECT_EQ(atlas.GetSprite("nothing"), nullptr);
             EXPECT_TRUE(atlas.CanBindTo(atlas.GetSprites()[0].get()));
         }},
        {"glow", AssetType::Material, "glow",
         [&](Asset& a) {
             auto& m = static_cast<engine::Material&>(a);
             EXPECT_EQ(m.shaderName(), "UI/Glow");
             // 0.5 and 2.5 are exact in binary floating point, so plain equality is enough here.
             EXPECT_EQ(m.color().g, 0.5f);
             EXPECT_EQ(m.color().a, 1.0f);  // three channels: opaque
             EXPECT_EQ(m.GetFloat("_Strength"), 2.5f);
             EXPECT_EQ(m.mainTexture(), texture);
             EXPECT_FALSE(m.HasProperty("_Missing"));
         }},
        {"title", AssetType::Font, "title", [](Asset& a) { EXPECT_EQ(static_cast<engine::Font&>(a).fontSize(), 36); }},
        {"hero", AssetType::Prefab, "hero",
         [](Asset& a) {
             auto& p = static_cast<engine::Prefab&>(a);
             EXPECT_EQ(p.json()["name"], "Hero");
             EXPECT_EQ(p.json()["active"], false);
             // ordered_json keeps keys in the order they were inserted. A sorting JSON type would
             // put "active" first.
             EXPECT_EQ(p.json().begin().key(), "name");  // key order kept
         }},
    };
    // The stream on each expectation names the case, since the failing line is the same for the
    // whole table.
    for (const Case& c : cases) {
        auto asset = bundle->LoadAsset(c.name, c.type);
        ASSERT_NE(asset, nullptr) << c.name;
        EXPECT_EQ(asset->GetAssetType(), c.type) << c.name;
        EXPECT_EQ(asset->GetName(), c.objectName) << c.name;
        c.check(*asset);
    }
    EXPECT_TRUE(errors.empty());
}

// A name matches as the full path, the file name or the file name without extension, and case does
// not matter.
TEST_F(AssetBundleTest, AssetsAnswerTheirPathOrShortNameInAnyCase) {
    auto bundle = Load(UiPack());
    auto readme = bundle->LoadAsset("readme");
    ASSERT_NE(readme, nullptr);
    for (const char* name : {"assets/data/readme.txt", "ASSETS/DATA/README.TXT", "Readme.txt", "README"})
        EXPECT_EQ(bundle->LoadAsset(name), readme) << name;  // one object per asset
    EXPECT_TRUE(bundle->Contains("assets/ui/sprites/coin.png"));
    // Part of a path is no match: the folder must be given in full or left out.
    EXPECT_FALSE(bundle->Contains("data/readme.txt"));
    EXPECT_EQ(bundle->LoadAsset("nothing"), nullptr);
    // The name exists but belongs to a text asset, so asking for another kind gives null just like
    // an unknown name.
    EXPECT_EQ(bundle->LoadAsset("readme", AssetType::Font), nullptr);
    // An empty name throws, unlike a name that is not found, which gives null.
    EXPECT_THROW(bundle->LoadAsset(""), std::invalid_argument);
    EXPECT_TRUE(errors.empty());  // a missing asset is no error
}

// Names and objects are listed in the order they were added to the builder. The listed paths are
// lower case, while the objects keep the case of their file names.
TEST_F(AssetBundleTest, ListsAndLoadsAllAssetsByKind) {
    auto bundle = Load(UiPack());
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"assets/data/readme.txt", "assets/data/blob.bytes", "assets/ui/atlas.png",
                                        "assets/ui/sprites/coin.png", "assets/ui/sprites/gem.png",
                                        "assets/ui/main.spriteatlas", "assets/mat/glow.mat", "assets/fonts/title.ttf",
                                        "assets/prefabs/hero.prefab"}));
    EXPECT_TRUE(bundle->GetAllScenePaths().empty());
    // Two text assets, one texture, two sprites and one each of atlas, material, font and prefab
    // make nine.
    EXPECT_EQ(bundle->LoadAllAssets().size(), 9u);
    auto sprites = bundle->LoadAllAssets(AssetType::Sprite);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->GetName(), "Coin");
    EXPECT_EQ(sprites[1]->GetName(), "gem");
}

TEST_F(AssetBundleTest, BadBytesGiveNullAndTheReason) {
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromMemory(std::vector<std::uint8_t>{1, 2, 3}, &error), nullptr);
    EXPECT_NE(error.find("not a resource pack"), std::string::npos) << error;
    // The reason is given twice with the same wording: to the caller's string and as one line in
    // the log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], error);
    // A load that fails must not leave a half-made pack in the list.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, AssetsThatDoNotBuildAreReportedAndNull) {
    // A texture with a PNG signature but broken data, and a sprite reaching past a good texture.
    std::vector<std::uint8_t> brokenPng = assettest::PatternTexture(4, 4)->EncodeToPNG();
    // A PNG has an 8 byte signature, then a header chunk of 4+4+13 bytes and a 4 byte checksum, 33
    // in all. Cutting at 30 leaves the signature whole and ends inside that checksum.
    brokenPng.resize(30);
    // Build accepts all of these entries; the faults show when the assets are asked for. The
    // sprite tooBig wants 3x3 pixels of a 2x2 texture, and fromBroken fails through the texture it
    // names.
    auto bytes = AssetBundleBuilder("broken")
                     .AddTexture("broken.png", brokenPng)
                     .AddSprite("fromBroken", "broken", {0, 0, 1, 1})
                     .AddTexture("small.png", *assettest::PatternTexture(2, 2))
                     .AddSprite("tooBig", "small", {0, 0, 3, 3})
                     .AddText("fine.txt", "ok")
                     .Build();
    auto bundle = Load(bytes);
    for (const char* name : {"broken", "fromBroken", "tooBig"}) {
        // Cleared for each name, so the count below covers this load alone. A sprite whose texture
        // is at fault still gives a single line.
        errors.clear();
        EXPECT_EQ(bundle->LoadAsset(name), nullptr) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find("cannot build"), std::string::npos) << errors[0];
    }
    // Loading everything skips what cannot be built instead of giving up: three of the five
    // entries fail and two come back.
    EXPECT_EQ(bundle->LoadAllAssets().size(), 2u);  // small and fine
}

TEST_F(AssetBundleTest, FontsTakeTheirMetricsOrAFontFileOfThePack) {
    // A real font file is needed for the sans entry, so the test stops here with a hint if it is
    // not installed.
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    ASSERT_TRUE(in) << "fonts-dejavu-core is installed by scripts/install-deps";
    // The empty braces make a default iterator, which marks the end of the stream, so the whole
    // file is read.
    const std::vector<std::uint8_t> ttf{std::istreambuf_iterator<char>(in), {}};
    // Four fonts: fixed has plain metrics, sans uses a font file stored in the same pack, junk
    // points at three bytes that are no font, and flat has a line height of zero.
    auto bytes = AssetBundleBuilder("fonts")
                     .AddFont("fixed", {{"fontSize", 20}, {"advance", 0.6}, {"lineHeight", 1.5}})
                     .AddBytes("DejaVuSans.ttf", ttf)
                     .AddFont("sans", {{"fontSize", 24}, {"file", "DejaVuSans.ttf"}})
                     .AddBytes("junk.ttf", std::vector<std::uint8_t>{1, 2, 3})
                     .AddFont("junk", {{"fontSize", 24}, {"file", "junk.ttf"}})
                     .AddFont("flat", {{"fontSize", 24}, {"lineHeight", 0}})
                     .Build();
    auto bundle = Load(bytes);
    auto fixed = bundle->LoadAsset<engine::Font>("fixed");
    ASSERT_NE(fixed, nullptr);
    // Metrics are stored per unit of font size and scaled by the size asked for, not by the font's
    // own size of 20: 0.6*10 = 6 here, and 1.5*10 = 15 for the line height.
    EXPECT_FLOAT_EQ(fixed->GetAdvance(U'a', 10), 6);
    EXPECT_FLOAT_EQ(fixed->GetLineHeight(10), 15);
    EXPECT_FLOAT_EQ(fixed->GetAscent(10), 8) << "the default ascent";
    auto sans = bundle->LoadAsset<engine::Font>("sans");
    ASSERT_NE(sans, nullptr);
    EXPECT_TRUE(sans->HasFontFile());
    EXPECT_EQ(sans->fontSize(), 24);
    for (const char* name : {"junk", "flat"}) {
        errors.clear();
        // The kind is passed because "junk" is also the short name of the bytes entry junk.ttf,
        // which is a text asset.
        EXPECT_EQ(bundle->LoadAsset(name, AssetType::Font), nullptr) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find("cannot build"), std::string::npos) << errors[0];
    }
    // The advance is a string instead of a number, which the builder refuses in AddFont, before a
    // pack is built.
    EXPECT_THROW(AssetBundleBuilder("p").AddFont("f", {{"fontSize", 9}, {"advance", "0.5"}}),
                 engine::ResourcePack::FormatError);
    EXPECT_THROW(AssetBundleBuilder("p").AddFont("f", {{"fontSize", 9}, {"file", "f.ttf"}}).Build(),
                 engine::ResourcePack::FormatError)
        << "the file must be in the pack";
}

// The name of a loaded pack is its key: a second pack with that name is refused even when its
// bytes are the same.
TEST_F(AssetBundleTest, ASecondPackOfTheSameNameIsRefusedUntilTheFirstIsUnloaded) {
    auto first = Load(UiPack());
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromMemory(UiPack(), &error), nullptr);
    EXPECT_NE(error.find("'ui.bytes'"), std::string::npos) << error;
    EXPECT_NE(error.find("already loaded"), std::string::npos) << error;
    auto other = Load(UiPack("other.bytes"));  // another name loads beside it
    // Packs are listed in the order they were loaded, and the refused one has left no trace.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector<std::shared_ptr<AssetBundle>>{first, other}));

    // Unloading frees the name at once, although the variable first still holds the bundle object.
    // The next load makes a new bundle and does not revive the old one.
    first->Unload(false);
    auto again = Load(UiPack());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
}

// The name a loaded pack goes by now is the one taken, also after it was renamed.
TEST_F(AssetBundleTest, ARenamedPackTakesItsNewName) {
    auto first = Load(UiPack());
    // A rename does two things that are checked next: it claims the new name and it releases the
    // old one.
    first->SetName("renamed.bytes");
    EXPECT_EQ(AssetBundle::LoadFromMemory(UiPack("renamed.bytes")), nullptr);
    auto second = Load(UiPack());  // its old name is free
    ASSERT_NE(second, nullptr);
    // Unloading gives back the name the pack has at this moment, renamed.bytes, which is why a
    // pack of that name loads below.
    first->Unload(true);
    first->SetName("ui.bytes");  // an unloaded pack takes no name
    EXPECT_NE(Load(UiPack("renamed.bytes")), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromMemory(UiPack()), nullptr);  // still the second's
}

// Unload(true) destroys assets even while a shared_ptr to them exists, including ones that were
// built only because another asset needed them.
TEST_F(AssetBundleTest, UnloadWithObjectsDestroysEveryAssetMadeFromThePack) {
    auto bundle = Load(UiPack());
    auto atlas = bundle->LoadAsset<engine::SpriteAtlas>("main");  // builds its sprites and texture too
    // A Ref does not keep its asset alive and turns false once the asset is destroyed. The refs
    // are taken before the unload so that the state after it can be seen.
    Ref<engine::SpriteAtlas> atlasRef(atlas.get());
    Ref<engine::Sprite> spriteRef(atlas->GetSprite("Coin").get());
    Ref<engine::Texture2D> textureRef(atlas->GetSprite("Coin")->texture().get());
    Ref<AssetBundle> bundleRef(bundle.get());

    bundle->Unload(true);
    EXPECT_FALSE(atlasRef);
    EXPECT_FALSE(spriteRef);
    EXPECT_FALSE(textureRef);
    EXPECT_TRUE(atlas->IsDestroyed());  // a shared_ptr keeps the memory, not the asset
    EXPECT_FALSE(bundleRef);
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // Asking an unloaded pack for an asset throws, while a loaded pack answers null for a name it
    // lacks.
    EXPECT_THROW(bundle->LoadAsset("main"), std::logic_error);
    bundle->Unload(true);  // again: nothing happens
}

// Unload(false) closes the pack but leaves its assets alone. The sprite is held here and holds its
// texture, so both stay usable.
TEST_F(AssetBundleTest, UnloadWithoutObjectsLeavesAssetsToTheirHolders) {
    auto bundle = Load(UiPack());
    auto sprite = bundle->LoadAsset<engine::Sprite>("coin");
    Ref<engine::Sprite> spriteRef(sprite.get());
    Ref<engine::Texture2D> textureRef(sprite->texture().get());

    bundle->Unload(false);
    EXPECT_TRUE(spriteRef);
    EXPECT_TRUE(textureRef);
    // Reads through the texture as well, to show that it still has its data and not just a live
    // Ref.
    EXPECT_EQ(sprite->texture()->width(), 8);
    // Loading the pack again makes new objects: the old ones belong to nobody's pack now.
    auto again = Load(UiPack());
    EXPECT_NE(again->LoadAsset<engine::Sprite>("coin"), sprite);
}

// Text assets view their pack's bytes while it is loaded; one that outlives the pack (unloaded
// with or without its objects, or destroyed and built again) keeps its bytes but not the pack's.
TEST_F(AssetBundleTest, TextOutlivingItsPackKeepsItsBytesButNotThePack) {
    // Both ways of unloading must leave the text readable, even though Unload(true) also destroys
    // the asset. Each pass can load the same pack name because the pass before it unloaded its
    // own.
    for (bool unloadObjects : {false, true}) {
        SCOPED_TRACE(unloadObjects ? "unloaded with objects" : "unloaded without objects");
        auto bundle = Load(UiPack());
        auto readme = bundle->LoadAsset<engine::TextAsset>("readme");
        auto blob = bundle->LoadAsset<engine::TextAsset>("blob");
        // The address inside the pack's bytes is kept for comparison and is not read through after
        // the unload.
        const std::uint8_t* inPack = readme->view().data();
        bundle->Unload(unloadObjects);
        EXPECT_EQ(readme->text(), "hello");
        EXPECT_EQ(blob->bytes(), (std::vector<std::uint8_t>{0, 1, 0, 255}));
        // A different address shows that the text now has its own copy, so holding it does not
        // hold the pack's whole buffer.
        EXPECT_NE(readme->view().data(), inPack);
    }
    auto bundle = Load(UiPack());
    auto destroyed = bundle->LoadAsset<engine::TextAsset>("readme");
    const std::uint8_t* inPack = destroyed->view().data();
    // After this the pack builds a second object for the same entry, so two text assets view its
    // bytes. The unload has to detach both, including the destroyed one that the pack no longer
    // hands out.
    destroyed->DestroyAsset();
    auto rebuilt = bundle->LoadAsset<engine::TextAsset>("readme");
    ASSERT_NE(rebuilt, destroyed);
    bundle->Unload(true);
    EXPECT_EQ(destroyed->text(), "hello");
    EXPECT_NE(destroyed->view().data(), inPack);
    EXPECT_EQ(rebuilt->text(), "hello");
}

// An asset counts as used while a shared_ptr outside the asset system holds it, or while another
// used asset needs it. Here blob and coin are held, the atlas texture is needed by coin, and
// readme has no holder.
TEST_F(AssetBundleTest, UnloadUnusedAssetsFreesWhatOnlyTheAssetSystemHolds) {
    auto bundle = Load(UiPack());
    Ref<Asset> readmeRef(bundle->LoadAsset("readme").get());  // nobody keeps the shared_ptr
    auto held = bundle->LoadAsset("blob");
    auto sprite = bundle->LoadAsset<engine::Sprite>("coin");
    Ref<engine::Texture2D> textureRef(sprite->texture().get());
    bundle->Unload(false);

    // The freeing happens inside this call; the returned operation just reports completion at the
    // next poll.
    auto operation = engine::Resources::UnloadUnusedAssets();
    EXPECT_FALSE(operation->isDone());
    EXPECT_FALSE(readmeRef);  // freed at once
    EXPECT_FALSE(held->IsDestroyed());
    EXPECT_TRUE(textureRef);  // the sprite still needs it
    AssetOperation::PollAll();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->progress(), 1.0f);

    // Taken before the reset, since the sprite cannot be reached afterwards.
    Ref<engine::Sprite> spriteRef(sprite.get());
    sprite.reset();
    // The texture becomes unused only when the sprite goes, so one call must follow such chains to
    // the end. The count is 2 because blob is still held.
    EXPECT_EQ(AssetBundle::DestroyUnusedAssets(), 2u);  // the sprite, then its texture
    EXPECT_FALSE(spriteRef);
    EXPECT_FALSE(textureRef);
}

// A loaded pack does not keep its built assets alive. It keeps their bytes, so a freed asset can
// be made again at the next request.
TEST_F(AssetBundleTest, UnusedAssetsOfALoadedPackAreBuiltAgainOnRequest) {
    auto bundle = Load(UiPack());
    auto first = bundle->LoadAsset("readme");
    Ref<Asset> firstRef(first.get());
    first.reset();
    AssetBundle::DestroyUnusedAssets();
    // The Ref proves that the first object is gone. Comparing addresses would not, since a new
    // object may be given the same memory.
    EXPECT_FALSE(firstRef);
    auto second = bundle->LoadAsset<engine::TextAsset>("readme");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), "hello");
}

TEST_F(AssetBundleTest, AsyncPackLoadCompletesOnALaterPoll) {
    // Until a poll runs, the request is neither done nor has a bundle, and the pack is missing
    // from the loaded list.
    auto request = AssetBundle::LoadFromMemoryAsync(UiPack());
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->assetBundle(), nullptr);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    AssetOperation::PollAll();
    EXPECT_TRUE(request->isDone());
    ASSERT_NE(request->assetBundle(), nullptr);
    EXPECT_EQ(request->assetBundle()->name(), "ui.bytes");

    // Both requests fail in the same poll, and the first failure does not stop the second. The
    // duplicate is refused because the pack from the request above is still loaded under
    // "ui.bytes".
    auto bad = AssetBundle::LoadFromMemoryAsync({9, 9, 9});
    auto duplicate = AssetBundle::LoadFromMemoryAsync(UiPack());
    AssetOperation::PollAll();
    EXPECT_TRUE(bad->isDone());
    EXPECT_EQ(bad->assetBundle(), nullptr);
    EXPECT_NE(bad->error().find("not a resource pack"), std::string::npos);
    EXPECT_EQ(duplicate->assetBundle(), nullptr);
    EXPECT_NE(duplicate->error().find("already loaded"), std::string::npos);
    // An asynchronous failure is written to the log as well as kept in its request: one line for
    // each of the two.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(AssetBundleTest, AsyncAssetLoadsCompleteOnALaterPoll) {
    auto bundle = Load(UiPack());
    // Three requests are open at once and a single poll finishes them all. The one for an unknown
    // name also ends as done, with a null asset.
    auto one = bundle->LoadAssetAsync("gem", AssetType::Sprite);
    auto all = bundle->LoadAllAssetsAsync(AssetType::Texture2D);
    auto missing = bundle->LoadAssetAsync("nothing");
    EXPECT_FALSE(one->isDone());
    EXPECT_EQ(one->asset(), nullptr);
    AssetOperation::PollAll();
    ASSERT_TRUE(one->isDone());
    ASSERT_NE(one->asset(), nullptr);
    // The asynchronous and the direct load share one object per asset, so which came first makes
    // no difference.
    EXPECT_EQ(one->asset(), bundle->LoadAsset("gem", AssetType::Sprite));
    ASSERT_EQ(all->allAssets().size(), 1u);
    EXPECT_EQ(all->asset()->GetName(), "atlas");
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);

    // A pack unloaded before the poll answers with nothing.
    auto late = bundle->LoadAssetAsync("readme");
    // The request was started while the pack was loaded, but the asset is looked up at the poll.
    // With the pack gone by then, it still completes, so a waiting routine would not hang.
    bundle->Unload(true);
    AssetOperation::PollAll();
    EXPECT_TRUE(late->isDone());
    EXPECT_EQ(late->asset(), nullptr);
}

TEST_F(AssetBundleTest, ScenesOnlyPacksListScenesAndRefuseAssetLoads) {
    const Json level = {{"objects", {{{"name", "Camera"}, {"active", true}}}}};
    // The second argument makes this a scenes-only pack, which holds scenes in place of assets.
    auto bundle = Load(AssetBundleBuilder("levels.bytes", true)
                           .AddScene("Assets/Scenes/Level1.scene", level)
                           .AddScene("Assets/Scenes/Level2.scene", Json::object())
                           .Build());
    EXPECT_TRUE(bundle->isStreamedSceneAssetBundle());
    // Scene paths are listed in the case they were written with, unlike asset names, which are
    // listed in lower case.
    EXPECT_EQ(bundle->GetAllScenePaths(),
              (std::vector<std::string>{"Assets/Scenes/Level1.scene", "Assets/Scenes/Level2.scene"}));
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    EXPECT_TRUE(bundle->Contains("level1"));
    // Scenes follow the same name rule as assets: short name or full path, in any case. A missing
    // scene gives an empty optional.
    ASSERT_TRUE(bundle->GetSceneJson("LEVEL1").has_value());
    EXPECT_EQ(*bundle->GetSceneJson("level1"), level);
    EXPECT_FALSE(bundle->GetSceneJson("level3").has_value());
    // Searches the loaded packs for the one that has the scene, and gives null if there is none.
    EXPECT_EQ(AssetBundle::FindBundleWithScene("assets/scenes/level2.scene"), bundle);
    EXPECT_EQ(AssetBundle::FindBundleWithScene("level3"), nullptr);

    EXPECT_EQ(bundle->LoadAsset("level1"), nullptr);
    EXPECT_TRUE(bundle->LoadAllAssets().empty());
    // Unlike a missing asset, asking a scenes-only pack for assets is reported: one line for
    // LoadAsset and one for LoadAllAssets.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("scenes-only"), std::string::npos) << errors[0];
}

TEST_F(AssetBundleTest, RoutinesWaitForPackLoadsPolledByTheFrame) {
    engine::World world;
    // Without this hook the frame would not poll, and the routine would wait forever. Polling at
    // the start of the frame lets the routine resume within the same Step.
    world.AddPhaseHook(engine::FramePhase::BeginFrame, "asset operations", AssetOperation::PollAll);
    auto* holder = world.CreateObject("loader")->AddComponent<Holder>();
    std::shared_ptr<AssetBundle> bundle;
    // Starts at -1, which is no frame number, so the check at the end shows that the routine wrote
    // it.
    int frame = -1;
    holder->StartCoroutine(LoadPack(UiPack(), bundle, frame));
    EXPECT_EQ(bundle, nullptr);
    world.Step(0.1f);  // polled and done at the start of frame 1; the routine goes on in that frame
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "ui.bytes");
    EXPECT_EQ(frame, 1);
}

TEST_F(AssetBundleTest, FailuresGoToTheConsoleByDefault) {
    engine::ConsoleRecorder console;
    // An empty function selects the default, which writes to the console. The fixture's handler
    // comes back as the result and is kept so that it can be restored.
    auto custom = AssetBundle::SetErrorLog({});
    EXPECT_EQ(AssetBundle::LoadFromMemory(std::vector<std::uint8_t>{0}), nullptr);
    // Put back before the checks, so that later failures are captured in errors again.
    AssetBundle::SetErrorLog(std::move(custom));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "not a resource pack"));
    EXPECT_TRUE(errors.empty());
}
