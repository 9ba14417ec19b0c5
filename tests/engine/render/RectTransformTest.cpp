/*
 * Works through the rectangle arithmetic with numbers that can be checked by hand: a local
 * position follows from the parent's rect, the anchors and the anchored position, and the pivot
 * decides how the rect lies around it. The fixture's 200 x 100 panel is centred on the world
 * origin, so its edges are at x = -100 and 100 and y = -50 and 50. Results are read with no frame
 * in between, so a change must show in the children by the time they are read.
 */
#include "platform/engine/render/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/render/RenderFixture.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class RectTransformTest : public enginetest::RenderFixture {
protected:
    RectTransformTest() {
        parent = &RectTransform::GetOrAdd(*world.CreateObject("panel"));
        parent->SetSizeDelta({200, 100});
    }

    // Anchors are fractions of the parent's rect: {0, 0} is its bottom left corner and {1, 1} its
    // top right. Size, pivot and anchored position keep their defaults until a test sets them.
    RectTransform* AddChild(const std::string& name, Vector2 anchorMin, Vector2 anchorMax) {
        auto& rect = RectTransform::GetOrAdd(*world.CreateObject(name, &parent->GetTransform()));
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        return &rect;
    }

    RectTransform* parent;
};

TEST_F(RectTransformTest, WithoutAParentRectTheSizeIsTheSizeDelta) {
    EXPECT_EQ(parent->GetRect().width, 200);
    // The rect is relative to the pivot, which starts in the middle, so the left edge is at -200 /
    // 2 = -100.
    EXPECT_EQ(parent->GetRect().x, -100);
    parent->GetTransform().SetLocalPosition({3, 4, 5});
    ExpectNear(parent->GetAnchoredPosition(), {3, 4});
    EXPECT_EQ(&RectTransform::GetOrAdd(parent->GetSceneObject()), parent);
}

