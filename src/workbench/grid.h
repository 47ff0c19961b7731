#pragma once
// One grid row of 50 one-character cells with a current column: where a form
// is typed. Only its own key rules change it; conversions and saves read it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

class Grid {
public:
    static constexpr int kColumns = 50;

    const std::string& Cell(int column) const { return cells_[static_cast<size_t>(column)]; }
    const std::array<std::string, kColumns>& Cells() const { return cells_; }
    void SetCell(int column, std::string text);
    int CurrentColumn() const { return current_; }
    void SetCurrentColumn(int column);

    // A typed character code: codes 33 to 126 insert at the current column and
    // move right; 8 (Backspace) removes the current cell and moves left; every
    // other code changes nothing.
    void KeyPress(int code);
    // The Delete key empties the current cell; nothing moves.
    void DeleteKey();
    void Clear();
    // Empties every cell, then puts the line's first 50 characters in columns 0 on.
    void FillFromLine(std::string_view line);

    // The row as typed, as a tableau keeps it: byte i is column i, an empty
    // cell a blank, the empty cells at the end left out.
    std::string Row() const;
    // Empties every cell, then puts byte i of the row in column i; a blank
    // leaves its cell empty. The reverse of Row().
    void FillFromRow(std::string_view row);

    // The first character of each cell, empty cells giving nothing.
    std::string GridText() const;
    // The cells joined (an empty cell as one blank when emptyCellIsBlank), then trimmed.
    std::string FormString(bool emptyCellIsBlank) const;

    uint64_t Revision() const { return revision_; }

private:
    std::array<std::string, kColumns> cells_{};
    int current_ = 0;
    uint64_t revision_ = 0;
};

} // namespace qm
