/*
 * Gives Lua the screen's size and density, control of the sleep timeout and a way to change the
 * resolution.
 */
#include "platform/engine/core/Screen.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterScreen(State& state) {
    using engine::Screen;
    // sleepTimeout is the one property here with a setter; NeverSleep and SystemSetting are
    // constants bound beside it. Width and height change through SetResolution.
    lua::Library(state, "Screen")
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height)
        .StaticProperty("dpi", &Screen::dpi)
        .StaticProperty("sleepTimeout", &Screen::sleepTimeout, &Screen::SetSleepTimeout)
        .Static("SetResolution", [](int width, int height) { Screen::SetResolution(width, height); })
        .Constant("NeverSleep", Screen::NeverSleep)
        .Constant("SystemSetting", Screen::SystemSetting);
}

}  // namespace lua::bindings
