/*
 * Exposes MapGrids to Lua, binding its fields and grid methods under their C++ names.
 */
#include <cstdint>

#include "platform/lua/Class.h"
#include "src/bind/ComponentsBind.h"
#include "src/bind/ScriptList.h"
#include "src/components/board/MapGrids.h"

// Has to be declared before anything instantiates this template for the same type, so it stands
// ahead of the registration that takes a ScriptList of these integers.
template <>
struct bind::ScriptListName<std::int32_t> {
    static constexpr const char* kLuaType = "List_int | integer[] | nil";
};

namespace bind {

// `grids` alone has a custom setter: it takes a ScriptList and moves its list into the field,
// replacing the pointer and not the cells of the old array.
void RegisterMapGrids(lua::State& state) {
    using components::MapGrids;
    lua::Class<MapGrids, engine::Behaviour>(state, "MapGrids")
        .Variable("col", &MapGrids::col)
        .Variable("row", &MapGrids::row)
        .Variable("gridSize", &MapGrids::gridSize)
        .Property("grids", &MapGrids::grids,
                  [](MapGrids& grid, ScriptList<std::int32_t> cells) { grid.grids = std::move(cells.list); })
        .Variable("brushId", &MapGrids::brushId)
        .Variable("showGraphs", &MapGrids::showGraphs)
        .Method("WorldPoint2GridIndex", &MapGrids::WorldPoint2GridIndex)
        .Method("getGridInfoByIndex", &MapGrids::getGridInfoByIndex)
        .Method("getGridInfoByWorldPoint", &MapGrids::getGridInfoByWorldPoint)
        .Method("setGridInfoByIndex", &MapGrids::setGridInfoByIndex)
        .Method("setGridInfoByWorldPoint", &MapGrids::setGridInfoByWorldPoint);
}

}  // namespace bind
