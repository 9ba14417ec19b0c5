#pragma once
// Frame times of one world. The clock is injected: each frame is advanced by a given real
// duration, so tests step exact times and the program decides between fixed and wall-clock steps.
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace engine {

class Clock {
public:
    // Starts a frame that took `realSeconds` of real time (>= 0).
    void Advance(float realSeconds);

    // Fixed steps: true while another step fits into the game time of this frame; the step then
    // counts as taken and deltaTime/time read the fixed step until EndFixedStep.
    bool BeginFixedStep();
    void EndFixedStep();
    bool InFixedStep() const { return inFixedStep_; }

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    std::int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);  // >= 0; 0 stops game time and fixed steps
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds);  // > 0
    // Longest frame the game time takes in one step (before scaling); unlimited by default,
    // so a test's long frame reads as exactly that long.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds);  // > 0

    // The system clock as UTC file time: 100-nanosecond ticks since 1601-01-01. A set source
    // replaces the system clock (tests give fixed stamps); an empty one restores it.
    std::int64_t utcFileTime() const;
    void SetUtcFileTimeSource(std::function<std::int64_t()> source) { utcFileTimeSource_ = std::move(source); }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double realtime_ = 0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = std::numeric_limits<float>::infinity();
    bool inFixedStep_ = false;
    std::function<std::int64_t()> utcFileTimeSource_;
};

}  // namespace engine
