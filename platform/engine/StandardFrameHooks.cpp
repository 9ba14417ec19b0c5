#include "platform/engine/StandardFrameHooks.h"

#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/GraphicRayTester.h"
#include "platform/engine/web/WebRequest.h"

namespace engine {

StandardFrameHooks InstallStandardFrameHooks(World& world) {
    StandardFrameHooks hooks;
    hooks.webRequests = world.AddPhaseHook(FramePhase::BeginFrame, "web requests", [] { WebRequest::PollAll(); });
    hooks.assetOperations =
        world.AddPhaseHook(FramePhase::BeginFrame, "asset operations", [] { AssetOperation::PollAll(); });
    hooks.events = InstallEventSystem(world);
    hooks.render = RenderSystem::Install(world);
    return hooks;
}

std::unique_ptr<EventSystem> InstallEventSystem(World& world) {
    auto events = std::make_unique<EventSystem>(world);
    events->AddRayTester(std::make_unique<GraphicRayTester>(world));
    return events;
}

}  // namespace engine
