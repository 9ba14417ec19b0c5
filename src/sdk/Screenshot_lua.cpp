#include "platform/engine/render/Camera.h"
#include "platform/lua/Class.h"
#include "src/bind/SdkBind.h"
#include "src/sdk/Screenshot.h"

namespace bind {

void RegisterScreenshot(lua::State& state) {
    using MySdk::Screenshot;
    // Width and height arrive as integers truncated toward zero.
    lua::Class<Screenshot>(state, "Screenshot").Constructor<>().Static("takeScreenShot", &Screenshot::takeScreenShot);
}

}  // namespace bind
