#include "platform/engine/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// Times are sums of floats in doubles; this absorbs the rounding so that, say, three frames
// of exactly one fixed step each give three fixed steps.
constexpr double kFixedSlack = 1e-7;

void RequireFinite(float value, const char* what) {
    if (!std::isfinite(value)) throw std::invalid_argument(std::string(what) + " must be a finite number");
}
}  // namespace

void Clock::Advance(float realSeconds) {
    RequireFinite(realSeconds, "frame time");
    if (realSeconds < 0) throw std::invalid_argument("frame time must not be negative");
    ++frameCount_;
    realtime_ += realSeconds;
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    deltaTime_ = std::min(realSeconds, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
}

bool Clock::BeginFixedStep() {
    if (fixedTime_ + fixedDeltaTime_ > time_ + kFixedSlack) return false;
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
}

void Clock::EndFixedStep() { inFixedStep_ = false; }

void Clock::SetTimeScale(float scale) {
    RequireFinite(scale, "time scale");
    if (scale < 0) throw std::invalid_argument("time scale must not be negative");
    timeScale_ = scale;
}

void Clock::SetFixedDeltaTime(float seconds) {
    RequireFinite(seconds, "fixed step");
    if (seconds <= 0) throw std::invalid_argument("fixed step must be positive");
    fixedDeltaTime_ = seconds;
}

void Clock::SetMaximumDeltaTime(float seconds) {
    if (std::isnan(seconds) || seconds <= 0) throw std::invalid_argument("maximum frame time must be positive");
    maximumDeltaTime_ = seconds;
}

}  // namespace engine
