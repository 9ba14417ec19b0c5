/*
 * Checks which rectangles a Sprite accepts on its texture, and that a created sprite takes over
 * the texture's name and shares its ownership.
 */
#include "platform/engine/assets/Sprite.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/assets/AssetTestSupport.h"

using engine::Rect;
using engine::Sprite;

TEST(Sprite, RectMustLieInsideItsTexture) {
    auto texture = assettest::PatternTexture(8, 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Rect rect;
        bool valid;
    };
    // The rect {2, 1, 6, 3} ends exactly at 8 and 4 and fits; a width of 7 would end at 9. NaN
    // makes every ordered comparison false, so a check written only as "too large" would let it
    // through.
    for (Case c : {
             Case{{0, 0, 8, 4}, true},
             Case{{2, 1, 6, 3}, true},
             Case{{2, 1, 7, 3}, false},
             Case{{0, 0, 0, 4}, false},
             Case{{-1, 0, 2, 2}, false},
             Case{{0, 0, nan, 2}, false},
         }) {
        if (c.valid)
            EXPECT_NO_THROW(Sprite("s", texture, c.rect, {0.5f, 0.5f}));
        else
            EXPECT_THROW(Sprite("s", texture, c.rect, {0.5f, 0.5f}), std::invalid_argument)
                << c.rect.x << "," << c.rect.y << "," << c.rect.width << "," << c.rect.height;
    }
    EXPECT_THROW(Sprite("s", nullptr, {0, 0, 1, 1}, {}), std::invalid_argument);
    EXPECT_THROW(Sprite("s", texture, {0, 0, 1, 1}, {}, 0), std::invalid_argument);
}

TEST(Sprite, CreateNamesTheSpriteAfterItsTextureAndKeepsItAlive) {
    auto texture = assettest::PatternTexture(4, 4);
    texture->SetName("background");
    // This reference does not keep the texture alive, so after the reset below it tells whether
    // the sprite does.
    engine::Ref<engine::Texture2D> textureRef(texture.get());
    auto sprite = Sprite::Create(texture, {0, 0, 4, 4}, {0, 0});
    texture.reset();
    EXPECT_EQ(sprite->GetName(), "background");
    EXPECT_TRUE(textureRef);
    EXPECT_EQ(sprite->pivot().x, 0);
}
