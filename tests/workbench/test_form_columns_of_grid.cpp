// The diagram's columns of a typed form against the grid the form was typed
// in: the form the diagram reads is the one the converters get from the grid,
// and every position maps back to the cell it came from.

#include "diagram/form_columns.h"
#include "workbench/grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

TEST(FormColumns, PositionsMapToTheCellsTheyCameFrom)
{
    struct Case {
        std::vector<std::string> cells;
        bool emptyCellIsBlank;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {{"p", "a"}, true, {0, 1}},
        {{"", "", "p", "a"}, true, {2, 3}},            // leading empty cells are trimmed away
        {{"", "p", "", "a", ""}, true, {1, 2, 3}},     // an empty cell inside is a blank
        {{"", "p", "", "a", ""}, false, {1, 3}},       // ... or nothing, for the constraint
        {{" ", "p", "ab", "t"}, true, {1, 2, 2, 3}},   // a cell of two characters
        {{"", "", ""}, true, {}},
    };
    for (const Case& c : cases) {
        Grid grid;
        for (size_t i = 0; i < c.cells.size(); ++i)
            grid.SetCell(static_cast<int>(i), c.cells[i]);
        std::vector<std::string> all(Grid::kColumns);
        for (int i = 0; i < Grid::kColumns; ++i)
            all[i] = grid.Cell(i);
        const FormColumns columns = ColumnsOfCells(all, c.emptyCellIsBlank);
        EXPECT_EQ(columns.form, grid.FormString(c.emptyCellIsBlank)); // the converters' form
        EXPECT_EQ(columns.columnOfPosition, c.columns);
    }
}

} // namespace
} // namespace qm
