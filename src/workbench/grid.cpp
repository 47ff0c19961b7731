/*
 * Implements the typing grid. Every edit changes cells_ or current_ and increments revision_, so
 * readers can tell from Revision() that something changed. Row and FillFromRow convert to and from
 * a positional form with blanks for empty cells, while GridText drops empty cells.
 */
#include "workbench/grid.h"

#include "notation/form_columns.h"

#include "model/text.h"

namespace qm {

void Grid::SetCell(int column, std::string text)
{
    // There is no range check, so the column must lie between 0 and 49.
    cells_[static_cast<size_t>(column)] = std::move(text);
    ++revision_;
}

void Grid::SetCurrentColumn(int column)
{
    // An out-of-range column is ignored, and the revision stays the same.
    if (column < 0 || column >= kColumns)
        return;
    current_ = column;
    ++revision_;
}

void Grid::KeyPress(int code)
{
    const int k = current_;
    if (code > 32 && code < 127) {
        // Shifts from the end, so the last column's content is dropped. Typing at column 2 moves
        // cell 2 to 3, cell 3 to 4, and so on.
        for (int j = kColumns - 1; j >= k + 1; --j)
            cells_[j] = cells_[j - 1];
        cells_[k] = std::string(1, static_cast<char>(code));
        // At column 49 the cursor stays where it is.
        if (k < kColumns - 1)
            current_ = k + 1;
        ++revision_;
    } else if (code == 8) {
        // Backspace pulls each later cell one place left over the current one, then empties the
        // last cell.
        for (int j = k; j <= kColumns - 2; ++j)
            cells_[j] = cells_[j + 1];
        cells_[kColumns - 1].clear();
        if (k > 0)
            current_ = k - 1;
        ++revision_;
    }
}

void Grid::DeleteKey()
{
    cells_[current_].clear();
    ++revision_;
}

void Grid::Clear()
{
    for (std::string& cell : cells_)
        cell.clear();
    ++revision_;
}

void Grid::FillFromLine(std::string_view line)
{
    Clear();
    // Unlike FillFromRow, a blank in the line becomes a one-blank cell rather than an empty one.
    for (size_t i = 0; i < line.size() && i < kColumns; ++i)
        cells_[i] = std::string(1, line[i]);
    ++revision_;
}

std::string Grid::Row() const
{
    std::string row;
    for (const std::string& cell : cells_)
        row += cell.empty() ? ' ' : cell[0];
    // Trims trailing blanks. For an all-empty row, find_last_not_of gives npos, and npos + 1 wraps
    // to 0, which yields an empty string.
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

void Grid::FillFromRow(std::string_view row)
{
    Clear();
    for (size_t i = 0; i < row.size() && i < kColumns; ++i)
        if (row[i] != ' ')
            cells_[i] = std::string(1, row[i]);
    ++revision_;
}

std::string Grid::GridText() const
{
    std::string text;
    for (const std::string& cell : cells_)
        if (!cell.empty())
            text.push_back(cell[0]);
    return text;
}

std::string Grid::FormString(bool emptyCellIsBlank) const
{
    return ColumnsOfCells(cells_, emptyCellIsBlank).form;
}

} // namespace qm
