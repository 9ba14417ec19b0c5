#include "src/components/records/TimerItem.h"

#include <utility>

namespace components {

TimerItem::TimerItem(float second, int looptime, TimerCallback func)
    : second(second), looptime(looptime), func(std::move(func)) {}

void TimerItem::remove() { looptime = 0; }

}  // namespace components
