/*
 * Places box colliders before a camera and asks the event system which object lies under a screen
 * point. The fixture installs the event system and puts the tester on the camera; the box helpers
 * fill the scene, and HitAt reduces the ordered hits to the name of the first. The tests then vary
 * depth, user interface on top, layer mask, viewport and the enabled flag.
 */
#include "platform/engine/input/ColliderPointerTester.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UIFixture.h"
#include "platform/engine/StandardFrameHooks.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"

namespace {

// The fixture's orthographic camera (10 pixels a world unit, looking along +z from z = -10)
// holding a collider tester; screen (100, 50) looks at the world's origin.
class ColliderPointerTesterTest : public enginetest::UIFixture {
protected:
    ColliderPointerTesterTest() {
        engine::InstallEventSystem(world);
        camera = AddCamera("cam", enginetest::kBlack);
        tester = camera->GetSceneObject().AddComponent<engine::ColliderPointerTester>();
    }

    engine::SceneObject& Box(const std::string& name, engine::Vector3 at) {
        engine::SceneObject& object = *world.CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        return object;
    }
    engine::SceneObject& Box2D(const std::string& name, engine::Vector3 at) {
        engine::SceneObject& object = *world.CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
        return object;
    }
    std::string HitAt(engine::Vector2 point) {
        const auto hits = engine::EventSystem::Of(world).RaycastAll(point);
        // The hits come sorted with the winner first; "-" stands for no hit at all.
        return hits.empty() ? "-" : hits.front().object->GetName();
    }

    engine::Camera* camera;
    engine::ColliderPointerTester* tester;
};

// Seen from z = -10, the far box begins 14 units away (its front face is at 5 - 1 = 4), the 2D
// plane 10 and the near box 4. Pixel 150 lies 5 units right of the centre, beyond the boxes' half
// width of 1.
TEST_F(ColliderPointerTesterTest, NearestColliderOf3DAnd2DWins) {
    Box("far", {0, 0, 5});
    EXPECT_EQ(HitAt({100, 50}), "far");
    Box2D("flat", {0, 0, 0});
    EXPECT_EQ(HitAt({100, 50}), "flat") << "the 2D plane lies before the far box";
    Box("near", {0, 0, -5});
    EXPECT_EQ(HitAt({100, 50}), "near");
    EXPECT_EQ(HitAt({150, 50}), "-");
}

TEST_F(ColliderPointerTesterTest, GraphicsComeFirst) {
    Box("box", {0, 0, 0});
    engine::Canvas* canvas = AddCanvas("ui");
    AddGraphic("panel", canvas->GetTransform(), {90, 40, 20, 20}, enginetest::kRed);
    EXPECT_EQ(HitAt({100, 50}), "panel");
}

TEST_F(ColliderPointerTesterTest, MaskViewportAndEnabledLimitIt) {
    engine::SceneObject& box = Box("box", {0, 0, 0});
    box.SetLayer(5);
    // Clears the bit of layer 5 alone; -1 below has all bits set, so that layer counts again.
    tester->eventMask = ~(1 << 5);
    EXPECT_EQ(HitAt({100, 50}), "-");
    tester->eventMask = -1;
    EXPECT_EQ(HitAt({100, 50}), "box");
    camera->SetRect({0, 0, 0.4f, 1});  // the camera now shows the left 80 pixels only
    EXPECT_EQ(HitAt({100, 50}), "-");
    camera->SetRect({0, 0, 1, 1});
    tester->SetEnabled(false);
    EXPECT_EQ(HitAt({100, 50}), "-");
}

}  // namespace
