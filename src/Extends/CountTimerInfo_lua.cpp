#include "platform/lua/Class.h"
#include "src/Extends/CountTimerInfo.h"
#include "src/bind/ExtendsBind.h"

namespace bind {

void RegisterCountTimerInfo(lua::State& state) {
    using Extends::CountTimerInfo;
    // looptime goes through the layer's integer rule: truncated toward zero, and NaN, the
    // infinities and values out of range give the smallest 32-bit integer, an endless count.
    lua::Class<CountTimerInfo>(state, "Extends.CountTimerInfo")
        .Constructor<float, int, lua::Function, bool>()
        .Method("remove", &CountTimerInfo::remove)
        .Variable("second", &CountTimerInfo::second)
        .Variable("looptime", &CountTimerInfo::looptime)
        .Variable("Countdown_time", &CountTimerInfo::Countdown_time)
        .Variable("Last_Countdown_time", &CountTimerInfo::Last_Countdown_time)
        .Variable("func", &CountTimerInfo::func)
        .Variable("isunscale", &CountTimerInfo::isunscale);
}

}  // namespace bind
