#include "src/Extends/CountTimerInfo.h"

#include <utility>

namespace Extends {

CountTimerInfo::CountTimerInfo(float second, int looptime, lua::Function func, bool isunscale)
    : second(second), looptime(looptime), func(std::move(func)), isunscale(isunscale) {}

}  // namespace Extends
