/*
 * Turns a point into a cell index and reads or writes that cell in the shared array. The public
 * accessors pass their own name down to Get or Set, which obtain the array through Require and
 * then check the index. An unusable point becomes kNoCell, which that same check rejects, so the
 * point versions need no test of their own.
 */
#include "src/components/board/MapGrids.h"

#include <optional>
#include <string>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/lua/ErrorKinds.h"

namespace components {

namespace {

// Truncation toward zero; none where the conversion would be undefined (NaN, out of range).
std::optional<std::int32_t> Truncate(float quotient) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The upper bound is exclusive because 2147483648 is one past the largest 32-bit value.
    if (!(quotient >= -2147483648.0f && quotient < 2147483648.0f)) return std::nullopt;
    return static_cast<std::int32_t>(quotient);
}

}  // namespace

std::int32_t MapGrids::WorldPoint2GridIndex(float x, float y) const {
    const float w = gridSize.x;
    const float h = gridSize.y;
    // Adding half the grid's width moves the origin from the centre to the edge. With the default
    // 8 by 12 cells of size 1, point (0, 0) gives column 4 and row 6, hence index 4 + 8 * 6 = 52.
    const std::optional<std::int32_t> column = Truncate((w * static_cast<float>(col) * 0.5f + x) / w);
    const std::optional<std::int32_t> rowIndex = Truncate((h * static_cast<float>(row) * 0.5f + y) / h);
    if (!column || !rowIndex) return kNoCell;
    // Summed unsigned because signed overflow would be undefined.
    const auto sum = static_cast<std::uint32_t>(*column) +
                     static_cast<std::uint32_t>(col) * static_cast<std::uint32_t>(*rowIndex);
    return static_cast<std::int32_t>(sum);
}

std::vector<std::int32_t>& MapGrids::Require(std::string_view member) const {
    if (!grids) throw lua::NullReferenceError("MapGrids." + std::string(member), "grids");
    return *grids;
}

std::int32_t MapGrids::Get(std::string_view member, std::int32_t index) const {
    const std::vector<std::int32_t>& cells = Require(member);
    // The sign is tested first, since a negative index cast to size_t would become huge. A cell
    // that stores -1 reads the same as an index outside the array.
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) return -1;
    return cells[static_cast<std::size_t>(index)];
}

bool MapGrids::Set(std::string_view member, std::int32_t index, std::int32_t value) {
    std::vector<std::int32_t>& cells = Require(member);
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) return false;
    std::int32_t& cell = cells[static_cast<std::size_t>(index)];
    // Writing the value already there counts as no change.
    if (cell == value) return false;
    cell = value;
    return true;
}

std::int32_t MapGrids::getGridInfoByIndex(std::int32_t index) const { return Get("getGridInfoByIndex", index); }

std::int32_t MapGrids::getGridInfoByWorldPoint(float x, float y) const {
    return Get("getGridInfoByWorldPoint", WorldPoint2GridIndex(x, y));
}

bool MapGrids::setGridInfoByIndex(std::int32_t index, std::int32_t value) {
    return Set("setGridInfoByIndex", index, value);
}

bool MapGrids::setGridInfoByWorldPoint(float x, float y, std::int32_t value) {
    return Set("setGridInfoByWorldPoint", WorldPoint2GridIndex(x, y), value);
}

void MapGrids::Register() {
    engine::ComponentRegistry::Register<MapGrids>("MapGrids")
        .Field("col", &MapGrids::col)
        .Field("row", &MapGrids::row)
        .Field("gridSize", &MapGrids::gridSize)
        .Field("grids", &MapGrids::grids)
        .Field("brushId", &MapGrids::brushId)
        .Field("showGraphs", &MapGrids::showGraphs);
}

}  // namespace components
