#pragma once
// One timed repeat of TimerExt: a Lua function called every `second` seconds, `looptime` times.
// Scripts read and write every field; a record is stepped only by the TimerExt that made it.
#include "platform/lua/Function.h"

namespace Extends {

class CountTimerInfo {
public:
    CountTimerInfo(float second, int looptime, lua::Function func, bool isunscale);

    // Finishes the record; its TimerExt takes it out, without a call, at its next visit.
    void remove() { looptime = 0; }

    float second;                   // interval between firings
    int looptime;                   // firings to come: > 0 counts down, 0 finished, < 0 endless
    float Countdown_time = 0;       // seconds gathered toward the next firing
    float Last_Countdown_time = 0;  // carry-over left after the last firing
    lua::Function func;             // called at each firing with the seconds since the previous one
    bool isunscale;                 // counts real time rather than game time
};

}  // namespace Extends
