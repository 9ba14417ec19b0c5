#pragma once
// Number-to-integer conversion shared by every integer parameter and field of the layer.
// Truncates toward zero. NaN, both infinities and values out of range give the smallest
// integer of the type (the processor's own answer for an invalid conversion), which is
// negative and so, for repeat counts, endless.
#include <cstdint>

namespace lua {

std::int32_t ToInt32(double value);
std::int64_t ToInt64(double value);

}  // namespace lua
