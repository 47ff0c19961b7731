#pragma once
// Which grid column each character of a form string came from. A form is the
// grid's cells joined and trimmed, so node ids (1-based positions in the form,
// brackets included) are not grid columns: leading empty cells are trimmed
// away, empty cells inside may or may not count as a blank, and a cell may
// hold more than one character.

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

    bool operator==(const FormColumns&) const = default;
};

// The form the cells make (joined, an empty cell as one blank when
// emptyCellIsBlank, blanks and control bytes trimmed from both ends) and the
// column of each of its characters. The grids' form strings are made here.
FormColumns ColumnsOfCells(std::span<const std::string> cells, bool emptyCellIsBlank);

// A form typed one character per cell from column 0 (the columns are the positions).
FormColumns ColumnsOfForm(const std::string& form);

} // namespace qm
