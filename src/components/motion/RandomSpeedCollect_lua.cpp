/*
 * Exposes the random-launch collect effect to Lua through the shared registration template,
 * supplying only the class name and the get-or-add function.
 */
#include "src/bind/ComponentsBind.h"
#include "src/components/motion/CurrencyCollect_lua.h"
#include "src/components/motion/RandomSpeedCollect.h"

namespace bind {

void RegisterRandomSpeedCollect(lua::State& state) {
    using components::RandomSpeedCollect;
    RegisterCurrencyCollect<RandomSpeedCollect>(state, "RandomSpeedCollect", "getRandomSpeedCollect",
                                                &RandomSpeedCollect::getRandomSpeedCollect);
}

}  // namespace bind
