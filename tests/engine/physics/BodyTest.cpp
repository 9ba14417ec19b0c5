// Bodies: gravity, forces, velocities, kinematic bodies, and what the transform and the physics
// each own.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsFixture.h"

namespace {

using enginetest::PhysicsFixture;

class Bodies : public PhysicsFixture {};

// A force acts over the step, so it gives 10 / 2 * 0.02 = 0.1 of speed; an impulse changes the
// velocity at once by 10 / 2 = 5. A kinematic body takes neither. The 3D and 2D bodies must agree
// on this.
TEST_F(Bodies, ForcesAreSpreadOverTheStepAndImpulsesAreAtOnce) {
    struct Case {
        const char* name;
        bool flat;
        bool impulse;
        bool kinematic;
        float velocity;  // along x after one step, force 10 on mass 2
    };
    const Case cases[] = {
        {"force", false, false, false, 10.0f / 2 * kStep},
        {"impulse", false, true, false, 10.0f / 2},
        {"kinematic", false, false, true, 0},
        {"2D force", true, false, false, 10.0f / 2 * kStep},
        {"2D impulse", true, true, false, 10.0f / 2},
        {"2D kinematic", true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& ball = Ball({}, c.flat);
        float speed = 0;
        if (c.flat) {
            auto* body = ball.GetComponent<engine::Rigidbody2D>();
            body->SetMass(2);
            // Without gravity the push along x is the sole influence, which is why y can be
            // compared with exactly 0.
            body->SetGravityScale(0);
            body->SetIsKinematic(c.kinematic);
            body->AddForce({10, 0}, c.impulse ? engine::ForceMode2D::Impulse : engine::ForceMode2D::Force);
            Frame();
            speed = body->GetVelocity().x;
            EXPECT_EQ(body->GetVelocity().y, 0);
        } else {
            auto* body = ball.GetComponent<engine::Rigidbody>();
            body->SetMass(2);
            body->SetUseGravity(false);
            body->SetIsKinematic(c.kinematic);
            body->AddForce({10, 0, 0}, c.impulse ? engine::ForceMode::Impulse : engine::ForceMode::Force);
            Frame();
            speed = body->GetVelocity().x;
            EXPECT_EQ(body->GetVelocity().y, 0);
        }
        EXPECT_NEAR(speed, c.velocity, 1e-4f);
        // The second frame runs with no new force. Had the first one been kept, the speed would
        // grow and the ball would be farther than two steps at the same speed; for the impulse
        // that is 5 * 2 * 0.02 = 0.2.
        Frame();
        EXPECT_NEAR(ball.GetTransform().GetPosition().x, c.velocity * 2 * kStep, 1e-3f) << "one force, one push";
        // The next case puts its ball at the same origin, so this one has to be gone before then.
        world.DestroyImmediate(&ball);
    }
}

TEST_F(Bodies, GravityPullsUnlessTurnedOff) {
    // The four balls stand 5 units apart along x so that none touches another on its way.
    engine::SceneObject& falling = Ball({0, 10, 0});
    engine::SceneObject& floating = Ball({5, 10, 0});
    floating.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    engine::SceneObject& falling2D = Ball({10, 10, 0}, true);
    engine::SceneObject& floating2D = Ball({15, 10, 0}, true);
    floating2D.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    Frame(50);  // one second
    EXPECT_NEAR(falling.GetComponent<engine::Rigidbody>()->GetVelocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(falling2D.GetComponent<engine::Rigidbody2D>()->GetVelocity().y, -9.81f, 0.05f);
    // The tolerance leaves room for stepwise integration: updating the velocity before the
    // position covers 9.81 * 0.02 * 0.02 * 1275 = 5.003 units in 50 steps, against 4.905 by the
    // exact formula.
    EXPECT_NEAR(falling.GetTransform().GetPosition().y, 10 - 9.81f / 2, 0.2f);
    EXPECT_EQ(floating.GetTransform().GetPosition().y, 10);
    EXPECT_EQ(floating2D.GetTransform().GetPosition().y, 10);
}

TEST_F(Bodies, AScriptsMoveOfTheTransformIsTakenOver) {
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "2D" : "3D");
        engine::SceneObject& ball = Ball({0, 10, 0}, flat);
        Frame(5);
        // Moved while falling, so the step has to start from the new place rather than write the
        // old one back. Even with the speed it had gathered, about 1.18 by the end of the step, it
        // drops just 0.024, which puts y near 19.976.
        ball.GetTransform().SetPosition({3, 20, 0});
        Frame();
        const engine::Vector3 at = ball.GetTransform().GetPosition();
        EXPECT_EQ(at.x, 3);
        EXPECT_GT(at.y, 19.9f);
        EXPECT_LT(at.y, 20);
        world.DestroyImmediate(&ball);
    }
}

TEST_F(Bodies, KinematicBodyGoesWhereItIsPutAndPushes) {
    Floor();
    engine::SceneObject& ball = Ball({0, 0.5f, 0});
    engine::SceneObject& pusher = Object("pusher", {-2, 0.5f, 0});
    pusher.AddComponent<engine::BoxCollider>();
    pusher.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 30; ++i) {
        // A new place before each frame, 0.1 units on. At 0.02 s a step that is a speed of 5,
        // hence the check for more than 4 below, and the last place is -2 + 2.9 = 0.9.
        pusher.GetTransform().SetPosition({-2 + 0.1f * i, 0.5f, 0});
        Frame();
    }
    EXPECT_FLOAT_EQ(pusher.GetTransform().GetPosition().x, 0.9f);
    // The ball started at rest at x = 0, and nothing but the box can have moved it that far.
    EXPECT_GT(ball.GetTransform().GetPosition().x, 1.3f) << "pushed ahead of the box";
    EXPECT_GT(pusher.GetComponent<engine::Rigidbody>()->GetVelocity().x, 4) << "its velocity follows its moves";
}

