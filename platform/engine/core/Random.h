#pragma once
// The engine's one random generator. Seeded from the system at start; InitState makes a run
// repeatable. Main thread only.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max], both ends included; the bounds may come in either order.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float value();
};

}  // namespace engine
