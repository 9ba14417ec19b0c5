// MapGrids as scripts use it: the cell index of a point, reads and writes by index and by point,
// the list it shares with scripts, and the scene fields.
#include "src/components/board/MapGrids.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/SceneBuilder.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using components::MapGrids;

// The tests drive a MapGrids component through Lua, as the global mg, and also look at the native
// object behind it. A point is turned into a cell index, and that index reads or writes the grids
// list, whose length alone decides whether a cell exists. Both languages hold the same list, so a
// write from either side is seen by the other. The fixture makes the component without cells, so a
// test has to call Cells or assign a list before reading or writing.
class MapGridsLua : public extendstest::ForwarderFixture {
protected:
    MapGridsLua() {
        grid = Object("board").AddComponent<MapGrids>();
        SetGlobal("mg", grid);
    }
    // 0, 1, 2, ... as the grid's cells, through a native list.
    void Cells(int count) {
        // Each cell holds its own index, so a value read back tells which cell was reached.
        host.RunLua("local cells = List_int.New() for i = 0, " + std::to_string(count - 1) +
                    " do cells:Add(i) end mg.grids = cells");
    }
    // The point is pasted in as Lua source and has to be two numbers separated by a comma.
    int Index(const std::string& point) { return host.Eval<int>("mg:WorldPoint2GridIndex(" + point + ")"); }

    MapGrids* grid;
};

TEST_F(MapGridsLua, CellIndexOfAPoint) {
    struct Case {
        const char* size;
        const char* point;
        int index;
    };
    // Half the grid is added to the quotient before the fraction is cut off. On 8 columns and 12
    // rows, (0, 0) lies in column 4 of row 6, so 6 * 8 + 4 = 52. With cells of 2 by 0.5, (3,
    // -2.75) gives 1.5 + 4 = 5.5 and -5.5 + 6 = 0.5, that is column 5 of row 0. At x = -4.5 the
    // sum is -0.5, which is cut to column 0.
    const Case cases[] = {
        {"1, 1", "0, 0", 52},      {"1, 1", "-4, -6", 0},   {"1, 1", "3.99, 5.99", 95},
        {"1, 1", "-4.5, -6", 0},   // truncation toward zero, not flooring
        {"1, 1", "4.5, -6", 8},    // no clamping: right of the grid runs into the next row
        {"2, 0.5", "3, -2.75", 5}, {"2, 0.5", "1, 0.3", 52}, {"2, 0.5", "-9, 0", 48},
        // A quotient that is not a number or outside 32 bits gives no cell.
        {"0, 1", "0, 0", -1},      {"0, 1", "1, 0", -1},    {"1, 0", "0, -1", -1},
        {"1, 1", "1e30, 0", -1},   {"1, 1", "0, -1e30", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " at " + c.point);
        // The size is set anew for each row, so no case depends on the one before it.
        host.RunLua(std::string("mg.gridSize = Vector2.New(") + c.size + ")");
        EXPECT_EQ(Index(c.point), c.index);
    }
}

TEST_F(MapGridsLua, IndexSumWrapsInThirtyTwoBits) {
    // Column 0 of row 65536 of a grid 65536 wide: 2^32, which wraps to cell 0.
    Cells(4);
    // Half the width, 32768, cancels the x of -32768, and half the height, 1, lifts y from 65535
    // to row 65536.
    host.RunLua("mg.col = 65536 mg.row = 2");
    EXPECT_EQ(Index("-32768, 65535"), 0);
    EXPECT_EQ(host.Eval<int>("mg:getGridInfoByWorldPoint(-32768, 65535)"), 0);
}

TEST_F(MapGridsLua, ReadsAndWritesByIndexAndPoint) {
    Cells(96);
    struct Case {
        const char* call;
        const char* result;
    };
    // The rows share one grid and run in order: cell 3 reads 7 only because the row before wrote
    // it. A write reports true when it changes the value, and false both for a missing cell and
    // for a value already there.
    const Case cases[] = {
        {"mg:getGridInfoByIndex(-1)", "-1"},
        {"mg:getGridInfoByIndex(96)", "-1"},
        {"mg:getGridInfoByIndex(95)", "95"},
        {"mg:getGridInfoByWorldPoint(0, 0)", "52"},
        {"mg:getGridInfoByWorldPoint(1e30, 0)", "-1"},
        {"mg:setGridInfoByIndex(-1, 7)", "false"},
        {"mg:setGridInfoByIndex(96, 7)", "false"},
        {"mg:setGridInfoByIndex(3, 3)", "false"},  // the value it holds
        {"mg:setGridInfoByIndex(3, 7)", "true"},
        {"mg:getGridInfoByIndex(3)", "7"},
        {"mg:setGridInfoByWorldPoint(0, 0, 52)", "false"},
        {"mg:setGridInfoByWorldPoint(0, 0, -5)", "true"},
        {"mg:getGridInfoByIndex(52)", "-5"},
        {"mg:setGridInfoByWorldPoint(0, 1e30, 1)", "false"},
    };
    // Going through tostring lets numbers and booleans share one column of expected text.
    for (const Case& c : cases) EXPECT_EQ(host.Eval<std::string>(std::string("tostring(") + c.call + ")"), c.result) << c.call;
    EXPECT_EQ(grid->grids->size(), 96u) << "nothing written outside";
}

