/*
 * Runs the five registrations of this subsystem on the given Lua state, in order.
 */
#include "src/bind/SdkBind.h"

namespace bind {

void BindSdk(lua::State& state) {
    RegisterPackageInfo(state);
    RegisterDeviceInfo(state);
    RegisterScreenshot(state);
    RegisterCallBacks(state);
    RegisterHomeScreen(state);
}

}  // namespace bind
