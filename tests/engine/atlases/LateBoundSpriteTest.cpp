// Late-bound sprites: renderers and images wait for the atlas of their tag, ask for it through
// the atlas registry at most once per tag per frame, and draw its sprite once it is bound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/RenderFixture.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleBuilder.h"
#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/assets/SpriteAtlas.h"
#include "platform/engine/atlases/AtlasRegistry.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/render/RenderComponents.h"

namespace {

using engine::AtlasRegistry;
using engine::LogLevel;
using engine::Sprite;
using engine::SpriteAtlas;
using enginetest::Rgba;

// A 2x1 texture, red then blue, cut into one sprite "pair" of both pixels.
std::shared_ptr<SpriteAtlas> PairAtlas(const std::string& tag) {
    // The two colours make it visible whether the sprite is drawn at all, how wide it is and which
    // way round.
    auto texture = std::make_shared<engine::Texture2D>(2, 1);
    texture->SetPixel(0, 0, enginetest::kRed);
    texture->SetPixel(1, 0, enginetest::kBlue);
    // The pivot is the centre, and the last argument of 1 makes the two pixels 2x1 world units.
    auto sprite = std::make_shared<Sprite>("pair", texture, engine::Rect{0, 0, 2, 1}, engine::Vector2{0.5f, 0.5f}, 1.0f);
    return std::make_shared<SpriteAtlas>(tag, std::vector<std::shared_ptr<Sprite>>{sprite});
}

// Records each atlas request and lets a test choose the answer: leave it open, answer within the
// request through "answer", or answer later through "held".
class LateBoundSprite : public enginetest::RenderFixture {
protected:
    LateBoundSprite() {
        // The registry is shared by the whole process, so handlers and bound atlases of an earlier
        // test must go before this one subscribes.
        AtlasRegistry::Reset();
        token = AtlasRegistry::Subscribe([this](const std::string& tag, const AtlasRegistry::Deliver& deliver) {
            asked.push_back(tag);
            held = deliver;
            // Without an answer set, the request simply stays open.
            if (answer) answer(deliver);
        });
    }
    // The handler captures this fixture, so the registry must forget it before the fixture is
    // gone.
    ~LateBoundSprite() override { AtlasRegistry::Reset(); }

    // An image over the whole screen of an overlay canvas.
    engine::Image* AddImage(std::shared_ptr<Sprite> sprite) {
        // The canvas is made on the first call and shared by later images, so tests without UI
        // have none.
        if (!canvas) canvas = world.CreateObject("ui")->AddComponent<engine::Canvas>();
        auto* object = world.CreateObject("image", &canvas->GetTransform());
        auto& rect = engine::RectTransform::GetOrAdd(*object);
        // Anchors at opposite corners with a size delta of zero stretch the image to the full size
        // of its parent.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(std::move(sprite));
        return image;
    }

