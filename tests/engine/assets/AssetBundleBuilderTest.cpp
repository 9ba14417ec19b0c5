/*
 * Checks when the pack builder refuses bad input and that its output is repeatable. A payload is
 * checked as it is added, while references between assets wait for Build, so assets may be added
 * in any order.
 */
#include "platform/engine/assets/AssetBundleBuilder.h"

#include <gtest/gtest.h>

#include "tests/engine/assets/AssetTestSupport.h"

using engine::AssetBundleBuilder;
using engine::AssetType;
using engine::ResourcePack;

TEST(AssetBundleBuilder, RefusesABadPayloadAtOnceNamingIt) {
    AssetBundleBuilder builder("ui.bytes");
    try {
        builder.AddFont("assets/fonts/a.ttf", 0);
        ADD_FAILURE() << "added";
    } catch (const ResourcePack::FormatError& error) {
        // The message must name the pack, the asset type and the asset, so that a failed build
        // points to its source.
        EXPECT_NE(std::string(error.what()).find("'ui.bytes': Font 'assets/fonts/a.ttf'"), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(builder.AddTexture("t.png", std::vector<std::uint8_t>{1, 2, 3}), ResourcePack::FormatError);
    EXPECT_THROW(builder.Add(AssetType::Prefab, "p", {'[', ']'}), ResourcePack::FormatError);
    // A manifest with an unlisted dependency throws invalid_argument, not the FormatError of the
    // other payloads.
    EXPECT_THROW(builder.AddManifest({{"a", {"missing"}}}), std::invalid_argument);
}

TEST(AssetBundleBuilder, BuildRefusesReferencesThePackCannotAnswer) {
    auto builder = AssetBundleBuilder("ui.bytes").AddSpriteAtlas("a.spriteatlas", {"coin"});
    EXPECT_THROW(builder.Build(), ResourcePack::FormatError);
    // The failed Build leaves the builder usable, so the same one is completed step by step until
    // the atlas finds its sprite "coin".
    builder.AddTexture("coin.png", *assettest::PatternTexture(2, 2));
    EXPECT_THROW(builder.Build(), ResourcePack::FormatError);  // a texture is not a sprite
    builder.AddSprite("coin.png", "coin", {0, 0, 2, 2});
    EXPECT_NO_THROW(builder.Build());
}

TEST(AssetBundleBuilder, SameInputGivesTheSameBytes) {
    // The pack tool names files by the md5 of their bytes, so a rebuild must not change them.
    auto build = [] {
        // Each call starts from a new builder, so equal bytes cannot come from a cached result.
        return AssetBundleBuilder("ui.bytes")
            .AddTexture("a.png", *assettest::PatternTexture(5, 5))
            .AddMaterial("m.mat", {{"shader", "S"}, {"floats", {{"_B", 1}, {"_A", 2}}}})
            .Build();
    };
    EXPECT_EQ(build(), build());
}
