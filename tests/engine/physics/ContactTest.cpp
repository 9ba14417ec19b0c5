// Contact events as the physics step raises them: which hooks, on which step, with what record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/physics/PhysicsFixture.h"

namespace {

using enginetest::Log;
using enginetest::PhysicsFixture;

// std::count gives a signed number; the cast lets the result be compared with unsigned literals
// without a sign warning.
std::size_t CountOf(const Log& log, const std::string& entry) {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), entry));
}

// 3D and 2D alike.
class FallingBall : public PhysicsFixture, public testing::WithParamInterface<bool> {
protected:
    bool Flat() const { return GetParam(); }
    // The 2D hooks are logged under the same names with "2D" added, so one test body can build the
    // expected entries for both engines.
    std::string Hook(const std::string& name) const { return Flat() ? name + "2D" : name; }
};

// Reads the log after each frame. Everything before the contact must be silent, the first entries
// must be one Enter for each side, and each later frame must bring exactly one Stay for each side.
// A second Enter, a skipped Stay or an early Exit would all break the comparison.
TEST_P(FallingBall, EntersOnceThenStaysEachStep) {
    engine::SceneObject& floor = Floor(Flat());
    // The ball's centre is at 0.6 with a radius of 0.5, so it has 0.1 units to fall. That takes
    // about 0.14 s, or some seven frames, well within the 40.
    engine::SceneObject& ball = Ball({0, 0.6f, 0}, Flat());
    Record(floor);
    Record(ball);
    int enteredAt = -1;
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        const Log step = Take();
        // The first step that logs anything has to hold the two Enter entries and nothing else, so
        // Stay begins one step later.
        if (enteredAt < 0 && !step.empty()) {
            enteredAt = frame;
            EXPECT_EQ(step, (Log{"floor:" + Hook("Enter") + ":ball", "ball:" + Hook("Enter") + ":floor"}));
        } else if (enteredAt >= 0) {
            EXPECT_EQ(step, (Log{"floor:" + Hook("Stay") + ":ball", "ball:" + Hook("Stay") + ":floor"}))
                << "frame " << frame;
        }
    }
    EXPECT_GT(enteredAt, 0) << "the ball starts clear of the floor";
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.05f) << "it rests on the floor";
}

TEST_P(FallingBall, RecordsNameTheOtherSideWithNormalsTowardThisOne) {
    engine::SceneObject& floor = Floor(Flat());
    engine::SceneObject& ball = Ball({0, 0.6f, 0}, Flat());
    auto& onFloor = Record(floor);
    auto& onBall = Record(ball);
    // Long enough to land and come to rest, so the last records describe a resting contact rather
    // than the landing.
    Frame(40);
    if (Flat()) {
        // Both records are checked before either is read, as a missing one would otherwise be
        // dereferenced.
        ASSERT_TRUE(onBall.lastCollision2D && onFloor.lastCollision2D);
        const engine::Collision2D& c = *onBall.lastCollision2D;
        EXPECT_EQ(c.sceneObject.Get(), &floor);
        EXPECT_EQ(c.collider.Get(), floor.GetComponent<engine::Collider2D>());
        // In the 2D record, collider is the other side's and otherCollider is the one on the
        // object that is told.
        EXPECT_EQ(c.otherCollider.Get(), ball.GetComponent<engine::Collider2D>());
        // The floor has a collider but no body, so the ball's record names none. The floor's
        // record, seen from the other side, names the ball's body.
        EXPECT_EQ(c.rigidbody.Get(), nullptr);
        ASSERT_FALSE(c.contacts.empty());
        for (const auto& contact : c.contacts) {
            EXPECT_NEAR(contact.normal.x, 0, 1e-4f);
            // The normal points from the floor to the ball in the ball's record, so it is up here
            // and down in the floor's.
            EXPECT_NEAR(contact.normal.y, 1, 1e-4f);
            EXPECT_NEAR(contact.point.y, 0, 0.05f);
            EXPECT_GT(contact.normalImpulse, 0);
        }
        ASSERT_FALSE(onFloor.lastCollision2D->contacts.empty());
        EXPECT_NEAR(onFloor.lastCollision2D->contacts[0].normal.y, -1, 1e-4f);
        EXPECT_EQ(onFloor.lastCollision2D->rigidbody.Get(), ball.GetComponent<engine::Rigidbody2D>());
        return;
    }
    ASSERT_TRUE(onBall.lastCollision && onFloor.lastCollision);
    const engine::Collision& c = *onBall.lastCollision;
    EXPECT_EQ(c.sceneObject.Get(), &floor);
    EXPECT_EQ(c.collider.Get(), floor.GetComponent<engine::Collider>());
    EXPECT_EQ(c.rigidbody.Get(), nullptr);
    ASSERT_FALSE(c.contacts.empty());
    for (const auto& contact : c.contacts) {
        EXPECT_NEAR(contact.normal.y, 1, 1e-4f);
        EXPECT_NEAR(engine::Magnitude(contact.normal), 1, 1e-4f);
        EXPECT_NEAR(contact.point.y, 0, 0.05f);
        EXPECT_NEAR(contact.point.x, 0, 0.05f);
    }
    // Resting: the floor pushes the ball up by about its weight over the step.
    EXPECT_NEAR(c.impulse.y, 9.81f * kStep, 0.05f);
    // The floor's record tells of the same contact from its side: the same size of impulse, with
    // the opposite sign, and the normal turned round.
    const engine::Collision& mirror = *onFloor.lastCollision;
    EXPECT_EQ(mirror.rigidbody.Get(), ball.GetComponent<engine::Rigidbody>());
    EXPECT_NEAR(mirror.contacts.at(0).normal.y, -1, 1e-4f);
    EXPECT_NEAR(mirror.impulse.y, -c.impulse.y, 1e-6f);
}

