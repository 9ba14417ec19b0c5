/*
 * Exposes the scatter-then-collect effect to Lua through the shared registration template,
 * supplying only the class name and the get-or-add function.
 */
#include "src/bind/ComponentsBind.h"
#include "src/components/motion/CurrencyCollect_lua.h"
#include "src/components/motion/RandomRangeCollect.h"

namespace bind {

void RegisterRandomRangeCollect(lua::State& state) {
    using components::RandomRangeCollect;
    RegisterCurrencyCollect<RandomRangeCollect>(state, "RandomRangeCollect", "getRandomRangeCollect",
                                                &RandomRangeCollect::getRandomRangeCollect);
}

}  // namespace bind
