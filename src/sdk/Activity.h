#pragma once
// The running Android activity, read from the player class's static field "currentActivity":
// a new counted handle that the caller owns (null when the phone has none). PackageInfo and
// DeviceInfo both take it this way; each query releases its own handle when it ends.
#include "platform/services/java/JavaObject.h"

namespace MySdk {

services::JavaObject CurrentActivity();

}  // namespace MySdk
