/*
 * Gives Lua the current acceleration reading as a read-only property of a static Input library.
 */
#include "platform/engine/core/Input.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterInput(State& state) {
    lua::Library(state, "Input").StaticProperty("acceleration", &engine::Input::acceleration);
}

}  // namespace lua::bindings
