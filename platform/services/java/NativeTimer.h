#pragma once
// The application's own play-time timer behind the Java bridge: made with the activity,
// startTimer(int intervalMs) marks the pause's start, stopTimer() returns a JSON array text of
// records {"session_time": ms since 1970 at the start, "caculate_time": seconds measured on the
// engine's real-time clock} and empties it: one record per startTimer, none when not started.
// A test that needs an exact answer registers the scripted form in its place.
#include <optional>
#include <string>

#include "platform/services/java/JavaClassDef.h"

namespace services {

inline constexpr const char* kNativeTimerClass = "com.gamehost.player.PlayTimer";

// The measuring class (one of the phone's classes).
JavaClassDef NativeTimerClass();
// A class of the same name whose stopTimer returns stopText as it is (nullopt: a Java null).
JavaClassDef NativeTimerClass(std::optional<std::string> stopText);

}  // namespace services
