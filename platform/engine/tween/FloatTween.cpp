/*
 * Captures the start once in Begin and computes each value afresh from it, so the rounding of
 * snapping does not build up from step to step.
 */
#include "platform/engine/tween/FloatTween.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

FloatTween::FloatTween(Getter getter, Setter setter, float endValue, float duration, bool snapping)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue), snapping_(snapping) {
    // Tests the members, since the parameters have already been moved from.
    if (!getter_ || !setter_) throw std::invalid_argument("a float tween needs a getter and a setter");
}

void FloatTween::Begin() { start_ = getter_(); }

float FloatTween::Length() const { return std::fabs(end_ - start_); }

void FloatTween::Apply(float eased, int loop) {
    const float change = end_ - start_;
    float value = start_ + change * eased;
    // From 2 to 5, halfway through loop 2: 2 + 1.5 + 2 x 3 = 9.5, which snapping then makes 10.
    if (const int moves = Increments(loop)) value += change * static_cast<float>(moves);
    if (snapping_) value = std::round(value);
    setter_(value);
}

void FloatTween::ReleaseValue() {
    getter_ = nullptr;
    setter_ = nullptr;
}

}  // namespace engine
