#include "src/bind/EngineBind.h"

#include "platform/lua/engine/EngineBindings.h"

namespace bind {

void BindEngine(lua::State& state) { lua::RegisterEngine(state); }

}  // namespace bind
