#pragma once
// One pixel as four 8-bit channels, the form textures keep in memory.
#include <cmath>
#include <cstdint>

#include "platform/engine/core/Math.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    // Each channel clamped to [0, 1] (NaN as 0), times 255, to the nearest integer, ties to even.
    static Color32 FromColor(Color c) {
        auto byte = [](float v) {
            if (!(v > 0)) return std::uint8_t{0};
            if (v >= 1) return std::uint8_t{255};
            return static_cast<std::uint8_t>(std::nearbyint(v * 255.0f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace engine
