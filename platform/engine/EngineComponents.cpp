/*
 * Gathers the engine's component registrations into one start-up call. GameRunner::Open runs it
 * before the configure callback and before the first scene loads, because a component can be
 * created by name only once that name is registered.
 */
#include "platform/engine/EngineComponents.h"

#include "platform/engine/animation/AnimationComponents.h"
#include "platform/engine/behaviour/BehaviourComponents.h"
#include "platform/engine/core/LifecycleLogger.h"
#include "platform/engine/core/MainThreadDispatcherDrainer.h"
#include "platform/engine/physics/PhysicsComponents.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/mesh/MeshComponents.h"
#include "platform/engine/input/InputComponents.h"
#include "platform/engine/text/TextComponents.h"
#include "platform/engine/ui/UIComponents.h"
#include "platform/engine/timeline/TimelineComponents.h"

namespace engine {

// Keeps no state of its own: a second call just runs each registration again.
void EngineComponents::Register() {
    LifecycleLogger::Register();
    MainThreadDispatcherDrainer::Register();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterMeshComponents();
    RegisterInputComponents();
    RegisterTextComponents();
    RegisterUIComponents();
    RegisterAnimationComponents();
    RegisterBehaviourComponents();
    RegisterTimelineComponents();
}

}  // namespace engine
