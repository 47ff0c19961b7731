/*
 * Maps each byte of the form built from grid cells back to the cell it came from. ColumnsOfCells
 * builds the form and the column list in step and trims both with the same bounds so they stay
 * aligned. ColumnOf and SymbolAt read them by 1-based position, and DescribeSegment joins the
 * results into hover text.
 */
#include "diagram/form_columns.h"

namespace qm {

namespace {

// The bytes Trim removes from both ends of a form.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

} // namespace

int FormColumns::ColumnOf(int position) const
{
    // Positions are 1-based: position 1 reads index 0.
    if (position < 1 || static_cast<size_t>(position) > columnOfPosition.size())
        return -1;
    return columnOfPosition[static_cast<size_t>(position - 1)];
}

char FormColumns::SymbolAt(int position) const
{
    if (position < 1 || static_cast<size_t>(position) > form.size())
        return 0;
    return form[static_cast<size_t>(position - 1)];
}

FormColumns ColumnsOfCells(std::span<const std::string> cells, bool emptyCellIsBlank)
{
    FormColumns joined;
    for (size_t column = 0; column < cells.size(); ++column) {
        const std::string& cell = cells[column];
        // An empty cell adds one blank or nothing, depending on emptyCellIsBlank.
        const std::string text = cell.empty() ? (emptyCellIsBlank ? std::string(" ") : std::string()) : cell;
        joined.form += text;
        // Every byte of a cell gets that cell's column, so "ab" in column 2 adds 2, 2.
        joined.columnOfPosition.insert(joined.columnOfPosition.end(), text.size(), static_cast<int>(column));
    }
    size_t first = 0;
    size_t end = joined.form.size();
    // With cells {"", "a", ""} and blanks on, the joined form " a " with columns 0, 1, 2 trims to
    // "a" with column 1.
    while (first < end && IsTrimmed(joined.form[first]))
        ++first;
    while (end > first && IsTrimmed(joined.form[end - 1]))
        --end;
    FormColumns trimmed;
    trimmed.form = joined.form.substr(first, end - first);
    trimmed.columnOfPosition.assign(joined.columnOfPosition.begin() + static_cast<std::ptrdiff_t>(first),
                                    joined.columnOfPosition.begin() + static_cast<std::ptrdiff_t>(end));
    return trimmed;
}

std::string DescribeSegment(int position, const FormColumns& columns, const IpaSymbols* symbols)
{
    const char symbol = columns.SymbolAt(position);
    if (symbol == 0)
        return {};
    const std::string glyphs = symbols ? symbols->Glyphs(symbol) : std::string(1, symbol);
    return SegmentText(glyphs, symbol, columns.ColumnOf(position));
}

std::string SegmentText(const std::string& glyphs, char symbol, int column)
{
    std::string text = glyphs + "  (typed " + std::string(1, symbol) + ")";
    if (column >= 0)
        text += "\ncolumn " + std::to_string(column + 1);
    return text;
}

FormColumns ColumnsOfForm(const std::string& form)
{
    // Each column equals its 0-based index, one column per byte.
    FormColumns columns{form, {}};
    for (size_t i = 0; i < form.size(); ++i)
        columns.columnOfPosition.push_back(static_cast<int>(i));
    return columns;
}

} // namespace qm
