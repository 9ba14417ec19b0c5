#pragma once
// The per-frame work every running game needs, installed on a world in one call: web
// requests and asset operations polled at the start of each frame (so their results arrive on
// a frame after the request), the tweens, the clip players and state animators, the timeline
// directors, the physics step at each fixed step, the pointer events and the render step. Call
// once per world.
#include "platform/engine/core/World.h"
#include "platform/engine/tween/TweenRunner.h"

namespace engine {

struct StandardFrameHooks {
    World::HookId webRequests = 0;
    World::HookId assetOperations = 0;
    TweenHooks tweens;
    World::HookId animation = 0;
    World::HookId timelines = 0;
    World::HookId physics = 0;
    World::HookId events = 0;
    World::HookId render = 0;
};

StandardFrameHooks InstallStandardFrameHooks(World& world);

// The world's event system (EventSystem::Of) processing each frame, testing the interface
// graphics (GraphicRayTester) among its testers. Once per world.
World::HookId InstallEventSystem(World& world);

}  // namespace engine
