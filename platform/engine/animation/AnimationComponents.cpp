/*
 * Registers by name what animation needs for loading: first the stored values, clips and graphs,
 * then the two components that play them.
 */
#include "platform/engine/animation/AnimationComponents.h"

#include "platform/engine/animation/AnimClip.h"
#include "platform/engine/animation/AnimGraph.h"
#include "platform/engine/animation/ClipPlayer.h"
#include "platform/engine/animation/Curve.h"
#include "platform/engine/animation/StateAnimator.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents() {
    RegisterCurvePoint();
    RegisterAnimClip();
    RegisterAnimGraph();
    // The callable names are also what clip events look up: an event whose operation is "Stop"
    // reaches a ClipPlayer on the animated object through this entry. Changing a name here breaks
    // stored clips that use it.
    ComponentRegistry::Register<ClipPlayer>("ClipPlayer")
        .Field("clips", &ClipPlayer::clips)
        .Field("playOnStart", &ClipPlayer::playOnStart)
        .Field("speed", &ClipPlayer::speed)
        .Callable("Play", &ClipPlayer::Play)
        .Callable("Stop", &ClipPlayer::Stop);
    ComponentRegistry::Register<StateAnimator>("StateAnimator")
        .Field("graph", &StateAnimator::graph)
        .Field("speed", &StateAnimator::speed)
        .Callable("PlayState", &StateAnimator::PlayState)
        .Callable("SetTrigger", &StateAnimator::SetTrigger)
        .Callable("ResetTrigger", &StateAnimator::ResetTrigger);
}

}  // namespace engine
