// The collider-shaped UI image through the UI hit test, the shadow switches and the collider
// list factory.
#include "src/components/view/Collider2DButtonImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIFixture.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/ui/UIHitTest.h"
#include "src/AppFramework/FrameworkStartup.h"
#include "src/components/view/ColliderListFactory.h"
#include "src/components/view/RendererShadowToggle.h"

namespace {

using components::Collider2DButtonImage;
using engine::UIHitTest;

// An overlay canvas, so world x and y are screen pixels. The image spans [0, 100) x [0, 100);
// the colliders are boxes 20 pixels wide: one at x 10..30, one at x 20..40, both at y 40..60.
class ColliderButton : public enginetest::UIFixture {
protected:
    ColliderButton() {
        engine::Canvas* canvas = AddCanvas("ui");
        image = AddGraphic<Collider2DButtonImage>("button", canvas->GetTransform(), {0, 0, 100, 100}, enginetest::kRed);
        left = Box("left", {20, 50});
        right = Box("right", {30, 50});
    }
    // The position is the box's centre: {20, 50} with size 20 covers x 10..30 and y 40..60. Each
    // box has its own object, so a test can move, disable or destroy one without touching the
    // other.
    engine::BoxCollider2D* Box(const std::string& name, engine::Vector2 at) {
        engine::SceneObject* object = world.CreateObject(name);
        object->GetTransform().SetPosition({at.x, at.y, 0});
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->SetSize({20, 20});
        return box;
    }
    // Compares the graphic found with the image by identity, so a miss and a hit on some other
    // graphic both count as false.
    bool Hits(engine::Vector2 point) { return UIHitTest::Raycast(world, point) == image; }

    Collider2DButtonImage* image;
    // The two boxes overlap at x 20..30, which is where the "inside both" case at x 25 falls.
    engine::BoxCollider2D* left;
    engine::BoxCollider2D* right;
};

TEST_F(ColliderButton, HitsFollowTheCollidersAndInverseFlipsThem) {
    struct Case {
        const char* name;
        bool colliders;  // else an empty list
        engine::Vector2 point;
        bool hit;  // with isInverse false
    };
    const Case cases[] = {
        {"inside one collider", true, {12, 50}, true},
        {"inside both", true, {25, 50}, true},
        {"inside the rectangle, outside the colliders", true, {70, 50}, false},
        {"empty list", false, {25, 50}, false},
        {"empty list, anywhere on the rectangle", false, {70, 90}, false},
    };
    for (const Case& c : cases) {
        for (const bool inverse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inverse ? ", inverse" : ""));
            // The list is set afresh in each round, so no case depends on the one before it.
            image->areaColliders = c.colliders ? std::vector<engine::Ref<engine::Collider2D>>{left, right}
                                               : std::vector<engine::Ref<engine::Collider2D>>{};
            image->isInverse = inverse;
            // The comparison flips the expectation when inverse is on. {12, 50} hits normally and
            // misses inverted; an empty list never hits normally, so inverted it hits anywhere on
            // the rectangle.
            EXPECT_EQ(Hits(c.point), c.hit != inverse);
        }
    }
    image->areaColliders = {left};
    EXPECT_FALSE(Hits({150, 50})) << "the rectangle still bounds the area, inverse or not";
    image->isInverse = true;
    EXPECT_FALSE(Hits({150, 50}));
}

TEST_F(ColliderButton, CollidersAreReadAtEachTestAndMissingOnesHoldNothing) {
    image->areaColliders = {left};
    EXPECT_TRUE(Hits({12, 50}));
    // The box now covers x 70..90. No frame runs between the move and the checks, so a position
    // cached per frame would still report a hit at {12, 50}.
    left->GetTransform().SetPosition({80, 50, 0});
    EXPECT_FALSE(Hits({12, 50}));
    EXPECT_TRUE(Hits({85, 50})) << "moved";
    left->SetEnabled(false);
    EXPECT_FALSE(Hits({85, 50})) << "disabled";
    // The box on the right covers x 20..40 and would hold {35, 50} if it were alive. It is
    // destroyed only after being put in the list, so the list's own reference has to notice. The
    // left box is still disabled and stands elsewhere, so no entry can hold the point.
    image->areaColliders = {nullptr, left, right};
    engine::DestroyImmediate(right);
    EXPECT_FALSE(Hits({35, 50})) << "an empty or destroyed entry";
    // With no collider holding the point, the inverted answer is a hit; dead entries count as
    // "outside", not as an error.
    image->isInverse = true;
    EXPECT_TRUE(Hits({35, 50}));
}

TEST_F(ColliderButton, ACameraCanvasConvertsThroughItsCamera) {
    // The fixture's camera shows x in [-10, 10] and y in [-5, 5] at 10 pixels a unit.
    engine::Camera* camera = AddCamera("eye", enginetest::kBlack);
    engine::Canvas* canvas = AddCanvas("worldui");
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* button = canvas->GetSceneObject().AddComponent<Collider2DButtonImage>();
    // The box covers x 1.5..2.5 and y 0.5..1.5 in world units. At 10 pixels a unit, with the
    // view's corner at (-10, -5), pixel {120, 60} is world (2, 1), inside it, and pixel {100, 50}
    // is the world origin, outside. Taken as world coordinates, {120, 60} would miss.
    engine::BoxCollider2D* unit = Box("unit", {2, 1});
    unit->SetSize({1, 1});
    button->areaColliders = {unit};
    EXPECT_TRUE(button->IsRaycastLocationValid({120, 60}, camera));
    EXPECT_FALSE(button->IsRaycastLocationValid({100, 50}, camera));
}

TEST_F(ColliderButton, DrawsNothing) {
    // Asks for a new mesh first, so the emptiness checked after the frame is the result of a build
    // and not of a mesh that was never made.
    image->SetVerticesDirty();
    Frame();
    EXPECT_TRUE(image->GetMesh().empty());
}

TEST(ViewComponents, StoredFieldsAndTheListFactory) {
    // Registration has to come before the AddComponent calls below, which look the types up by
    // name. The casts rely on each name giving exactly the class it is cast to.
    AppFramework::RegisterComponents();
    engine::World world;
    engine::SceneObject* holder = world.CreateObject("holder");
    auto* toggle = static_cast<components::RendererShadowToggle*>(holder->AddComponent("RendererShadowToggle"));
    EXPECT_FALSE(toggle->receiveShadows);
    EXPECT_FALSE(toggle->castShadows);
    engine::ComponentRegistry::SetField(*toggle, "castShadows", true);
    EXPECT_TRUE(toggle->castShadows);
    auto* button = static_cast<Collider2DButtonImage*>(holder->AddComponent("Collider2DButtonImage"));
    engine::ComponentRegistry::SetField(*button, "isInverse", true);
    EXPECT_TRUE(button->isInverse);
    // A list that was never set reads as an empty JSON array, not as null.
    EXPECT_EQ(engine::ComponentRegistry::GetField(*button, "areaColliders"), nlohmann::ordered_json::array());

    auto list = components::ColliderListFactory::Create();
    list.push_back(nullptr);
    EXPECT_TRUE(components::ColliderListFactory::Create().empty()) << "a new list each call";
}

}  // namespace
