/*
 * Registers the engine's classes and then the platform services on the given Lua state.
 */
#include "src/bind/EngineBind.h"

#include "platform/lua/engine/EngineBindings.h"
#include "platform/lua/services/ServicesBindings.h"

namespace bind {

void BindEngine(lua::State& state) {
    lua::RegisterEngine(state);
    lua::RegisterServices(state);
}

}  // namespace bind
