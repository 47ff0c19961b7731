#pragma once
// Which grid column each character of a form string came from. A form is the
// grid's cells joined and trimmed, so node ids (1-based positions in the form,
// brackets included) are not grid columns: leading empty cells are trimmed
// away, empty cells inside may or may not count as a blank, and a cell may
// hold more than one character.

#include "model/ipa_symbols.h"

#include <span>
#include <string>
#include <vector>

namespace qm {

struct FormColumns {
    std::string form;                  // the form string, as the converters read it
    std::vector<int> columnOfPosition; // 0-based grid column of form[i]

    // The grid column of the character at a 1-based position; -1 when the
    // position lies outside the form.
    int ColumnOf(int position) const;
    // The typed byte at a 1-based position; 0 outside the form.
    char SymbolAt(int position) const;
};

// The form the cells make (joined, an empty cell as one blank when
// emptyCellIsBlank, blanks and control bytes trimmed from both ends) and the
// column of each of its characters.
FormColumns ColumnsOfCells(std::span<const std::string> cells, bool emptyCellIsBlank);

// Hover text of a segment: its glyphs (as typed when symbols is nullptr or
// does not list it), the typed symbol and the 1-based grid column, one per
// line. Empty when the position holds no character of the form.
std::string DescribeSegment(int position, const FormColumns& columns, const IpaSymbols* symbols);
// The same lines from their parts (a column below 0 gives no column line).
std::string SegmentText(const std::string& glyphs, char symbol, int column);

// A form typed one character per cell from column 0 (the columns are the positions).
FormColumns ColumnsOfForm(const std::string& form);

} // namespace qm
