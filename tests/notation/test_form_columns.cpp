// Grid cells to form string, and each character's grid column.

#include "notation/form_columns.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

TEST(FormColumns, PositionsMapToTheCellsTheyCameFrom)
{
    struct Case {
        std::vector<std::string> cells;
        bool emptyCellIsBlank;
        std::string form;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {{"p", "a"}, true, "pa", {0, 1}},
        {{"", "", "p", "a"}, true, "pa", {2, 3}},          // leading empty cells are trimmed away
        {{"", "p", "", "a", ""}, true, "p a", {1, 2, 3}},  // an empty cell inside is a blank
        {{"", "p", "", "a", ""}, false, "pa", {1, 3}},     // ... or nothing, for the constraint
        {{" ", "p", "ab", "t"}, true, "pabt", {1, 2, 2, 3}}, // a cell of two characters
        {{"", "", ""}, true, "", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> all(50);
        std::copy(c.cells.begin(), c.cells.end(), all.begin());
        const FormColumns columns = ColumnsOfCells(all, c.emptyCellIsBlank);
        EXPECT_EQ(columns.form, c.form);
        EXPECT_EQ(columns.columnOfPosition, c.columns);
    }
    const FormColumns shifted = ColumnsOfCells(std::vector<std::string>{"", "", "{", "a", "}"}, true);
    EXPECT_EQ(shifted.ColumnOf(2), 3); // the ROOT with id 2 stands in column 3
    EXPECT_EQ(shifted.SymbolAt(2), 'a');
    EXPECT_EQ(shifted.ColumnOf(4), -1);
    EXPECT_EQ(shifted.SymbolAt(0), 0);
}

} // namespace
} // namespace qm
