#include "src/sdk/Activity.h"

#include "platform/services/java/JavaClass.h"
#include "platform/services/java/PhoneClasses.h"

namespace MySdk {

services::JavaObject CurrentActivity() {
    services::JavaClass player(services::kPlayerClass);
    return player.GetStatic<services::JavaObject>("currentActivity");
}

}  // namespace MySdk
