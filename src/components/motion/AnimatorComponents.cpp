/*
 * Ties the animation components and data assets to the string names under which the engine knows
 * them, and ties their field names to members. One function does it all: each chain registers a
 * type and then adds its fields. Assets go to DataAssetRegistry and components to
 * ComponentRegistry. Members that hold running state, such as the frame and delay timers of
 * AnimationClip2DPlay, are left out. The strings are independent of the C++ identifiers, so
 * renaming a member doesn't require changing its string.
 */
#include "src/components/motion/AnimatorComponents.h"

#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/assets/DataAssetRegistry.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "src/components/motion/AnimationClip2D.h"
#include "src/components/motion/AnimationClip2DPlay.h"
#include "src/components/motion/AnimationCurveTutor.h"
#include "src/components/motion/DungeonCharacterAnimator.h"
#include "src/components/motion/FogOfWarAlphaPositioner.h"
#include "src/components/motion/LogoShineAnimator.h"
#include "src/components/motion/NightAndDayMaskAnimator.h"
#include "src/components/motion/RandomAnimBehaviour.h"
#include "src/components/motion/Rotate.h"
#include "src/components/motion/UVAnimator.h"

namespace components {

void RegisterAnimatorComponents() {
    using engine::ComponentRegistry;
    // A clip holds only frames and timing. The playback position lives in AnimationClip2DPlay, so
    // several players can share one clip without disturbing each other.
    engine::DataAssetRegistry::Register<AnimationClip2D>("AnimationClip2D")
        .Field("firstDelayTime", &AnimationClip2D::firstDelayTime)
        .Field("frames", &AnimationClip2D::frames)
        .Field("frameDelayTime", &AnimationClip2D::frameDelayTime)
        .Field("loop", &AnimationClip2D::loop)
        .Field("loopDelayTime", &AnimationClip2D::loopDelayTime);
    // Awake passes the stored nowPlayAnimation to Play, so that index decides whether playback
    // starts: 0 or above sets play to true, a negative one sets it to false. Play is also
    // registered as a callable, which lets event lists start a clip.
    ComponentRegistry::Register<AnimationClip2DPlay>("AnimationClip2DPlay")
        .Field("spriteRenderer", &AnimationClip2DPlay::spriteRenderer)
        .Field("animations", &AnimationClip2DPlay::animations)
        .Field("play", &AnimationClip2DPlay::play)
        .Field("nowPlayAnimation", &AnimationClip2DPlay::nowPlayAnimation)
        .Callable("Play", &AnimationClip2DPlay::Play);
    ComponentRegistry::Register<UVAnimator>("UVAnimator")
        .Field("USpeed", &UVAnimator::USpeed)
        .Field("VSpeed", &UVAnimator::VSpeed);
    ComponentRegistry::Register<NightAndDayMaskAnimator>("NightAndDayMaskAnimator")
        .Field("maxScale", &NightAndDayMaskAnimator::maxScale)
        .Field("speed", &NightAndDayMaskAnimator::speed);
    ComponentRegistry::Register<LogoSpecularityAnimator>("LogoSpecularityAnimator")
        .Field("startX", &LogoSpecularityAnimator::startX)
        .Field("endX", &LogoSpecularityAnimator::endX)
        .Field("speed", &LogoSpecularityAnimator::speed)
        .Field("delay", &LogoSpecularityAnimator::delay);
    // Registered by name alone, with no fields.
    ComponentRegistry::Register<DungeonCharacterAnimator>("DungeonCharacterAnimator");
    ComponentRegistry::Register<FogOfWarAlphaPositioner>("FogOfWarAlphaPositioner")
        .Field("dungeonCharacter", &FogOfWarAlphaPositioner::dungeonCharacter);
    ComponentRegistry::Register<Rotate>("Rotate").Field("m_RotationSpeed", &Rotate::m_RotationSpeed);
    // An asset like AnimationClip2D, not a component, although its name ends in Behaviour.
    engine::DataAssetRegistry::Register<RandomAnimBehaviour>("RandomAnimBehaviour")
        .Field("randomName", &RandomAnimBehaviour::randomName);
    ComponentRegistry::Register<AnimationCurveTutor>("AnimationCurveTutor").Field("curve", &AnimationCurveTutor::curve);
}

}  // namespace components
