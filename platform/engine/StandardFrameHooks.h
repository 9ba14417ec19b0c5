#pragma once
// The per-frame work every running game needs, installed on a world in one call: web
// requests and asset operations polled at the start of each frame (so their results arrive on
// a frame after the request), the pointer events and the render step. Call once per world.
#include <memory>

#include "platform/engine/core/World.h"
#include "platform/engine/input/EventSystem.h"

namespace engine {

struct StandardFrameHooks {
    World::HookId webRequests = 0;
    World::HookId assetOperations = 0;
    World::HookId render = 0;
    // Processes pointer input while it lives; destroy it before the world.
    std::unique_ptr<EventSystem> events;
};

StandardFrameHooks InstallStandardFrameHooks(World& world);

// An event system for the world that tests the interface graphics (GraphicRayTester).
std::unique_ptr<EventSystem> InstallEventSystem(World& world);

}  // namespace engine
