/*
 * Installs the standard hooks on a fresh world and checks that stepping it drives web requests,
 * asset operations, rendering, physics and tweens. Installation returns handles, and removing one
 * through the world stops that work alone. The tests prove a removal by changing something a
 * further run would show, then stepping again.
 */
#include "platform/engine/StandardFrameHooks.h"

#include <gtest/gtest.h>

#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Framebuffer.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/web/WebRequest.h"
#include "tests/support/TempFolder.h"

// Requests made before a frame finish in it; the same frame draws the cameras.
TEST(StandardFrameHooks, PollRequestsAndOperationsAndRenderEachFrame) {
    // The framebuffer is read at (3, 3) below, which lies inside this small screen.
    engine::Screen::SetResolution(8, 8);
    engine::World world;
    const engine::StandardFrameHooks hooks = engine::InstallStandardFrameHooks(world);
    auto* camera = world.CreateObject("cam")->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0, 0, 1, 1});

    testsupport::TempFolder folder;
    engine::WebRequest request("file://" + folder.Write("a.txt", "bytes").string());
    request.SendWebRequest();
    const auto unload = engine::Resources::UnloadUnusedAssets();
    // Neither call completes on the spot, so the finished state after the step is the work of the
    // hooks.
    EXPECT_FALSE(request.isDone());
    EXPECT_FALSE(unload->isDone());
    world.Step(0.1f);
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.downloadHandler().text(), "bytes");
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(engine::Framebuffer::Screen().GetPixel(3, 3).b, 1.0f);

    world.RemovePhaseHook(hooks.render);
    // A red background would bring the blue channel to 0 if the camera were drawn again, so a blue
    // of 1 means the old picture was kept.
    camera->SetBackgroundColor({1, 0, 0, 1});
    world.Step(0.1f);
    EXPECT_EQ(engine::Framebuffer::Screen().GetPixel(3, 3).b, 1.0f);  // no render step any more
    engine::Screen::Reset();
}

// A body falls at each fixed step of a frame: two fixed steps in a frame of 0.04 s.
TEST(StandardFrameHooks, RunThePhysicsAtEachFixedStep) {
    engine::World world;
    engine::InstallStandardFrameHooks(world);
    engine::SceneObject* ball = world.CreateObject("ball");
    ball->AddComponent<engine::SphereCollider>();
    auto* body = ball->AddComponent<engine::Rigidbody>();
    world.Step(0.04f);
    // Gravity adds -0.1962 in each of the two steps of 0.02 s, -0.3924 together; a single step
    // would leave half of that.
    EXPECT_NEAR(body->GetVelocity().y, -9.81f * 0.04f, 1e-4f);
    EXPECT_LT(ball->GetTransform().GetPosition().y, 0);
}

// The tweens step every frame, until their hook is removed.
TEST(StandardFrameHooks, StepTheTweens) {
    engine::World world;
    const engine::StandardFrameHooks hooks = engine::InstallStandardFrameHooks(world);
    float value = 0;
    engine::TweenRunner::Of(world)
        .Float([&] { return value; }, [&](float v) { value = v; }, 1, 1)
        ->SetEase(engine::Ease::Linear);
    world.Step(0.5f);
    // The tween goes from 0 to 1 in one second, so half a second at linear ease gives exactly 0.5.
    EXPECT_EQ(value, 0.5f);
    world.RemovePhaseHook(hooks.tweens.frame);
    // With the hook still in place this step would bring the value to 0.75.
    world.Step(0.25f);
    EXPECT_EQ(value, 0.5f);
}
