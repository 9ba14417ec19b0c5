/*
 * Registers the component classes and extension members on one Lua state; the classes being
 * extended must already be exported when this runs.
 */
#include "src/bind/ComponentsBind.h"

namespace bind {

void BindComponents(lua::State& state) {
    RegisterListExt(state);
    RegisterScratchTest(state);
    RegisterUIRectLuaExtensions(state);
    RegisterTextComponents(state);
    RegisterTransformLuaExtensions(state);
    RegisterRandomRangeCollect(state);
    RegisterRandomSpeedCollect(state);
    RegisterJavaObjectLuaExtensions(state);
}

}  // namespace bind
