#include "src/bind/ComponentsBind.h"

namespace bind {

void BindComponents(lua::State& state) { RegisterListExt(state); }

}  // namespace bind
