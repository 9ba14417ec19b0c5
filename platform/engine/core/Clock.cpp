/*
 * Moves real, unscaled and scaled time on once per frame, then lets fixed time catch up with
 * scaled time in whole steps. A frame calls Advance, then BeginFixedStep until it returns false,
 * with EndFixedStep after each step. Arguments are checked before anything is stored, so a throw
 * leaves the clock as it was.
 */
#include "platform/engine/core/Clock.h"

#include <algorithm>
#include <chrono>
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
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a frame of 0.5 s
    // adds 0.2 s of game time, while unscaled time gains the full 0.5 s.
    deltaTime_ = std::min(realSeconds, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
}

bool Clock::BeginFixedStep() {
    // With a step of 0.02 and time at 0.05, two steps run and the remaining 0.01 waits for a later
    // frame.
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
    // Infinity is accepted, unlike in the other setters, and lifts the cap.
    if (std::isnan(seconds) || seconds <= 0) throw std::invalid_argument("maximum frame time must be positive");
    maximumDeltaTime_ = seconds;
}

std::int64_t Clock::utcFileTime() const {
    if (utcFileTimeSource_) return utcFileTimeSource_();
    // Ticks from 1601-01-01 to the Unix epoch.
    constexpr std::int64_t kEpochTicks = 116444736000000000;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    // Ticks are 100 ns long, so one second after the Unix epoch gives 116444736010000000.
    return kEpochTicks + std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
