#pragma once
// The named easing curves a tween shapes its progress with: progress t in [0, 1] in, eased
// progress out, 0 at 0 and 1 at 1. The Back curves overshoot (In below 0 at the start, Out past 1
// before the end).
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

float EaseValue(Ease ease, float t);

}  // namespace engine