// Two runs of the same scene must end at exactly the same position and rotation, with no
// tolerance. This holds as long as nothing outside the scene, such as addresses or leftover state,
// affects the order of the simulation.
TEST_P(FallingBall, SameSceneSamePlaces) {
    auto run = [&] {
        // Each run has its own world, so nothing from the first can reach the second.
        engine::World other;
        engine::PhysicsScene::Install(other);
        auto* floor = other.CreateObject("floor");
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        auto* ball = other.CreateObject("ball");
        ball->GetTransform().SetPosition({0.3f, 2, 0});
        // The tilt makes the box land on a corner and tumble, which would let a small difference
        // between the runs grow until it shows.
        ball->GetTransform().SetEulerAngles({0, 0, 30});
        if (Flat()) {
            floor->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
            ball->AddComponent<engine::BoxCollider2D>();
            ball->AddComponent<engine::Rigidbody2D>();
        } else {
            floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
            ball->AddComponent<engine::BoxCollider>();
            ball->AddComponent<engine::Rigidbody>();
        }
        for (int i = 0; i < 60; ++i) other.Step(kStep);
        // Returned by value, since the world and its objects are gone when the lambda ends.
        return std::pair(ball->GetTransform().GetPosition(), ball->GetTransform().GetRotation());
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Two runs in which nothing moved would be equal too, so this makes sure that the box did
    // fall.
    EXPECT_LT(first.first.y, 1) << "the box fell";
}

INSTANTIATE_TEST_SUITE_P(Physics, FallingBall, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Flat" : "Solid"; });

class Contacts : public PhysicsFixture {
protected:
    // A ball without gravity moving along x through a static trigger box around the origin.
    engine::SceneObject& Mover(bool flat) {
        engine::SceneObject& ball = Ball({-2, 0, 0}, flat);
        if (flat) {
            ball.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
            ball.GetComponent<engine::Rigidbody2D>()->SetVelocity({10, 0});
        } else {
            ball.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
            ball.GetComponent<engine::Rigidbody>()->SetVelocity({10, 0, 0});
        }
        return ball;
    }
    engine::SceneObject& Gate(bool flat) {
        engine::SceneObject& gate = Object("gate");
        if (flat) gate.AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        else gate.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        return gate;
    }
};

// At 10 units a second the ball moves 0.2 a frame. Its radius and half the gate add up to 1, so
// they overlap while x goes from about -1 to 1, some ten frames, and after 30 frames the ball is
// near x = 4.
TEST_F(Contacts, BodyPassesThroughATriggerWithEnterStaysAndExit) {
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "2D" : "3D");
        const std::string d = flat ? "2D" : "";
        engine::SceneObject& gate = Gate(flat);
        engine::SceneObject& ball = Mover(flat);
        Record(gate);
        Record(ball);
        Frame(30);
        const Log all = Take();
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front(), "gate:TriggerEnter" + d + ":ball");
        EXPECT_EQ(all.at(1), "ball:TriggerEnter" + d + ":gate");
        EXPECT_EQ(all.back(), "ball:TriggerExit" + d + ":gate");
        EXPECT_EQ(CountOf(all, "gate:TriggerExit" + d + ":ball"), 1u);
        // A loose lower bound, so a step more or less at the edges of the gate does not matter.
        EXPECT_GE(CountOf(all, "ball:TriggerStay" + d + ":gate"), 5u);
        EXPECT_GT(ball.GetTransform().GetPosition().x, 3) << "a trigger does not stop the ball";
        world.DestroyImmediate(&gate);
        world.DestroyImmediate(&ball);
    }
}

