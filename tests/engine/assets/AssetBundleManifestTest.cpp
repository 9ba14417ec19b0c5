/*
 * Checks the dependency lists of a pack manifest, from construction and JSON parsing to loading it
 * out of a built pack. A closure lists each pack after the ones it needs, which gives a usable
 * load order. The small graph has hand-written answers, and a larger random one is compared with a
 * simple recursive walk. Inconsistent lists are refused at construction, but a cycle through
 * several packs is accepted.
 */
#include "platform/engine/assets/AssetBundleManifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <set>

#include "platform/engine/assets/AssetBundleBuilder.h"
#include "tests/engine/assets/AssetTestSupport.h"

using engine::AssetBundleManifest;
using Names = std::vector<std::string>;

namespace {

// ui and shop share common, which needs base; fx stands alone.
std::vector<AssetBundleManifest::Pack> Graph() {
    // ui is listed before fonts, which it needs, so a dependency may name a pack that comes later
    // in the list.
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
    // For shop the walk enters ui, then common, then base, and writes each name on the way back:
    // base, common, fonts, ui. The second mention of common adds nothing. An unknown name gives
    // empty lists, not an error.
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

// Closures of an acyclic manifest are merged from the closures of the direct dependencies when
// those are known, and walked otherwise: either way each must be the plain depth-first list,
// whatever order the packs are asked in.
TEST_F(AssetBundleManifestTest, ClosuresMatchAPlainWalkInAnyAskingOrder) {
    // The fixed seed gives the same graph on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    std::vector<AssetBundleManifest::Pack> packs;
    const int count = 60;
    for (int i = 0; i < count; ++i) {
        AssetBundleManifest::Pack pack{"p" + std::to_string(i), {}};
        // A pack depends only on lower numbers, which keeps the graph acyclic. For pack 0 the loop
        // body is not entered, so the modulo by i never divides by zero.
        for (int d = 0; d < i && pack.dependencies.size() < 4; ++d)
            if (gen() % 5 == 0) pack.dependencies.push_back("p" + std::to_string(gen() % i));
        // Sorting brings duplicates together for std::unique, since the manifest refuses a
        // dependency named twice. The shuffle afterwards matters because the order of the direct
        // dependencies decides the order of the closure.
        std::sort(pack.dependencies.begin(), pack.dependencies.end());
        pack.dependencies.erase(std::unique(pack.dependencies.begin(), pack.dependencies.end()), pack.dependencies.end());
        std::shuffle(pack.dependencies.begin(), pack.dependencies.end(), gen);
        packs.push_back(std::move(pack));
    }
    // A pack is marked as seen before its dependencies are walked and written after them, so
    // shared dependencies appear once and ahead of the packs that need them. The number in a name
    // is also its index in `packs`.
    std::function<void(int, std::set<int>&, Names&)> walk = [&](int at, std::set<int>& seen, Names& out) {
        for (const std::string& name : packs[at].dependencies) {
            const int dependency = std::stoi(name.substr(1));
            if (!seen.insert(dependency).second) continue;
            walk(dependency, seen, out);
            out.push_back(name);
        }
    };
    auto expected = [&](int at) {
        std::set<int> seen{at};
        Names out;
        walk(at, seen, out);
        return out;
    };
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Ascending numbers ask for dependencies first, so their closures are already known; the
    // reversed order asks for the top packs while nothing is known yet. The first letter of the
    // label selects the change to `order`.
    for (const char* asking : {"deepest first", "top first", "shuffled"}) {
        SCOPED_TRACE(asking);
        if (asking[0] == 't') std::reverse(order.begin(), order.end());
        if (asking[0] == 's') std::shuffle(order.begin(), order.end(), gen);
        // A new manifest for each order keeps closures computed in one pass from answering the
        // next.
        AssetBundleManifest manifest(packs);
        for (int at : order) EXPECT_EQ(manifest.GetAllDependencies(packs[at].name), expected(at)) << packs[at].name;
    }
}

TEST_F(AssetBundleManifestTest, CyclesEndAndLeaveThePackOut) {
    AssetBundleManifest manifest({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}});
    // From a the walk goes to b and c, where a is already seen. It then writes c and b on the way
    // back and leaves out a itself.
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
            // Only a part of the message is compared, so its other wording may change as long as
            // the reason and the names stay.
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.what << ": " << error.what();
        }
    }
    // In order: no text, an array at the top, packs that are not an array, a pack without a name,
    // dependencies given as a string, and a dependency that is a number.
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
    // The asset name is matched without regard to case, unlike the pack names inside the manifest,
    // and the second load returns the same object as the first.
    auto manifest = bundle->LoadAsset<AssetBundleManifest>("assetbundlemanifest");
    EXPECT_EQ(manifest, asset);
    // The loaded manifest must answer like one built directly from the same graph, which shows
    // that the order of the dependencies survives the trip through the pack.
    EXPECT_EQ(manifest->GetAllDependencies("shop.bytes"), AssetBundleManifest(Graph()).GetAllDependencies("shop.bytes"));
    EXPECT_EQ(manifest->packs().size(), 6u);
}