TEST_F(MapGridsLua, OnlyTheListsOwnLengthBoundsTheIndex) {
    Cells(10);
    EXPECT_EQ(host.Eval<int>("mg:getGridInfoByWorldPoint(0, 0)"), -1) << "cell 52 of an 8 x 12 grid";
    EXPECT_FALSE(host.Eval<bool>("mg:setGridInfoByWorldPoint(0, 0, 1)"));
    // Column 8 lies right of the grid, but index 8 is within the ten cells, so the read succeeds.
    EXPECT_EQ(host.Eval<int>("mg:getGridInfoByWorldPoint(4.5, -6)"), 8);
    host.RunLua("mg.col = 2 mg.row = 2");
    EXPECT_EQ(host.Eval<int>("mg:getGridInfoByIndex(9)"), 9) << "col x row does not bound it either";
}

TEST_F(MapGridsLua, WithoutCellsEveryAccessFails) {
    for (const std::string call : {"getGridInfoByIndex(0)", "getGridInfoByWorldPoint(0, 0)", "setGridInfoByIndex(0, 1)",
                                   "setGridInfoByWorldPoint(0, 0, 1)"}) {
        // The error names the method without its arguments, so the text is cut at the opening
        // parenthesis.
        const std::string member = call.substr(0, call.find('('));
        EXPECT_EQ(ErrorOf("mg:" + call), "MapGrids." + member + ": null reference: grids is not set");
    }
    Cells(2);
    // Assigning nil takes the list away again, leaving the same state as a component that was
    // given none.
    host.RunLua("mg.grids = nil");
    EXPECT_FALSE(grid->grids);
}

TEST_F(MapGridsLua, SharesTheScriptsListAndCopiesATable) {
    host.RunLua("cells = ListExt.CreateIntList() cells:Add(4) mg.grids = cells");
    // The getter hands back the very object that was assigned, not a new wrapper around the same
    // list.
    EXPECT_TRUE(host.Eval<bool>("rawequal(mg.grids, cells)"));
    // The native list counts from 0, unlike a Lua table, and both changes come after the
    // assignment to prove the sharing.
    host.RunLua("cells[0] = 9 cells:Add(1)");
    EXPECT_EQ(*grid->grids, (std::vector<std::int32_t>{9, 1}));
    EXPECT_TRUE(host.Eval<bool>("mg:setGridInfoByIndex(1, 2)"));
    EXPECT_EQ(host.Eval<int>("cells[1]"), 2);

    // Fractions are cut toward zero, 4.9 to 4 and -2.5 to -2. Writing to the table afterwards does
    // not reach the grid.
    host.RunLua("array = {3, 4.9, -2.5} mg.grids = array array[1] = 0");
    EXPECT_EQ(*grid->grids, (std::vector<std::int32_t>{3, 4, -2})) << "a table becomes a list of its own";
    // A value that is neither a list nor a table raises an error; pcall catches it and select
    // picks out the message.
    EXPECT_EQ(host.Eval<std::string>("select(2, pcall(function() mg.grids = 'x' end))").find("bad argument"), 0u);
}

TEST_F(MapGridsLua, SceneStoresAllSixFields) {
    engine::SceneBuilder builder(host.World(), "Board.json");
    builder.StageScene(engine::SceneBuilder::Parse(R"({"objects": [{"name": "map", "components": [{"type": "MapGrids",
        "fields": {"col": 3, "row": 2, "gridSize": [2, 0.5], "grids": [1, 2, 3, 4, 5, 6], "brushId": 4,
                   "showGraphs": false}}]}]})",
                                                   "Board.json"));
    // Staging comes first, and the object is looked up only after activation.
    builder.Activate();
    const auto* map = host.World().Find("map")->GetComponent<MapGrids>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->col, 3);
    EXPECT_EQ(map->row, 2);
    EXPECT_FLOAT_EQ(map->gridSize.x, 2);
    EXPECT_FLOAT_EQ(map->gridSize.y, 0.5f);
    ASSERT_TRUE(map->grids);
    EXPECT_EQ(*map->grids, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(map->brushId, 4);
    EXPECT_FALSE(map->showGraphs);
    // The point lies 1.25 cells right of the middle and 0.2 above it, in column 2 of row 1. That
    // is cell 1 * 3 + 2 = 5, which holds 6.
    EXPECT_EQ(map->getGridInfoByWorldPoint(2.5f, 0.1f), 6);
}

}  // namespace
