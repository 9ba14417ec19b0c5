#include "platform/engine/assets/AssetBundleManifest.h"

#include <gtest/gtest.h>

#include "platform/engine/assets/AssetBundleBuilder.h"
#include "tests/engine/assets/AssetTestSupport.h"

using engine::AssetBundleManifest;
using Names = std::vector<std::string>;

namespace {

// ui and shop share common, which needs base; fx stands alone.
std::vector<AssetBundleManifest::Pack> Graph() {
    return {{"base.bytes", {}},
            {"common.bytes", {"base.bytes"}},
            {"ui.bytes", {"common.bytes", "fonts.bytes"}},
            {"fonts.bytes", {"base.bytes"}},
            {"shop.bytes", {"ui.bytes", "common.bytes"}},
            {"fx.bytes", {}}};
}

class AssetBundleManifestTest : public assettest::PackTest {};

}  // namespace

TEST_F(AssetBundleManifestTest, AnswersDependencyQueries) {
    AssetBundleManifest manifest(Graph());
    EXPECT_EQ(manifest.GetAllAssetBundles(),
              (Names{"base.bytes", "common.bytes", "ui.bytes", "fonts.bytes", "shop.bytes", "fx.bytes"}));
    struct Case {
        const char* pack;
        Names direct;
        Names all;  // every pack after the ones it needs
    };
    for (const Case& c : {
             Case{"base.bytes", {}, {}},
             Case{"common.bytes", {"base.bytes"}, {"base.bytes"}},
             Case{"ui.bytes", {"common.bytes", "fonts.bytes"}, {"base.bytes", "common.bytes", "fonts.bytes"}},
             Case{"shop.bytes", {"ui.bytes", "common.bytes"},
                  {"base.bytes", "common.bytes", "fonts.bytes", "ui.bytes"}},
             Case{"fx.bytes", {}, {}},
             Case{"unknown.bytes", {}, {}},
             Case{"UI.bytes", {}, {}},  // names compare exactly
         }) {
        EXPECT_EQ(manifest.GetDirectDependencies(c.pack), c.direct) << c.pack;
        EXPECT_EQ(manifest.GetAllDependencies(c.pack), c.all) << c.pack;
    }
}

TEST_F(AssetBundleManifestTest, CyclesEndAndLeaveThePackOut) {
    AssetBundleManifest manifest({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}});
    EXPECT_EQ(manifest.GetAllDependencies("a"), (Names{"c", "b"}));
}

TEST_F(AssetBundleManifestTest, RefusesInconsistentLists) {
    using Packs = std::vector<AssetBundleManifest::Pack>;
    struct Case {
        const char* what;
        Packs packs;
        const char* reason;
    };
    for (const Case& c : {
             Case{"empty name", Packs{{"", {}}}, "empty name"},
             Case{"twice", Packs{{"a", {}}, {"a", {}}}, "'a' is listed twice"},
             Case{"itself", Packs{{"a", {"a"}}}, "'a' depends on itself"},
             Case{"dependency twice", Packs{{"a", {"b", "b"}}, {"b", {}}}, "names dependency 'b' twice"},
             Case{"unlisted", Packs{{"a", {"z"}}}, "'z' of pack 'a' is not a listed pack"},
         }) {
        try {
            AssetBundleManifest manifest(c.packs);
            ADD_FAILURE() << c.what;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.what << ": " << error.what();
        }
    }
    for (const char* text : {"", "[]", R"({"packs":{}})", R"({"packs":[{"dependencies":[]}]})",
                             R"({"packs":[{"name":"a","dependencies":"b"}]})", R"({"packs":[{"name":"a","dependencies":[1]}]})"})
        EXPECT_THROW(AssetBundleManifest::ParseJson(text), std::invalid_argument) << text;
}

TEST_F(AssetBundleManifestTest, ComesFromTheManifestPackByItsName) {
    auto bytes = engine::AssetBundleBuilder("StreamingAssets").AddManifest(Graph()).Build();
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes);
    ASSERT_NE(bundle, nullptr);
    auto asset = bundle->LoadAsset("AssetBundleManifest");
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->GetAssetType(), engine::AssetType::AssetBundleManifest);
    auto manifest = bundle->LoadAsset<AssetBundleManifest>("assetbundlemanifest");
    EXPECT_EQ(manifest, asset);
    EXPECT_EQ(manifest->GetAllDependencies("shop.bytes"), AssetBundleManifest(Graph()).GetAllDependencies("shop.bytes"));
    EXPECT_EQ(manifest->packs().size(), 6u);
}
