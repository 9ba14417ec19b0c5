#pragma once
// Script-facing static access to the current world's clock (see Clock for the meanings).
// Every call needs a current world and throws std::logic_error without one.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double fixedTime();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

private:
    Time() = delete;
};

}  // namespace engine