    engine::ConsoleRecorder console;
    engine::Canvas* canvas = nullptr;
    AtlasRegistry::Token token = 0;
    std::vector<std::string> asked;
    // The callback of the latest request; an earlier one is overwritten when another tag is asked
    // for.
    AtlasRegistry::Deliver held;
    // Runs inside the request itself, so what it delivers is bound before the asking frame goes on
    // to draw.
    std::function<void(const AtlasRegistry::Deliver&)> answer;
};

TEST_F(LateBoundSprite, ImageDrawsOnceBound) {
    AddImage(Sprite::LateBound("ui", "pair"));
    Frame();
    // Drawing the unbound image is what triggers the request; creating the sprite does not ask by
    // itself.
    EXPECT_EQ(asked, std::vector<std::string>{"ui"});
    EXPECT_EQ(Pixel(50, 50), (Rgba{0, 0, 0, 255}));  // nothing over the cleared screen
    EXPECT_EQ(Pixel(150, 50), (Rgba{0, 0, 0, 255}));

    held(PairAtlas("ui"));  // a late answer binds as well
    Frame();
    // Once the tag is bound it is not asked for again, so the count stays at 1.
    EXPECT_EQ(asked.size(), 1u);
    // The sprite fills the screen, so x = 20 lies in its red left half and x = 180 in its blue
    // right half.
    EXPECT_EQ(Pixel(20, 50), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(180, 50), (Rgba{0, 0, 255, 255}));
}

TEST_F(LateBoundSprite, AtlasOfAnotherTagIsRefused) {
    answer = [](const AtlasRegistry::Deliver& deliver) { deliver(PairAtlas("shop")); };
    AddImage(Sprite::LateBound("ui", "pair"));
    Frame();
    EXPECT_TRUE(console.Contains(LogLevel::Warning, "Atlas 'shop' was delivered for the tag 'ui'"));
    // The atlas is bound neither to the tag that was asked for nor to its own, so a wrong delivery
    // has no lasting effect.
    EXPECT_EQ(AtlasRegistry::BoundAtlas("ui"), nullptr);
    EXPECT_EQ(AtlasRegistry::BoundAtlas("shop"), nullptr);
    EXPECT_EQ(Pixel(20, 50), (Rgba{0, 0, 0, 255}));
}

TEST_F(LateBoundSprite, OneRequestPerTagPerFrame) {
    for (int i = 0; i < 3; ++i) AddImage(Sprite::LateBound("ui", "pair"));
    AddImage(Sprite::LateBound("shop", "pair"));
    Frame();
    // Three images share "ui" and cause one request between them; the tags are asked for in the
    // order the images were added.
    EXPECT_EQ(asked, (std::vector<std::string>{"ui", "shop"}));
    // Unanswered tags are asked again on a later frame that still needs them.
    Frame();
    // Both tags are still open, so the second frame adds two requests: 2 + 2 = 4.
    EXPECT_EQ(asked.size(), 4u);
    // Delivering null is allowed but binds nothing, so the tags count as unanswered and the next
    // frame makes it 6.
    answer = [](const AtlasRegistry::Deliver& deliver) { deliver(nullptr); };
    Frame();
    EXPECT_EQ(asked.size(), 6u);
    // A disabled image asks for nothing.
    for (auto* image : canvas->GetSceneObject().GetComponentsInChildren<engine::Image>()) image->SetEnabled(false);
    Frame();
    EXPECT_EQ(asked.size(), 6u);
}

TEST_F(LateBoundSprite, FailingHandlerIsReported) {
    answer = [](const AtlasRegistry::Deliver&) { throw std::runtime_error("no atlas today"); };
    int later = 0;
    // Subscribed after the fixture's handler, so it shows that an exception in one handler does
    // not keep the next from being called.
    AtlasRegistry::Subscribe([&](const std::string&, const AtlasRegistry::Deliver&) { ++later; });
    AddImage(Sprite::LateBound("ui", "pair"));
    Frame();
    EXPECT_TRUE(console.Contains(LogLevel::Error, "atlas request for 'ui': no atlas today"));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(AtlasRegistry::BoundAtlas("ui"), nullptr);
    // The token is good for one removal; the second call finds nothing and says so.
    EXPECT_TRUE(AtlasRegistry::Unsubscribe(token));
    EXPECT_FALSE(AtlasRegistry::Unsubscribe(token));
}

TEST_F(LateBoundSprite, SpriteRendererTakesTheBoundSprite) {
    // A sprite renderer lives in the world and needs a camera, unlike the images on an overlay
    // canvas above.
    AddCamera("camera", enginetest::kBlack);
    auto* object = world.CreateObject("coin");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(Sprite::LateBound("ui", "pair"));
    answer = [](const AtlasRegistry::Deliver& deliver) { deliver(PairAtlas("ui")); };
    Frame();
    // Bound in the request, drawn in the same frame at the bound sprite's 2x1 units.
    EXPECT_EQ(renderer->GetSize().x, 2.0f);
    // The sprite is centred on the screen: 91 and 108 lie on either side of the middle, and 115 is
    // already past its right edge.
    EXPECT_EQ(Pixel(91, 50), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(108, 50), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(115, 50), (Rgba{0, 0, 0, 255}));
    // An atlas destroyed with its pack unbinds the tag.
    AtlasRegistry::BoundAtlas("ui")->DestroyAsset();
    Frame();
    // The first request came with the first frame, the second after the atlas was destroyed, as
    // the renderer still needs the tag.
    EXPECT_EQ(asked.size(), 2u);
}

TEST(LateBoundSpriteForm, SceneFieldsAndPacks) {
    // SetField looks the component up in the registry, so the render components must be registered
    // before it is used.
    engine::RegisterRenderComponents();
    engine::World world;
    auto* renderer = world.CreateObject("coin")->AddComponent<engine::SpriteRenderer>();
    // An object with "atlas" and "sprite" names a sprite by tag and name. No atlas has to exist
    // for the field to be set.
    engine::ComponentRegistry::SetField(*renderer, "sprite", nlohmann::ordered_json::parse(R"({"atlas": "ui", "sprite": "coin"})"));
    ASSERT_NE(renderer->GetSprite(), nullptr);
    EXPECT_TRUE(renderer->GetSprite()->IsLateBound());
    EXPECT_EQ(renderer->GetSprite()->atlasTag(), "ui");
    EXPECT_EQ(renderer->GetSprite()->GetName(), "coin");
    // The sprite name is missing, the tag is empty, the name is a number, or an extra "pack" key
    // is mixed in. Each is refused instead of being read as far as it goes.
    for (const char* bad : {R"({"atlas": "ui"})", R"({"atlas": "", "sprite": "coin"})", R"({"atlas": "ui", "sprite": 3})",
                            R"({"atlas": "ui", "sprite": "coin", "pack": "p"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(engine::ComponentRegistry::SetField(*renderer, "sprite", nlohmann::ordered_json::parse(bad)),
                     std::exception);
    }

    auto bytes = engine::AssetBundleBuilder("late")
                     .AddLateBoundSprite("assets/ui/coin.asset", "ui", "coin")
                     .Build();
    // The pack loads although it holds neither a texture nor an atlas for the sprite, since a
    // late-bound sprite refers to its atlas by tag only.
    auto pack = engine::AssetBundle::LoadFromMemory(bytes);
    ASSERT_NE(pack, nullptr);
    auto sprite = pack->LoadAsset<Sprite>("coin");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->atlasTag(), "ui");
    pack->Unload(true);
    // An atlas is what late-bound sprites wait for; one cannot be part of it.
    EXPECT_THROW(engine::AssetBundleBuilder("bad")
                     .AddLateBoundSprite("coin", "ui", "coin")
                     .AddSpriteAtlas("ui.spriteatlas", {"coin"})
                     .Build(),
                 std::exception);
}

}  // namespace
