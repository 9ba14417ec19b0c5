#include "src/bind/ComponentsBind.h"

namespace bind {

void BindComponents(lua::State& state) { RegisterTextComponents(state); }

}  // namespace bind
