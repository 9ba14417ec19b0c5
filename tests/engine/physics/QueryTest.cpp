// The ray cast and the point tests, over colliders placed by their transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/PhysicsFixture.h"
#include "platform/engine/render/MeshRenderer.h"

namespace {

using engine::PhysicsScene;
using enginetest::PhysicsFixture;

// An infinite reach, for rays that should not be cut short by distance.
constexpr float kFar = std::numeric_limits<float>::infinity();

class Queries : public PhysicsFixture {
protected:
    // The box keeps its default size of one unit, so its near face lies half a unit before its
    // centre: placed at z = 5, it is hit at distance 4.5.
    engine::BoxCollider& Box(const std::string& name, engine::Vector3 at) {
        return *Object(name, at).AddComponent<engine::BoxCollider>();
    }
    // The name of what the ray from the origin along +z hits first, "" for nothing.
    std::string Hit(float maxDistance, int mask, bool triggers, float* distance = nullptr) {
        const auto hit = Scene().Raycast({{0, 0, 0}, {0, 0, 1}}, maxDistance, mask, triggers);
        // On a miss the caller's distance is left as it was, so a test should check the name
        // before trusting the number.
        if (!hit) return "";
        if (distance) *distance = hit->distance;
        return hit->collider->GetSceneObject().GetName();
    }
};

// The 3D side of a scene comes into being with its first collider; frames stepped and rays cast
// before that must neither fail nor leave it behind the colliders that join later.
TEST_F(Queries, RayCastBeforeAndAfterTheFirstCollider) {
    EXPECT_EQ(Hit(kFar, PhysicsScene::kAllLayers, true), "");
    Frame(3);
    // Joins after three steps have already run, and the next ray must find it with no step in
    // between.
    Box("late", {0, 0, 4});
    EXPECT_EQ(Hit(kFar, PhysicsScene::kAllLayers, true), "late");
    Frame();
    EXPECT_EQ(Hit(kFar, PhysicsScene::kAllLayers, true), "late");
}

// Along the ray the near faces lie at 1.5 (zone, a trigger), 2.5 (hidden, on the ignored layer),
// 4.5 (near) and 9.5 (far). Each case filters some of them out and expects the closest of those
// left.
TEST_F(Queries, RayCastFindsTheNearestItMayHit) {
    Box("zone", {0, 0, 2}).SetIsTrigger(true);
    Box("hidden", {0, 0, 3}).GetSceneObject().SetLayer(PhysicsScene::kIgnoreRaycastLayer);
    Box("near", {0, 0, 5});
    Object("far", {0, 0, 10}).AddComponent<engine::SphereCollider>();
    Object("flat", {0, 0, 1}).AddComponent<engine::BoxCollider2D>();  // 2D: never met by a 3D ray
    struct Case {
        float maxDistance;
        int mask;
        bool triggers;
        const char* hit;
        float distance;
    };
    // The third row shows the two filters are separate: with all layers allowed but triggers
    // refused, the ray passes zone and stops at hidden. The limits 4.6 and 4.4 lie on either side
    // of the face at 4.5. The last row's mask holds layer 5, where no object was put.
    const Case cases[] = {
        {kFar, PhysicsScene::kDefaultRaycastLayers, true, "zone", 1.5f},
        {kFar, PhysicsScene::kDefaultRaycastLayers, false, "near", 4.5f},
        {kFar, PhysicsScene::kAllLayers, false, "hidden", 2.5f},
        {4.6f, PhysicsScene::kDefaultRaycastLayers, false, "near", 4.5f},
        {4.4f, PhysicsScene::kDefaultRaycastLayers, false, "", 0},
        {kFar, 1 << 5, true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxDistance) + " " + std::to_string(c.mask) + " " + std::to_string(c.triggers));
        float distance = -1;
        EXPECT_EQ(Hit(c.maxDistance, c.mask, c.triggers, &distance), c.hit);
        // Rows that expect nothing have an empty name and no distance to compare.
        if (*c.hit) EXPECT_NEAR(distance, c.distance, 1e-3f);
    }
    EXPECT_FALSE(Scene().Raycast({{0, 0, 0}, {0, 0, -1}}, kFar, PhysicsScene::kAllLayers, true)) << "behind the origin";
}

