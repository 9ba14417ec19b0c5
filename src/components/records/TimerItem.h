#pragma once
// One scheduled, repeating callback of TimerManager. A plain record: the scheduler reads and
// writes its fields directly and owns the timing rule; the entry can only be stopped.
#include <functional>

namespace components {

// Receives the unscaled seconds since the entry last fired (or since it was added).
using TimerCallback = std::function<void(float)>;

class TimerItem {
public:
    TimerItem(float second, int looptime, TimerCallback func);

    // Finishes the entry; the scheduler drops it at its next pass without firing it. Harmless
    // after the entry was dropped. Main thread only, like the scheduler's pass.
    void remove();

    float second;                    // interval between firings
    int looptime;                    // firings to come: > 0 counts down, 0 finished, < 0 endless
    float Countdown_time = 0;        // seconds gathered toward the next firing
    float Last_Countdown_time = 0;   // carry-over left right after the previous firing
    TimerCallback func;
};

}  // namespace components
