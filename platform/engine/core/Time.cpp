/*
 * Forwards every call to the clock of whichever world is current at that moment. Nothing is cached
 * here, so the same getter can read a different clock after the current world changes.
 */
#include "platform/engine/core/Time.h"

#include "platform/engine/core/World.h"

namespace engine {

float Time::deltaTime() { return World::Current().GetClock().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().GetClock().unscaledDeltaTime(); }
double Time::time() { return World::Current().GetClock().time(); }
double Time::unscaledTime() { return World::Current().GetClock().unscaledTime(); }
double Time::fixedTime() { return World::Current().GetClock().fixedTime(); }
double Time::realtimeSinceStartup() { return World::Current().GetClock().realtimeSinceStartup(); }
std::int64_t Time::frameCount() { return World::Current().GetClock().frameCount(); }
float Time::timeScale() { return World::Current().GetClock().timeScale(); }
// The setters act on the same clock the getters read. The value is passed on unchanged, so any
// limit on it is up to the clock.
void Time::SetTimeScale(float scale) { World::Current().GetClock().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return World::Current().GetClock().fixedDeltaTime(); }
void Time::SetFixedDeltaTime(float seconds) { World::Current().GetClock().SetFixedDeltaTime(seconds); }
float Time::maximumDeltaTime() { return World::Current().GetClock().maximumDeltaTime(); }
void Time::SetMaximumDeltaTime(float seconds) { World::Current().GetClock().SetMaximumDeltaTime(seconds); }

}  // namespace engine