TEST_F(Queries, RayHitReportsPointAndNormalAndTheDefaultSettingHitsTriggers) {
    Box("zone", {0, 0, 2}).SetIsTrigger(true);
    Box("wall", {0, 0, 5});
    EXPECT_TRUE(Scene().QueriesHitTriggers());
    // The direction has length 2, yet the point must still lie on the face at z = 1.5. The
    // triggers argument is left out, so the scene's own setting decides.
    const auto hit = Scene().Raycast({{0, 0.2f, 0}, {0, 0, 2}}, kFar, PhysicsScene::kDefaultRaycastLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetSceneObject().GetName(), "zone");
    EXPECT_NEAR(hit->point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.2f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
    Scene().SetQueriesHitTriggers(false);
    // The same call without the argument now follows the changed setting and goes past the zone.
    EXPECT_EQ(Scene().Raycast({{0, 0, 0}, {0, 0, 1}}, kFar, PhysicsScene::kDefaultRaycastLayers)->collider->GetName(),
              "wall");
}

// No frame is stepped in this test, so every change to the transform or the collider has to reach
// the query directly.
TEST_F(Queries, CollidersFollowTheirTransformsAndTakePartOnlyWhileEnabled) {
    engine::BoxCollider& box = Box("box", {0, 0, 5});
    float distance = 0;
    ASSERT_EQ(Hit(kFar, -1, true, &distance), "box");
    box.GetTransform().SetPosition({0, 0, 8});
    // The depth becomes 2, so the near face is at 8 - 1 = 7.
    box.GetTransform().SetLocalScale({1, 1, 2});
    EXPECT_EQ(Hit(kFar, -1, true, &distance), "box");
    EXPECT_NEAR(distance, 7, 1e-3f) << "moved and scaled before the next step";
    // One local unit is two world units along z here: the centre moves to 8 - 2 = 6 and the face
    // to 5.
    box.SetCenter({0, 0, -1});
    EXPECT_EQ(Hit(kFar, -1, true, &distance), "box");
    EXPECT_NEAR(distance, 5, 1e-3f) << "the centre is in local units, scaled";
    box.GetTransform().SetEulerAngles({0, 90, 0});
    // Without this reset the turn would swing the offset of 2 round to the side, and the box, then
    // spanning x from -3 to -1, would be off the ray.
    box.SetCenter({});
    EXPECT_EQ(Hit(kFar, -1, true, &distance), "box");
    EXPECT_NEAR(distance, 7.5f, 1e-3f) << "turned, its short side faces the ray";
    box.SetEnabled(false);
    EXPECT_EQ(Hit(kFar, -1, true), "");
    // Enabled again first, so that the next miss can come from the inactive object alone.
    box.SetEnabled(true);
    box.GetSceneObject().SetActive(false);
    EXPECT_EQ(Hit(kFar, -1, true), "");
}

TEST_F(Queries, CollidersFollowMovesOfTheirAncestors) {
    engine::SceneObject& grandparent = Object("grandparent");
    engine::SceneObject& parent = Object("parent");
    parent.GetTransform().SetParent(&grandparent.GetTransform());
    engine::BoxCollider& box = Box("box", {0, 0, 5});
    box.GetTransform().SetParent(&parent.GetTransform());
    float distance = 0;
    ASSERT_EQ(Hit(kFar, -1, true, &distance), "box");
    EXPECT_NEAR(distance, 4.5f, 1e-3f);
    // Stepping here lets the physics settle the box's placement, so the next ray depends on
    // noticing a move made two levels above it.
    Frame();
    // The box's own local position is unchanged; its world z becomes 5 + 3 = 8.
    grandparent.GetTransform().SetLocalPosition({0, 0, 3});
    EXPECT_EQ(Hit(kFar, -1, true, &distance), "box");
    EXPECT_NEAR(distance, 7.5f, 1e-3f) << "moved with its grandparent";
    Frame();
    engine::SceneObject& elsewhere = Object("elsewhere", {0, 0, 10});
    // Passing false keeps the local position instead of the world one. The parent lands at z = 10
    // and the box at 15, so the face is at 14.5; keeping the world position would leave the
    // distance at 7.5 and prove nothing.
    parent.GetTransform().SetParent(&elsewhere.GetTransform(), false);
    EXPECT_EQ(Hit(kFar, -1, true, &distance), "box");
    EXPECT_NEAR(distance, 14.5f, 1e-3f) << "moved with its parent to another one";
}

// The step takes a body's own colliders as the body wrote them; a script's change after that is
// still theirs.
TEST_F(Queries, ABodysColliderScaledAfterAStepTakesItsNewSize) {
    engine::SceneObject& ball = Object("ball", {0, 0, 5});
    ball.AddComponent<engine::SphereCollider>();
    // Gravity is off for both bodies so they are still in place after the steps.
    ball.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    engine::SceneObject& disc = Object("disc", {10, 0, 0});
    auto* circle = disc.AddComponent<engine::CircleCollider2D>();
    disc.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    Frame(2);
    float distance = 0;
    ASSERT_EQ(Hit(kFar, -1, true, &distance), "ball");
    EXPECT_NEAR(distance, 4.5f, 1e-3f);
    // The disc reaches x = 10.5 at first, so this point is outside until the scaling below
    // stretches its radius to 2 and its edge to x = 12.
    EXPECT_EQ(Scene().OverlapPoint({11.5f, 0}, -1), nullptr);
    // A scale of 4 gives the ball a radius of 2, which brings its near side from 4.5 to 5 - 2 = 3.
    ball.GetTransform().SetLocalScale({4, 4, 4});
    disc.GetTransform().SetLocalScale({4, 4, 1});
    EXPECT_EQ(Hit(kFar, -1, true, &distance), "ball");
    EXPECT_NEAR(distance, 3, 1e-3f);
    EXPECT_EQ(Scene().OverlapPoint({11.5f, 0}, -1), circle);
}

TEST_F(Queries, MeshColliderTakesTheMeshRenderersBounds) {
    engine::SceneObject& shaped = Object("shaped", {0, 0, 5});
    auto* mesh = shaped.AddComponent<engine::MeshCollider>();
    EXPECT_EQ(Hit(kFar, -1, true), "") << "no mesh: no shape";
    // The bounds are a centre and half sizes: a half depth of 2 puts the near face at 5 - 2 = 3.
    // They arrive after the collider was added, so it has to take up a shape late.
    shaped.AddComponent<engine::MeshRenderer>()->SetLocalBounds({{0, 0, 0}, {1, 1, 2}});
    for (const bool convex : {false, true}) {
        SCOPED_TRACE(convex ? "convex" : "surface");
        mesh->SetConvex(convex);
        float distance = 0;
        EXPECT_EQ(Hit(kFar, -1, true, &distance), "shaped");
        EXPECT_NEAR(distance, 3, 0.02f);
    }
    // The loop ends with convex on, so the shape is solid here and spans z from 3 to 7.
    EXPECT_TRUE(Scene().ContainsPoint(*mesh, {0, 0.5f, 6}));
    mesh->SetConvex(false);
    EXPECT_FALSE(Scene().ContainsPoint(*mesh, {0, 0.5f, 6})) << "a surface holds nothing";
}

// The scaled box spans x from 9 to 11 but y only to 0.5. The sphere's centre is raised to y = 1,
// so it spans y from 0 to 2, and its object's origin is on the surface, not in the middle.
TEST_F(Queries, ContainsPointFollowsEachShape) {
    auto* box = Object("box", {10, 0, 0}).AddComponent<engine::BoxCollider>();
    box->GetTransform().SetLocalScale({2, 1, 1});
    auto* sphere = Object("sphere", {20, 0, 0}).AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1);
    sphere->SetCenter({0, 1, 0});
    EXPECT_TRUE(Scene().ContainsPoint(*box, {10.9f, 0, 0}));
    EXPECT_FALSE(Scene().ContainsPoint(*box, {10, 0.6f, 0}));
    EXPECT_TRUE(Scene().ContainsPoint(*sphere, {20, 1.9f, 0}));
    EXPECT_FALSE(Scene().ContainsPoint(*sphere, {20, -0.1f, 0}));
    box->SetEnabled(false);
    // The point is the box's very centre, so it can fail only because the collider is disabled.
    EXPECT_FALSE(Scene().ContainsPoint(*box, {10, 0, 0}));
}