// However the pair ends, both sides hear of it at the next step (the side still there).
TEST_F(Contacts, EveryWayOfPartingEndsThePair) {
    struct Case {
        const char* name;
        std::function<void(engine::SceneObject& ball)> part;
        Log expected;
    };
    const Case cases[] = {
        {"shapes part", [](engine::SceneObject& ball) { ball.GetTransform().SetPosition({0, 5, 0}); },
         {"floor:Exit:ball", "ball:Exit:floor"}},
        {"collider disabled", [](engine::SceneObject& ball) { ball.GetComponent<engine::Collider>()->SetEnabled(false); },
         {"floor:Exit:ball", "ball:Exit:floor"}},
        {"collider destroyed",
         [](engine::SceneObject& ball) { engine::DestroyImmediate(ball.GetComponent<engine::Collider>()); },
         {"floor:Exit:ball", "ball:Exit:floor"}},
        {"object deactivated", [](engine::SceneObject& ball) { ball.SetActive(false); },
         {"floor:Exit:ball", "ball:Exit:floor"}},
        {"object destroyed", [](engine::SceneObject& ball) { engine::DestroyImmediate(&ball); }, {"floor:Exit:nil"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& floor = Floor();
        engine::SceneObject& ball = Ball({0, 0.5f, 0});
        // The last case destroys the ball, after which the plain reference must not be used. The
        // Ref gives null for a destroyed object, so the cleanup can tell whether there is still
        // something to destroy.
        const engine::Ref<engine::SceneObject> kept(&ball);  // the ball may be gone by the end
        Record(floor);
        Record(ball);
        // The ball's centre is at its radius above the floor, so they touch from the first step:
        // one Enter and two Stays for each of two sides make six. Taking them also empties the log
        // for the check after the parting.
        Frame(3);
        ASSERT_EQ(Take().size(), 6u) << "enter and two stays on each side";
        // Nothing is simulated here; the Exit has to be raised by the following step. If the
        // ball's object is destroyed, its recorder goes with it, so just the floor is told, and it
        // is given null for the other side.
        c.part(ball);
        Frame();
        EXPECT_EQ(Take(), c.expected);
        // Another step must be silent: a pair that was not dropped would report a Stay or a second
        // Exit.
        Frame();
        EXPECT_EQ(Take(), Log{}) << "and nothing after";
        world.DestroyImmediate(&floor);
        if (engine::SceneObject* left = kept.Get()) world.DestroyImmediate(left);
    }
}

TEST_F(Contacts, APairNeedsABodyOnOneSide) {
    struct Case {
        const char* name;
        bool flat;
        bool trigger;
        bool kinematic;  // else: no body at all
        Log expected;
    };
    // The two unit boxes stand half a unit apart, so they overlap in each case. An empty log is
    // therefore due to the missing body, not to a gap between them.
    const Case cases[] = {
        {"two static colliders", false, false, false, {}},
        {"two static 2D colliders", true, false, false, {}},
        {"static trigger", false, true, false, {}},
        {"kinematic in a trigger", false, true, true, {"box:TriggerEnter:block", "block:TriggerEnter:box"}},
        {"kinematic in a 2D trigger", true, true, true, {"box:TriggerEnter2D:block", "block:TriggerEnter2D:box"}},
        {"kinematic on a collider", false, false, true, {"box:Enter:block", "block:Enter:box"}},
        {"kinematic on a 2D collider", true, false, true, {"box:Enter2D:block", "block:Enter2D:box"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& box = Object("box");
        engine::SceneObject& block = Object("block", {0.5f, 0, 0});
        if (c.flat) {
            box.AddComponent<engine::BoxCollider2D>()->SetIsTrigger(c.trigger);
            block.AddComponent<engine::BoxCollider2D>();
            // Added to the block alone: a body on one side is enough for the pair to be reported
            // to both.
            if (c.kinematic) block.AddComponent<engine::Rigidbody2D>()->SetIsKinematic(true);
        } else {
            box.AddComponent<engine::BoxCollider>()->SetIsTrigger(c.trigger);
            block.AddComponent<engine::BoxCollider>();
            if (c.kinematic) block.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        }
        Record(box);
        Record(block);
        Frame();
        EXPECT_EQ(Take(), c.expected);
        // The overlap is half a unit deep, yet the solver must not push a kinematic body out of
        // it; hence the exact comparison.
        EXPECT_EQ(block.GetTransform().GetPosition().x, 0.5f) << "a kinematic body stays where it is put";
        world.DestroyImmediate(&box);
        world.DestroyImmediate(&block);
    }
}

TEST_F(Contacts, DisabledComponentsAndTheBodysObjectHearToo) {
    engine::SceneObject& floor = Floor();
    engine::SceneObject& body = Object("body", {0, 1, 0});
    body.AddComponent<engine::Rigidbody>();
    engine::SceneObject* foot = world.CreateObject("foot", &body.GetTransform());
    // The foot's centre is at 1 - 0.75 = 0.25 and its height is 0.5, so its underside lies right
    // on the floor's top at 0 and the first step already finds the contact.
    foot->GetTransform().SetLocalPosition({0, -0.75f, 0});
    foot->AddComponent<engine::BoxCollider>()->SetSize({1, 0.5f, 1});
    Record(body);
    // Disabled, but still told: contact hooks do not depend on the component being enabled.
    Record(*foot).SetEnabled(false);
    Record(floor);
    Frame();
    const Log step = Take();
    EXPECT_EQ(CountOf(step, "foot:Enter:floor"), 1u) << "the disabled recorder";
    EXPECT_EQ(CountOf(step, "body:Enter:floor"), 1u) << "the body's object";
    EXPECT_EQ(CountOf(step, "floor:Enter:foot"), 1u) << "the other side names the collider's object";
    // Exactly three entries: the foot and the body's object both hear of the contact, but the
    // floor hears of it once, not once for each of them.
    EXPECT_EQ(step.size(), 3u);
}

}  // namespace
