#pragma once
// A rectangular grid of whole-number cell values over a flat map, centred on the origin of the
// plane the caller gives points in; the component applies no transform of its own. Cells count
// row by row: column c of row r is c + col * r. Only the final index is checked, against the
// length of `grids` (not col * row), so a point right of the grid runs into the next row.
// Scripts drive it; it has no frame hooks.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"

namespace components {

class MapGrids : public engine::Behaviour {
public:
    using Cells = std::shared_ptr<std::vector<std::int32_t>>;

    // The index WorldPoint2GridIndex gives where a quotient is not a number or out of the 32-bit
    // range (a zero cell size, a point far away): below every array.
    static constexpr std::int32_t kNoCell = -1;

    std::int32_t col = 8;
    std::int32_t row = 12;
    engine::Vector2 gridSize{1, 1};
    Cells grids;  // shared with scripts; unset until a scene or a script gives it
    std::int32_t brushId = 1;  // for an editing tool; never read here
    bool showGraphs = true;    // for an editing view; never read here

    // Each quotient truncated toward zero, in single precision; the sum wraps around in 32 bits.
    std::int32_t WorldPoint2GridIndex(float x, float y) const;

    // The cell's value, or -1 for an index outside `grids`. lua::NullReferenceError without `grids`.
    std::int32_t getGridInfoByIndex(std::int32_t index) const;
    std::int32_t getGridInfoByWorldPoint(float x, float y) const;
    // Whether the stored value changed; false, writing nothing, for an index outside `grids`.
    bool setGridInfoByIndex(std::int32_t index, std::int32_t value);
    bool setGridInfoByWorldPoint(float x, float y, std::int32_t value);

    // With its stored fields, under their own names.
    static void Register();

private:
    std::vector<std::int32_t>& Require(std::string_view member) const;
    std::int32_t Get(std::string_view member, std::int32_t index) const;
    bool Set(std::string_view member, std::int32_t index, std::int32_t value);
};

}  // namespace components