TEST_F(RectTransformTest, AnchoredPositionIsMeasuredFromTheAnchors) {
    RectTransform* badge = AddChild("badge", {1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({20, 10});
    badge->SetAnchoredPosition({-10, -5});
    // The anchor is the panel's top right corner (100, 50), and adding (-10, -5) puts the pivot at
    // (90, 45). The pivot is the badge's own top right corner, so the rect reaches 20 left and 10
    // down from there.
    ExpectNear(badge->GetTransform().GetLocalPosition(), {90, 45, 0});
    const auto corners = badge->GetWorldCorners();
    // Corners run clockwise: bottom left, top left, top right, bottom right.
    ExpectNear(corners[0], {70, 35, 0});
    ExpectNear(corners[1], {70, 45, 0});
    ExpectNear(corners[2], {90, 45, 0});
    ExpectNear(corners[3], {90, 35, 0});

    badge->GetTransform().SetLocalPosition({80, 40, 0});  // moving the transform moves the anchored position
    ExpectNear(badge->GetAnchoredPosition(), {-20, -10});
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentRectChanges) {
    RectTransform* fill = AddChild("fill", {0, 0}, {1, 1});
    fill->SetSizeDelta({-20, -20});
    RectTransform* edge = AddChild("edge", {1, 0.5f}, {1, 0.5f});
    edge->SetAnchoredPosition({-10, 0});
    RectTransform* inner = &RectTransform::GetOrAdd(*world.CreateObject("inner", &fill->GetTransform()));
    inner->SetAnchorMin({1, 1});
    inner->SetAnchorMax({1, 1});
    // The fill is 200 - 20 = 180 by 100 - 20 = 80, so its top right corner, where inner is
    // anchored, lies (90, 40) from its centre.
    ExpectNear(inner->GetTransform().GetLocalPosition(), {90, 40, 0});
    EXPECT_EQ(fill->GetRect().width, 180);
    EXPECT_EQ(edge->GetTransform().GetLocalPosition().x, 90);

    // The panel's right edge moves from 100 to 150, which takes edge to 150 - 10 = 140. The fill
    // grows to 300 - 20 = 280, which takes inner to 280 / 2 = 140. Anchored positions stay fixed,
    // and the local positions are derived from them again.
    parent->SetSizeDelta({300, 100});
    EXPECT_EQ(fill->GetRect().width, 280);
    ExpectNear(fill->GetAnchoredPosition(), {0, 0});
    EXPECT_EQ(edge->GetTransform().GetLocalPosition().x, 140);
    ExpectNear(edge->GetAnchoredPosition(), {-10, 0});
    ExpectNear(inner->GetTransform().GetLocalPosition(), {140, 40, 0});  // two levels down
}

TEST_F(RectTransformTest, PivotAndAnchorChangesKeepTheAnchoredPosition) {
    RectTransform* box = AddChild("box", {0.5f, 0.5f}, {0.5f, 0.5f});
    box->SetSizeDelta({40, 20});
    box->SetAnchoredPosition({10, 10});
    box->SetPivot({0, 0});
    ExpectNear(box->GetAnchoredPosition(), {10, 10});
    // With the pivot in the middle this corner was at (10 - 20, 10 - 10) = (-10, 0); now it is the
    // pivot itself.
    ExpectNear(box->GetWorldCorners()[0], {10, 10, 0});  // the rect moved around its pivot

    box->SetAnchorMin({0, 0});
    box->SetAnchorMax({0, 0});
    ExpectNear(box->GetAnchoredPosition(), {10, 10});
    // The anchor is now the panel's corner (-100, -50), so the unchanged (10, 10) leads to (-90,
    // -40).
    ExpectNear(box->GetTransform().GetLocalPosition(), {-90, -40, 0});
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* fill = AddChild("fill", {0, 0}, {1, 1});
    fill->SetOffsetMin({10, 20});
    fill->SetOffsetMax({-30, -40});
    // Offsets measure the rect's corners from their anchors, so the size delta is max minus min:
    // -30 - 10 = -40 and -40 - 20 = -60.
    ExpectNear(fill->GetSizeDelta(), {-40, -60});
    ExpectNear(fill->GetOffsetMin(), {10, 20});
    ExpectNear(fill->GetOffsetMax(), {-30, -40});
    EXPECT_EQ(fill->GetRect().width, 160);
    EXPECT_EQ(fill->GetRect().height, 40);
    const auto corners = fill->GetWorldCorners();
    // From the panel's edges: left -100 + 10 = -90, bottom -50 + 20 = -30, right 100 - 30 = 70,
    // top 50 - 40 = 10.
    ExpectNear(corners[0], {-90, -30, 0});
    ExpectNear(corners[2], {70, 10, 0});

    // The anchors still span the parent, so a width of 50 needs a size delta of 50 - 200 = -150.
    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_EQ(fill->GetRect().width, 50);
    EXPECT_EQ(fill->GetAnchorMax().x, 1);
}

TEST_F(RectTransformTest, ContainsScreenPointsOverTheScreenOrThroughACamera) {
    parent->GetTransform().SetPosition({100, 50, 0});
    parent->SetSizeDelta({20, 10});
    // Without a camera, world units count as pixels. The rect spans x 90 to 110 and y 45 to 55,
    // and its corner (90, 45) counts as inside.
    EXPECT_TRUE(parent->ContainsScreenPoint({105, 52}, nullptr));
    EXPECT_TRUE(parent->ContainsScreenPoint({90, 45}, nullptr));
    EXPECT_FALSE(parent->ContainsScreenPoint({111, 50}, nullptr));

    // In the world, 2 x 2 units at the origin: 20 x 20 pixels in the middle of the screen.
    engine::Camera* camera = AddCamera("cam", enginetest::kBlack);
    parent->GetTransform().SetPosition({0, 0, 0});
    parent->SetSizeDelta({2, 2});
    EXPECT_TRUE(parent->ContainsScreenPoint({100, 50}, camera));
    EXPECT_TRUE(parent->ContainsScreenPoint({109, 59}, camera));
    EXPECT_FALSE(parent->ContainsScreenPoint({115, 50}, camera));
    parent->GetTransform().SetEulerAngles({0, 90, 0});  // edge on to the camera
    // The rect's plane now runs along the view direction, so the view ray has no single crossing
    // point with it.
    EXPECT_FALSE(parent->ContainsScreenPoint({100, 50}, camera));
    parent->GetTransform().SetEulerAngles({0, 0, 0});
    parent->GetTransform().SetPosition({0, 0, -20});  // behind the camera
    // The line through this pixel, extended backwards, would meet the rect, so only a hit in front
    // of the camera may count.
    EXPECT_FALSE(parent->ContainsScreenPoint({100, 50}, camera));
}

}  // namespace

namespace {

// As a scene builds it: the child's rectangle is set before its parent's canvas wakes and brings
// the parent's rectangle.
TEST_F(RectTransformTest, ChildKeepsItsAnchoredPositionWhenTheParentGainsARect) {
    engine::SceneObject& bare = *world.CreateObject("bare");
    RectTransform& child = RectTransform::GetOrAdd(*world.CreateObject("child", &bare.GetTransform()));
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({0, 0});
    child.SetAnchoredPosition({10, 20});
    // The anchor {0, 0} now means the corner (-150, -100) of a 300 x 200 rect, so the local
    // position has to be worked out again as (-140, -80). Keeping the old local position would
    // change the anchored one instead.
    RectTransform::GetOrAdd(bare).SetSizeDelta({300, 200});
    ExpectNear(child.GetAnchoredPosition(), {10, 20});
    ExpectNear(child.GetTransform().GetLocalPosition(), {-140, -80, 0});
}

}  // namespace
