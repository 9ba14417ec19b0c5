/*
 * Checks that a sorting group makes the sprites below it sort against the rest of the scene as one
 * unit. The fixture adds a camera and a group object at the origin, and AddMember() parents
 * sprites to it. Tests then change the orders of the group, its members and an outside sprite, run
 * a frame and read a pixel where they overlap.
 */
#include "platform/engine/render/SortingGroup.h"

#include <gtest/gtest.h>

#include "engine/render/RenderFixture.h"

using engine::SortingGroup;
using engine::SpriteRenderer;
using enginetest::kBlue;
using enginetest::kGreen;
using enginetest::kRed;
using enginetest::Rgba;

namespace {

class SortingGroupTest : public enginetest::RenderFixture {
protected:
    SortingGroupTest() {
        AddCamera("cam", enginetest::kBlack);
        groupObject = world.CreateObject("group");
        group = groupObject->AddComponent<SortingGroup>();
    }
    // Parenting is what makes the sprite a member. It sits at the origin like the group, so
    // members overlap unless a test moves them.
    SpriteRenderer* AddMember(const std::string& name, engine::Color color, int order) {
        SpriteRenderer* sprite = AddSprite(name, {0, 0, 0}, {2, 2}, color);
        sprite->GetTransform().SetParent(&groupObject->GetTransform());
        sprite->SetSortingOrder(order);
        return sprite;
    }

    engine::SceneObject* groupObject;
    SortingGroup* group;
};

TEST_F(SortingGroupTest, Properties) {
    EXPECT_EQ(group->GetSortingOrder(), 0);
    EXPECT_EQ(group->GetSortingLayerName(), "Default");
    group->SetSortingOrder(12);
    const int fx = engine::SortingLayer::Define("Effects");
    group->SetSortingLayerName("Effects");
    EXPECT_EQ(group->GetSortingOrder(), 12);
    EXPECT_EQ(group->GetSortingLayerID(), fx);
    // No layer has this id, so the group falls back to the default layer and does not keep
    // "Effects".
    group->SetSortingLayerID(-5);
    EXPECT_EQ(group->GetSortingLayerID(), engine::SortingLayer::kDefaultId);
}

TEST_F(SortingGroupTest, MembersSortAtTheGroupsOrder) {
    SpriteRenderer* member = AddMember("member", kRed, -100);
    SpriteRenderer* outside = AddSprite("outside", {0, 0, 0}, {2, 2}, kBlue);
    EXPECT_EQ(SortingGroup::Of(*member), group);
    EXPECT_EQ(SortingGroup::Of(*outside), nullptr);

    // The member's own -100 would put it below the outsider at 0; the group's 1 lifts it above.
    group->SetSortingOrder(1);
    Frame();
    EXPECT_EQ(Pixel(100, 50), (Rgba{255, 0, 0, 255}));

    // The reverse: the member's own 100 does not help while its group sits at -1.
    group->SetSortingOrder(-1);
    member->SetSortingOrder(100);
    Frame();
    EXPECT_EQ(Pixel(100, 50), (Rgba{0, 0, 255, 255}));

    group->SetEnabled(false);  // without its group the member sorts by its own order
    Frame();
    EXPECT_EQ(SortingGroup::Of(*member), nullptr);
    EXPECT_EQ(Pixel(100, 50), (Rgba{255, 0, 0, 255}));
}

TEST_F(SortingGroupTest, InsideTheGroupMembersSortByTheirOwn) {
    // Added first, so creation order alone would leave red on top; green shows that the members'
    // own orders count.
    AddMember("high", kGreen, 5);
    AddMember("low", kRed, 2);
    Frame();
    EXPECT_EQ(Pixel(100, 50), (Rgba{0, 255, 0, 255}));
}

// A sprite between two members in order cannot slip between them: the group draws as one.
TEST_F(SortingGroupTest, OutsidersDoNotInterleaveWithMembers) {
    group->SetSortingOrder(0);
    AddMember("upper", kGreen, 10);
    SpriteRenderer* lower = AddMember("lower", kRed, -10);
    // Lower now covers x 100..119, upper covers 90..109 and the outsider 100..109. The three
    // overlap at x = 102, while x = 115 belongs to lower alone.
    lower->GetTransform().SetPosition({1, 0, 0});
    SpriteRenderer* outside = AddSprite("outside", {0.5f, 0, 0}, {1, 1}, kBlue);
    // Sorted one by one, upper's 10 would beat this 1 and the probe would be green.
    outside->SetSortingOrder(1);
    Frame();
    // The outsider's order 1 beats the group's 0, so it covers both members.
    EXPECT_EQ(Pixel(102, 50), (Rgba{0, 0, 255, 255}));
    outside->SetSortingOrder(-1);
    Frame();
    EXPECT_EQ(Pixel(102, 50), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(115, 50), (Rgba{255, 0, 0, 255}));
}

// The search starts at the renderer's own object and goes up through its parents, passing over
// disabled groups.
TEST_F(SortingGroupTest, NearestGroupCounts) {
    SpriteRenderer* member = AddMember("member", kRed, 0);
    auto* inner = member->GetSceneObject().AddComponent<SortingGroup>();
    EXPECT_EQ(SortingGroup::Of(*member), inner);
    inner->SetEnabled(false);
    EXPECT_EQ(SortingGroup::Of(*member), group);
}

}  // namespace
