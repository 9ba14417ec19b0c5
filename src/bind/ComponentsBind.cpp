#include "src/bind/ComponentsBind.h"

namespace bind {

void BindComponents(lua::State& state) {
    RegisterTransformLuaExtensions(state);
    RegisterRandomRangeCollect(state);
    RegisterRandomSpeedCollect(state);
}

}  // namespace bind