TEST_F(Queries, PointOverlapIn2D) {
    auto* box = Object("box", {1, 1, 0}).AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 1});
    auto* circle = Object("circle", {1, 1, 0}).AddComponent<engine::CircleCollider2D>();
    auto* polygon = Object("polygon", {5, 0, 0}).AddComponent<engine::PolygonCollider2D>();
    polygon->SetPoints({{0, 0}, {2, 0}, {0, 2}});
    struct Case {
        const char* name;
        const engine::Collider2D* collider;
        engine::Vector2 point;
        bool inside;
    };
    // The outside points are chosen to lie within the bounding square where that matters. (1.45,
    // 1.45) is about 0.64 from the circle's centre, past its radius of 0.5. The triangle's slope
    // is the line x + y = 7, and 6.2 + 1.2 = 7.4 is beyond it.
    const Case cases[] = {
        {"box, inside", box, {1.9f, 1.4f}, true},
        {"box, above", box, {1, 1.6f}, false},
        {"circle, inside", circle, {1.4f, 1}, true},
        {"circle, corner", circle, {1.45f, 1.45f}, false},
        {"triangle, inside", polygon, {5.5f, 0.5f}, true},
        {"triangle, past the slope", polygon, {6.2f, 1.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.collider->OverlapPoint(c.point), c.inside);
    }
    // The 2 x 1 box now stands upright, reaching from y = 0 to 2, where before it ended at 1.5.
    box->GetTransform().SetEulerAngles({0, 0, 90});
    EXPECT_TRUE(box->OverlapPoint({1, 1.9f})) << "turned with its object";
    EXPECT_EQ(Scene().OverlapPoint({1, 1.2f}), box) << "the first to join";
    EXPECT_EQ(Scene().OverlapPoint({1, 1.2f}, 1 << 4), nullptr) << "outside the mask";
    // With the box disabled, the circle is the one collider left at the point, so the two answers
    // below differ only by the trigger setting.
    circle->SetIsTrigger(true);
    box->SetEnabled(false);
    EXPECT_FALSE(box->OverlapPoint({1, 1}));
    EXPECT_EQ(Scene().OverlapPoint({1, 1.2f}), circle);
    Scene().SetQueriesHitTriggers(false);
    EXPECT_EQ(Scene().OverlapPoint({1, 1.2f}), nullptr);
}

}  // namespace
