#pragma once
// One pixel as four 8-bit channels, the form textures keep in memory.
#include <cstdint>

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace engine
