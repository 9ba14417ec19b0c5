#include "src/bind/SdkBind.h"

namespace bind {

void BindSdk(lua::State& state) {
    RegisterPackageInfo(state);
    RegisterDeviceInfo(state);
    RegisterScreenshot(state);
}

}  // namespace bind
