/*
 * Exercises the fifty-cell typing grid through its key handling and fill methods, checking the
 * cursor column, GridText (the non-empty cells run together), FormString with or without blanks
 * for inner gaps, and the Row a tableau keeps.
 */
#include "workbench/grid.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {
Grid Typed(const std::string& text, int startColumn = 0)
{
    Grid grid;
    grid.SetCurrentColumn(startColumn);
    for (char c : text)
        grid.KeyPress(static_cast<unsigned char>(c));
    return grid;
}
} // namespace

TEST(Grid, TypingInsertsAndMovesRight)
{
    Grid grid = Typed("pata");
    EXPECT_EQ(grid.GridText(), "pata");
    EXPECT_EQ(grid.CurrentColumn(), 4);
    grid.SetCurrentColumn(1);
    grid.KeyPress('x');
    EXPECT_EQ(grid.GridText(), "pxata");
    EXPECT_EQ(grid.Cell(1), "x");
    EXPECT_EQ(grid.CurrentColumn(), 2);
}

TEST(Grid, OnlyPrintableNonBlankCodesInsert)
{
    // Control codes, the space, DEL and the high codes all leave cells and cursor unchanged; 8 is
    // not among them because it is the backspace code.
    for (int code : {0, 9, 13, 27, 32, 127, 128, 200, 255}) {
        Grid grid = Typed("ab");
        grid.KeyPress(code);
        EXPECT_EQ(grid.GridText(), "ab") << code;
        EXPECT_EQ(grid.CurrentColumn(), 2) << code;
    }
}

TEST(Grid, TypingInLastColumnReplacesItAndStays)
{
    // Starting at column 49, the last of the fifty, 'a' is written there and the cursor cannot
    // move past it.
    Grid grid = Typed("a", 49);
    EXPECT_EQ(grid.CurrentColumn(), 49);
    grid.KeyPress('b');
    grid.KeyPress('c');
    EXPECT_EQ(grid.Cell(49), "c");
    EXPECT_EQ(grid.CurrentColumn(), 49);

    Grid full;
    full.FillFromLine(std::string(50, 'z'));
    full.KeyPress('q'); // column 0: shifts right, loses cell 49 silently
    EXPECT_EQ(full.GridText(), "q" + std::string(49, 'z'));
}

TEST(Grid, BackspaceRemovesTheCellUnderTheCursor)
{
    Grid grid = Typed("pata"); // cursor on the empty cell after the last a
    // Backspace on the empty column 4 removes nothing that shows and only moves the cursor to 3;
    // the next one removes the 'a' there, giving pat with the cursor at 2.
    grid.KeyPress(8);
    EXPECT_EQ(grid.GridText(), "pata");
    EXPECT_EQ(grid.CurrentColumn(), 3);
    grid.KeyPress(8);
    EXPECT_EQ(grid.GridText(), "pat");
    EXPECT_EQ(grid.CurrentColumn(), 2);

    Grid first = Typed("abc", 0);
    first.SetCurrentColumn(0);
    // At column 0 the cell is removed and the rest shift left; the cursor has nowhere to go and
    // stays at 0.
    first.KeyPress(8);
    EXPECT_EQ(first.GridText(), "bc");
    EXPECT_EQ(first.Cell(0), "b");
    EXPECT_EQ(first.CurrentColumn(), 0);

    Grid last;
    last.FillFromLine(std::string(50, 'z'));
    last.SetCurrentColumn(49);
    last.KeyPress(8);
    EXPECT_EQ(last.Cell(49), "");
    EXPECT_EQ(last.CurrentColumn(), 48);
}

TEST(Grid, DeleteEmptiesTheCurrentCellWithoutMoving)
{
    Grid grid = Typed("pata");
    grid.SetCurrentColumn(1);
    grid.DeleteKey();
    EXPECT_EQ(grid.Cell(1), "");
    EXPECT_EQ(grid.CurrentColumn(), 1);
    // GridText skips empty cells, so the emptied column 1 only shows in FormString(true), as a
    // blank.
    EXPECT_EQ(grid.GridText(), "pta");
    EXPECT_EQ(grid.FormString(true), "p ta");
    EXPECT_EQ(grid.FormString(false), "pta");
}

TEST(Grid, FillFromLineKeepsFifty)
{
    Grid grid = Typed("xyz");
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty.push_back(static_cast<char>('0' + i % 10));
    grid.FillFromLine(sixty);
    EXPECT_EQ(grid.GridText(), sixty.substr(0, 50));
    // Filling replaces the cells but leaves the cursor at column 3, where typing xyz put it.
    EXPECT_EQ(grid.CurrentColumn(), 3);
    grid.FillFromLine("");
    EXPECT_EQ(grid.GridText(), "");
}

TEST(Grid, FormStringTrimsAndKeepsInnerGaps)
{
    Grid grid;
    grid.SetCell(3, "t");
    grid.SetCell(5, "a");
    // Empty cells 0 to 2 and those after column 5 are trimmed; only the empty cell 4 between t and
    // a becomes a blank.
    EXPECT_EQ(grid.FormString(true), "t a");
    EXPECT_EQ(grid.FormString(false), "ta");
    EXPECT_EQ(grid.GridText(), "ta");
    grid.Clear();
    EXPECT_EQ(grid.FormString(true), "");
}

// The row a tableau keeps: blanks for empty cells keep every column in place,
// the empty cells at the end are left out, and filling from it gives the same cells.
TEST(Grid, RowAsTypedAndBack)
{
    Grid grid;
    grid.SetCell(1, "a");
    grid.SetCell(3, "t");
    grid.SetCell(4, "a");
    EXPECT_EQ(grid.Row(), " a ta");

    Grid filled;
    filled.FillFromLine("xyz");
    // Filling from the row replaces every cell, so nothing of the earlier xyz is left.
    filled.FillFromRow(" a ta");
    for (int column = 0; column < Grid::kColumns; ++column)
        EXPECT_EQ(filled.Cell(column), grid.Cell(column)) << column;
    EXPECT_EQ(filled.Row(), " a ta");
    EXPECT_EQ(Grid{}.Row(), "");

    filled.FillFromRow(std::string(49, ' ') + "zq");
    EXPECT_EQ(filled.Row(), std::string(49, ' ') + "z"); // a row holds 50 cells
}
