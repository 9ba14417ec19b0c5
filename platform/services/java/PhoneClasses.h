#pragma once
// The phone's own Java classes behind the bridge, as the game calls them. Each answers from the
// current device profile at the moment of the call (docs/device-profile.md); the class list and
// what each member reads is in docs/java-bridge.md.
#include <vector>

#include "platform/services/java/JavaClassDef.h"

namespace services {

// The player class whose static object field "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "com.gamehost.player.GamePlayer";
inline constexpr const char* kActivityClass = "com.gamehost.player.GameActivity";

std::vector<JavaClassDef> PhoneClasses();

}  // namespace services
