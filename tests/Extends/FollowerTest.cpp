// Position, rotation and scale followers started through scene-object members.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CameraRig.h"
#include "src/Extends/PositionOffectExt.h"
#include "src/Extends/RotationOffectExt.h"
#include "src/Extends/ScaleOffectExt.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using extendstest::ForwarderFixture;

// Moves its object by a fixed step in every frame update.
class Mover : public engine::Behaviour {
public:
    // Added once per frame without regard to frame time, so a test can count target positions in
    // whole steps.
    Vector3 step;
    void Update() override { GetTransform().SetPosition(GetTransform().GetPosition() + step); }
};

// Holds a follower and a target, both at the origin until a test moves them. Lua sees the target
// object as targetObject, while the global target is its transform, which is what the follower
// members are given.
class Followers : public ForwarderFixture {
protected:
    Followers() {
        // The follower is created before the target; the late-refresh test relies on the follower
        // being updated ahead of what moves its target.
        follower = &Object("follower");
        target = &Object("targetObject");
        host.RunLua("target = targetObject.transform");
    }
    Vector3 Position() const { return follower->GetTransform().GetPosition(); }

    SceneObject* follower;
    SceneObject* target;
};

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
    // The tolerance absorbs float rounding from cameras and rotations, and the failure text shows
    // both vectors.
    if (engine::Approximately(a, b, 1e-4f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

TEST_F(Followers, AnOffsetIsKeptBelowTheTargetFromInsideTheCall) {
    target->GetTransform().SetPosition({3, 4, 5});
    host.RunLua("follower:KeepPositionOffest(target, 0, 1, 0)");
    // The offset is subtracted: (3, 4, 5) less (0, 1, 0) is (3, 3, 5). No frame has run yet, so
    // the call itself must place the follower.
    EXPECT_TRUE(Near(Position(), {3, 3, 5}));
    target->GetTransform().SetPosition({0, 0, 0});
    host.Step();
    EXPECT_TRUE(Near(Position(), {0, -1, 0}));
    host.RunLua("follower:StopPositionAction()");
    // Moving the target after the stop shows that the follower no longer reads it; it keeps the
    // position of its last step.
    target->GetTransform().SetPosition({9, 9, 9});
    host.Step();
    EXPECT_TRUE(Near(Position(), {0, -1, 0}));
}

TEST_F(Followers, TheScreenFormMapsAPointAboveTheTarget) {
    SceneObject& eye = *host.World().CreateObject("eye");
    eye.GetTransform().SetPosition({0, 0, -10});
    auto* camera = eye.AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Handing the object to Lua lets the script fetch the camera component itself, as the member
    // takes a camera and not a scene object.
    SetGlobal("eye", &eye);
    host.RunLua("camera = eye:GetComponent(Camera)");
    target->GetTransform().SetPosition({1, 2, 0});
    host.RunLua("follower:KeepScreenPositionOffest(target, camera, camera, 0, 1, 0)");
    // Here the offset is added, unlike in KeepPositionOffest: (1, 2, 0) plus (0, 1, 0) is (1, 3,
    // 0). The same camera is passed for both roles, so the result can be compared with the plain
    // world point.
    EXPECT_TRUE(Near(Position(), {1, 3, 0}));

    // Without a camera the follower stops where it is.
    host.RunLua("follower:KeepScreenPositionOffest(target, nil, camera, 0, 5, 0)");
    // The mode falls back to Null and the new offset of 5 is never applied.
    EXPECT_EQ(follower->GetComponent<Extends::PositionOffectExt>()->mOt, Extends::PositionOffectType::Null);
    EXPECT_TRUE(Near(Position(), {1, 3, 0}));
}

TEST_F(Followers, AChaseStepsAtItsSpeedAndArrivesOnEveryStepAtTheTarget) {
    target->GetTransform().SetPosition({2.5f, 0, 0});
    // Speed 10 over steps of 0.1 seconds moves one unit per frame, and the stop distance is 0.
    // From 0 to 2.5 the follower passes 1 and 2, and on the third step covers only the 0.5 that is
    // left.
    host.RunLua(R"(follower:KeepPositionFollow(target, 10, 0, function() log("arrived") end, function() log("lost") end))");
    EXPECT_TRUE(Near(Position(), {0, 0, 0}));  // no step inside the call
    host.Step(0.1f);
    EXPECT_TRUE(Near(Position(), {1, 0, 0}));
    host.Step(0.1f);
    EXPECT_TRUE(Near(Position(), {2, 0, 0}));
    EXPECT_EQ(Log(), "");
    host.Step(0.1f);
    EXPECT_TRUE(Near(Position(), {2.5f, 0, 0}));
    host.Step(0.1f, 2);
    // One entry comes from the step that reached the target and two from the steps after it:
    // arriving does not end the chase.
    EXPECT_EQ(Log(), "arrived arrived arrived");

    host.World().Destroy(target);  // at the end of the frame
    // In the first frame the target still exists and counts as reached once more. The second frame
    // finds it gone, calls the lost function and clears the mode, so the third logs nothing.
    host.Step(0.1f, 3);
    EXPECT_EQ(Log(), "arrived lost");
    EXPECT_EQ(follower->GetComponent<Extends::PositionOffectExt>()->mOt, Extends::PositionOffectType::Null);
}

TEST_F(Followers, AChaseThatStartsWithinTheStopDistanceArrivesWithoutMoving) {
    target->GetTransform().SetPosition({1, 0, 0});
    // The distance of 1 is already within the stop distance of 2, so the first step reports
    // arrival without moving. The lost function may be nil.
    host.RunLua(R"(follower:KeepPositionFollow(target, 10, 2, function() log("arrived") end, nil))");
    host.Step(0.1f);
    EXPECT_EQ(Log(), "arrived");
    EXPECT_TRUE(Near(Position(), {0, 0, 0}));
}

TEST_F(Followers, LosingTheTargetOutsideAChaseCallsNothing) {
    // The offset mode takes over from the chase, whose lost function must not fire when the target
    // disappears later.
    host.RunLua(R"(
        follower:KeepPositionFollow(target, 1, 0, nil, function() log("lost") end)
        follower:KeepPositionOffest(target, 0, 0, 0)
    )");
    host.World().Destroy(target);
    // Two steps are needed, since the target goes only at the end of the first.
    host.Step(0.1f, 2);
    EXPECT_EQ(Log(), "");
}

TEST_F(Followers, LateRefreshSeesTheTargetsMoveOfTheSameFrame) {
    host.RunLua("follower:KeepPositionOffest(target, 0, 0, 0)");
    // Updated after the follower, which was made first.
    auto* mover = host.World().CreateObject("mover")->AddComponent<Mover>();
    mover->step = {1, 0, 0};
    // As a child of the mover, the target shifts by one unit in x each frame.
    target->GetTransform().SetParent(&mover->GetTransform());
    host.Step();
    EXPECT_TRUE(Near(Position(), {0, 0, 0}));  // stepped before the move
    host.RunLua("follower:PositionAction_RefreshInLateUpdate(true)");
    host.Step();
    // The target is at 2 after the second frame's updates. A follower that ran before the mover
    // would have read 1, so 2 proves the late step.
    EXPECT_TRUE(Near(Position(), {2, 0, 0}));

    // With the camera rig, the late step waits for the rig's notification.
    follower->GetComponent<Extends::PositionOffectExt>()->useCameraRig = true;
    host.Step();
    // The third frame took the target to 3, but the follower stays at 2 until the rig's event
    // moves it.
    EXPECT_TRUE(Near(Position(), {2, 0, 0}));
    engine::CameraRig::RaiseCameraUpdated(nullptr);
    EXPECT_TRUE(Near(Position(), {3, 0, 0}));
    // Deactivating must end the subscription: the target goes on to 4, yet the event raised
    // afterwards leaves the follower at 3.
    follower->SetActive(false);
    host.Step();
    engine::CameraRig::RaiseCameraUpdated(nullptr);  // no longer listened to
    EXPECT_TRUE(Near(Position(), {3, 0, 0}));
}

TEST_F(Followers, RotationModes) {
    engine::Transform& self = follower->GetTransform();
    target->GetTransform().SetPosition({0, 0, 5});
    host.RunLua("follower:KeepRotationOffest_Forward(target)");
    host.Step();
    // The follower sits at the origin, so the direction to (0, 0, 5) is the unit vector (0, 0, 1).
    // Each later mode turns a different side of the follower towards the target.
    EXPECT_TRUE(Near(self.GetForward(), {0, 0, 1}));
    target->GetTransform().SetPosition({5, 0, 0});
    host.Step();
    EXPECT_TRUE(Near(self.GetForward(), {1, 0, 0}));
    host.RunLua("follower:KeepRotationOffest_Back(target)");
    host.Step();
    // With its back towards +x the follower looks along -x. The left mode below is checked the
    // same way, through the opposite right axis.
    EXPECT_TRUE(Near(self.GetForward(), {-1, 0, 0}));
    host.RunLua("follower:KeepRotationOffest_Up(target)");
    host.Step();
    EXPECT_TRUE(Near(self.GetUp(), {1, 0, 0}));
    host.RunLua("follower:KeepRotationOffest_Left(target)");
    host.Step();
    EXPECT_TRUE(Near(self.GetRight(), {-1, 0, 0}));

    // A target on the same spot leaves the rotation as it is.
    const engine::Quaternion before = self.GetRotation();
    // Equal positions give a zero direction, from which no rotation can be derived. The comparison
    // below is exact because the rotation must not be touched at all.
    target->GetTransform().SetPosition(self.GetPosition());
    host.RunLua("follower:KeepRotationOffest_Down(target)");
    host.Step();
    EXPECT_TRUE(self.GetRotation() == before);
}

TEST_F(Followers, AStaticRotationIsHeldWithoutATargetUntilReplaced) {
    engine::Transform& self = follower->GetTransform();
    host.RunLua("follower:KeepStaticRotationEuler(0, 3000, 0)");
    host.Step();
    const engine::Quaternion held = self.GetRotation();
    // If the held rotation were the identity, the checks that follow could pass without anything
    // being held.
    EXPECT_FALSE(engine::SameRotation(held, engine::Quaternion{}));
    // The rotation is overwritten from outside; the next step has to put the held one back.
    self.SetRotation(engine::Euler(10, 20, 30));
    host.Step();
    EXPECT_TRUE(engine::SameRotation(self.GetRotation(), held));

    target->GetTransform().SetPosition({0, 4, 0});
    host.RunLua("follower:KeepRotationOffest_Up(target)");
    host.Step();
    EXPECT_TRUE(Near(self.GetUp(), {0, 1, 0}));
    host.World().Destroy(target);
    // The target vanishes at the end of the first step, and the second step notices and resets the
    // mode. The static rotation had no target to lose.
    host.Step(1.0f / 60, 2);
    EXPECT_EQ(follower->GetComponent<Extends::RotationOffectExt>()->mOt, Extends::RotationOffectType::Null);
}

TEST_F(Followers, TheSameRotationInWorldOrLocalTerms) {
    SceneObject& turned = *host.World().CreateObject("turned");
    // Turning the parent by 90 degrees makes the follower's world and local rotation differ, so
    // mixing up the two forms fails a check. The flag false matches world rotations and true
    // matches local ones.
    turned.GetTransform().SetRotation(engine::Euler(0, 90, 0));
    follower->GetTransform().SetParent(&turned.GetTransform(), false);
    target->GetTransform().SetRotation(engine::Euler(0, 0, 45));
    host.RunLua("follower:KeepRotationSame(target, false)");
    host.Step();
    EXPECT_TRUE(engine::SameRotation(follower->GetTransform().GetRotation(), target->GetTransform().GetRotation()));
    host.RunLua("follower:KeepRotationSame(target, true)");
    host.Step();
    EXPECT_TRUE(engine::SameRotation(follower->GetTransform().GetLocalRotation(),
                                     target->GetTransform().GetLocalRotation()));
    host.RunLua("follower:StopRotationAction()");
    EXPECT_EQ(follower->GetComponent<Extends::RotationOffectExt>()->mOt, Extends::RotationOffectType::Null);
}

TEST_F(Followers, ScaleIsTheTargetsLessTheOffset) {
    target->GetTransform().SetLocalScale({3, 3, 3});
    host.RunLua("follower:KeepScaleOffest(target, 1, 0.5, 0)");
    // Per axis, 3 - 1 = 2, 3 - 0.5 = 2.5 and 3 - 0 = 3, already applied inside the call.
    EXPECT_TRUE(Near(follower->GetTransform().GetLocalScale(), {2, 2.5f, 3}));
    target->GetTransform().SetLocalScale({1, 1, 1});
    host.Step();
    // With the target at 1 the x axis comes to 1 - 1 = 0, which is applied as it is and not held
    // above zero.
    EXPECT_TRUE(Near(follower->GetTransform().GetLocalScale(), {0, 0.5f, 1}));

    SceneObject& bare = Object("bare");
    // Stopping on an object that never followed anything still adds the component, in the Null
    // mode.
    host.RunLua("bare:StopScaleAction()");
    ASSERT_NE(bare.GetComponent<Extends::ScaleOffectExt>(), nullptr);
    EXPECT_EQ(bare.GetComponent<Extends::ScaleOffectExt>()->mOt, Extends::ScaleOffectType::Null);
    // A nil target raises a Lua error that the script can catch with pcall.
    EXPECT_FALSE(host.Eval<bool>("pcall(function() follower:KeepScaleOffest(nil, 1, 1, 1) end)"));
}

}  // namespace