TEST_F(Bodies, CollidersMoveWithTheirBodyOnlyWhileItExists) {
    engine::SceneObject& ball = Object("ball", {0, 10, 0});
    ball.AddComponent<engine::SphereCollider>();
    auto* body = ball.AddComponent<engine::Rigidbody>();
    // The collider was added before the body, and still has to find it.
    EXPECT_EQ(ball.GetComponent<engine::Collider>()->GetAttachedRigidbody(), body);
    Frame(10);
    const float y = ball.GetTransform().GetPosition().y;
    EXPECT_LT(y, 10);
    // The body pointer is dead from here on. The collider stays on the object and has to be kept
    // in the scene without a body.
    engine::DestroyImmediate(body);
    Frame(10);
    EXPECT_EQ(ball.GetTransform().GetPosition().y, y) << "a static collider again";
    // The ray goes straight up from the origin and should meet the underside of the sphere, half a
    // unit below its centre. This shows that the collider is in the scene at the place the
    // transform gives, not where the body first stood.
    const auto hit = Scene().Raycast({{0, 0, 0}, {0, 1, 0}}, 100, -1, true);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, y - 0.5f, 1e-3f);
}

TEST_F(Bodies, ADeactivatedBodyWaitsAndFallsOnWhenActiveAgain) {
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "2D" : "3D");
        engine::SceneObject& ball = Ball({0, 10, 0}, flat);
        Frame(5);
        ball.SetActive(false);
        // Read after the deactivation, so the comparison covers just the frames spent inactive.
        const float y = ball.GetTransform().GetPosition().y;
        Frame(5);
        EXPECT_EQ(ball.GetTransform().GetPosition().y, y);
        ball.SetActive(true);
        Frame(5);
        EXPECT_LT(ball.GetTransform().GetPosition().y, y);
        world.DestroyImmediate(&ball);
    }
}

TEST_F(Bodies, BadSettingsAreRefusedWithTheirName) {
    engine::SceneObject& holder = Object("holder");
    auto* body = holder.AddComponent<engine::Rigidbody>();
    auto* body2D = Object("other").AddComponent<engine::Rigidbody2D>();
    auto* box = holder.AddComponent<engine::BoxCollider>();
    auto* polygon = Object("polygon").AddComponent<engine::PolygonCollider2D>();
    // Passes when the call throws invalid_argument with the text somewhere in its message. No
    // exception is recorded as a failure, and an exception of another type leaves the helper and
    // fails the test.
    auto expectError = [](const std::function<void()>& call, const std::string& text) {
        try {
            call();
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what();
        }
    };
    expectError([&] { body->SetMass(0); }, "Rigidbody mass must be a positive number");
    // NaN compares false with any number, so a plain check for 0 or less would let it through.
    expectError([&] { body2D->SetMass(std::nanf("")); }, "Rigidbody2D mass");
    expectError([&] { body->AddForce({INFINITY, 0, 0}); }, "Rigidbody force must be finite");
    expectError([&] { box->SetSize({1, -1, 1}); }, "BoxCollider size must be a finite number of 0 or more");
    expectError([&] { box->SetCenter({NAN, 0, 0}); }, "BoxCollider center must be finite");
    expectError([&] { polygon->SetOffset({0, INFINITY}); }, "Collider2D offset must be finite");
    expectError([&] { polygon->SetPoints({{0, 0}, {1, 1}}); }, "PolygonCollider2D needs 3 to 8 points, got 2");
    // Three points are enough by count, but these enclose no area, so this takes a check of its
    // own.
    expectError([&] { polygon->SetPoints({{0, 0}, {1, 1}, {2, 2}}); }, "lie on one line");
    // The settings still hold their defaults, a mass of 1 and a polygon of four points, so the
    // values are checked before anything is stored.
    EXPECT_EQ(body->GetMass(), 1) << "a refused value changes nothing";
    EXPECT_EQ(polygon->GetPoints().size(), 4u);
    Frame();  // and the scene goes on
}

// The 2D engine aborts the process on shapes or places that are not numbers: none reach it.
TEST_F(Bodies, TransformsThatAreNotNumbersNeverReachTheEngines) {
    engine::SceneObject& wall = Object("wall");
    wall.AddComponent<engine::PolygonCollider2D>();
    engine::SceneObject& ball = Ball({0, 2, 0}, true);
    // The child has a collider but no body of its own. It gets a bad position itself and, through
    // its parent, an infinite scale as well.
    engine::SceneObject& child = *world.CreateObject("child", &ball.GetTransform());
    child.AddComponent<engine::BoxCollider2D>();
    engine::SceneObject& solid = Ball({5, 2, 0});
    wall.GetTransform().SetPosition({NAN, 0, 0});
    ball.GetTransform().SetLocalScale({INFINITY, 1, 1});
    child.GetTransform().SetLocalPosition({NAN, NAN, 0});
    solid.GetTransform().SetLocalScale({NAN, 1, 1});
    // Several frames, so that bad values are met again on later steps and not just when they first
    // appear.
    Frame(3);
    auto* shape = wall.GetComponent<engine::Collider2D>();
    EXPECT_TRUE(shape->OverlapPoint({0, 0})) << "it stays where it last was";
    // A finite position is taken up at the next frame, and the point at the origin must then be
    // free: the shape has moved, not been added a second time.
    wall.GetTransform().SetPosition({10, 0, 0});
    Frame();
    EXPECT_TRUE(shape->OverlapPoint({10, 0})) << "and follows again";
    EXPECT_FALSE(shape->OverlapPoint({0, 0}));
}

}  // namespace
