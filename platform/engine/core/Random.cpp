#include "platform/engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widen so that the span of the full int range does not overflow.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick(Generator())));
}

float Random::Range(float min, float max) {
    float result = min + (max - min) * value();
    // Rounding may step just past an end; the ends are promised to be included, not exceeded.
    float lo = std::min(min, max), hi = std::max(min, max);
    return std::clamp(result, lo, hi);
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reach 1 exactly, which a half-open distribution never does.
    constexpr std::uint32_t top = (1u << 24) - 1;
    return static_cast<float>(Generator()() & top) / static_cast<float>(top);
}

}  // namespace engine
