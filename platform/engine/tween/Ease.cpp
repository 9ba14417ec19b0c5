/*
 * Evaluates each named curve as a closed formula of t and keeps no state, so a result depends on
 * the arguments alone.
 */
#include "platform/engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kBack = 1.70158f;           // about a 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half
}  // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(2 * kHalfPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        // The halves meet at 0.5: the first gives 2 x 0.25 = 0.5 and the second -1 + 3 x 0.5 =
        // 0.5, so the value does not jump.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            // With u running from -1 to 0 this is InBack mirrored; t = 0.5 gives 0.25 x 0.35 + 1,
            // about 1.09, already past the end.
            const float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InOutBack: {
            const float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
            const float v = u - 2;
            return 0.5f * (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2);
        }
    }
    // Reached only by a number outside the enumeration, which then eases like Linear.
    return t;
}

}  // namespace engine
