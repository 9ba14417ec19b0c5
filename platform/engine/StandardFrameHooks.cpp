/*
 * Installs the per-frame systems on a world and returns their hook ids. GameRunner::Open calls
 * this after making the world and before loading the first scene, so the hooks are in place from
 * the first frame.
 */
#include "platform/engine/StandardFrameHooks.h"

#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/timeline/TimelineDirector.h"
#include "platform/engine/ui/GraphicRayTester.h"
#include "platform/engine/web/WebRequest.h"

namespace engine {

StandardFrameHooks InstallStandardFrameHooks(World& world) {
    StandardFrameHooks hooks;
    // Polled in BeginFrame, so a request made later in a frame gets its first poll no sooner than
    // the next one.
    hooks.webRequests = world.AddPhaseHook(FramePhase::BeginFrame, "web requests", [] { WebRequest::PollAll(); });
    hooks.assetOperations =
        world.AddPhaseHook(FramePhase::BeginFrame, "asset operations", [] { AssetOperation::PollAll(); });
    // Before physics and rendering: what the tweens move is simulated and drawn in that step.
    hooks.tweens = TweenRunner::Install(world);
    hooks.animation = AnimationSystem::Install(world);
    hooks.timelines = TimelineDirector::Install(world);
    hooks.physics = PhysicsScene::Install(world);
    hooks.events = InstallEventSystem(world);
    hooks.render = RenderSystem::Install(world);
    return hooks;
}

World::HookId InstallEventSystem(World& world) {
    // Each call adds another tester to the world's event system, hence once per world.
    // InstallStandardFrameHooks already makes this call, so a world set up there must not repeat
    // it.
    EventSystem::Of(world).AddRayTester(std::make_unique<GraphicRayTester>(world));
    return EventSystem::Install(world);
}

}  // namespace engine
