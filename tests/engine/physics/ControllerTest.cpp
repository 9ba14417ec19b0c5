// The character controller: moves that stop at and slide along colliders, and the hits they report.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/physics/PhysicsFixture.h"
#include "platform/engine/physics/CharacterController.h"

namespace {

using enginetest::PhysicsFixture;

// Keeps a copy of each report in the order received, so a test can check both how many there were
// and what they said.
class HitRecorder : public engine::Behaviour {
public:
    std::vector<engine::ControllerColliderHit> hits;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class Controller : public PhysicsFixture {
protected:
    // The recorder sits on the same object as the controller, which is where the hits are
    // reported. The start height of 1.01 leaves a 0.01 gap under a capsule that rests at y = 1, so
    // a level move meets the wall without touching the floor.
    Controller() {
        Floor();
        wall = Object("wall", {3, 1, 0}).AddComponent<engine::BoxCollider>();
        wall->SetSize({1, 4, 4});
        engine::SceneObject& walker = Object("walker", {0, 1.01f, 0});
        controller = walker.AddComponent<engine::CharacterController>();
        recorder = walker.AddComponent<HitRecorder>();
    }
    engine::Vector3 At() const { return controller->GetTransform().GetPosition(); }

    engine::BoxCollider* wall;
    engine::CharacterController* controller;
    HitRecorder* recorder;
};

TEST_F(Controller, StopsAtAWallAndReportsTheHit) {
    EXPECT_EQ(controller->Move({5, 0, 0}), engine::CollisionFlags::Sides);
    EXPECT_NEAR(At().x, 2, 0.02f) << "the capsule's side rests on the wall's face at x = 2.5";
    // Together with the check above this puts the capsule between 1.98 and 2: close to the face
    // but not in it.
    EXPECT_LT(At().x, 2);
    ASSERT_EQ(recorder->hits.size(), 1u);
    const engine::ControllerColliderHit& hit = recorder->hits[0];
    EXPECT_EQ(hit.collider.Get(), wall);
    EXPECT_EQ(hit.sceneObject.Get(), &wall->GetSceneObject());
    EXPECT_EQ(hit.controller.Get(), controller);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hit.moveDirection.x, 1, 1e-6f);
    // The length is that of the move asked for, 5, not the 2 or so travelled before the wall.
    EXPECT_NEAR(hit.moveLength, 5, 1e-6f);
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(Controller, LandsOnTheFloorAndSlidesAlongIt) {
    // The drop uses up its 0.01 gap at once, and the slide ends at x = 1, short of the wall, so no
    // Sides flag joins Below.
    EXPECT_EQ(controller->Move({1, -1, 0}), engine::CollisionFlags::Below);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(At().y, 1, 0.02f) << "standing on the floor";
    EXPECT_NEAR(At().x, 1, 0.02f) << "the rest of the move slid along it";
    ASSERT_FALSE(recorder->hits.empty());
    EXPECT_NEAR(recorder->hits[0].normal.y, 1, 1e-3f);
}

TEST_F(Controller, PassesThroughTriggersSettingThemOff) {
    engine::SceneObject& zone = Object("zone", {1, 1, 0});
    zone.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Record(zone);
    // The move ends with the capsule still overlapping the zone, so the step in Frame finds the
    // pair in contact.
    controller->Move({1.5f, 0, 0});
    EXPECT_NEAR(At().x, 1.5f, 1e-4f);
    EXPECT_TRUE(recorder->hits.empty());
    Frame();
    EXPECT_EQ(Take(), (enginetest::Log{"zone:TriggerEnter:walker"}));
}

TEST_F(Controller, MovingNeedsAnEnabledController) {
    controller->SetEnabled(false);
    EXPECT_THROW(controller->Move({1, 0, 0}), std::logic_error);
    EXPECT_EQ(At().x, 0);
}

}  // namespace
