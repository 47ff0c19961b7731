#pragma once
// The tableau file: UTF-8 text that a person can read and edit and that
// scripts outside the program write. Lines end with LF or CR LF and are
// written with CR LF:
//
//   Quillmark tableau 1
//   constraint<TAB>NAME                          a column: a saved constraint
//   input<TAB>ROW                                starts an input: its grid row
//   candidate<TAB>ROW<TAB>PAIRS<TAB>FREQUENCY    a candidate of the last input
//
// ROW is a grid row as typed (byte i is column i, a blank an empty cell, at
// most 50), PAIRS the correspondence lines "0:0,1:1" (empty for none), or
// "auto" for the lines that aligning the segments draws (DrawAlignedPairs);
// the window writes the drawn lines in its place when it saves.
// Blank lines are skipped. A line starting with "#" is a comment: it is
// kept as written with the constraint, input or candidate line below it
// (those after the last such line with the end of the file), moves and goes
// with it in the window, and is written back above it, so that a file saved
// again keeps every comment in its place. Blank lines are not kept.

#include "model/folders.h"
#include "tableau/tableau.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr const char* kTableauFirstLine = "Quillmark tableau 1";
inline constexpr const char* kExtTableau = ".tableau";
// PAIRS for lines drawn by aligning the segments.
inline constexpr const char* kAlignedPairs = "auto";

struct TableauFileFault {
    int line = 0; // 1-based
    std::string text;
};

struct TableauFileRead {
    std::optional<Tableau> tableau;        // only when there is no fault
    std::vector<TableauFileFault> faults;  // the first kFaultsListed faults, in line order
    size_t moreFaults = 0;                 // the faults found after those
};

// Reads the whole text; a text with any fault gives no tableau at all. A
// tableau over the largest size taken is one fault on line 0, found before
// anything is read. Names and lines quoted in a fault show their control
// bytes escaped.
TableauFileRead ReadTableauText(std::string_view text);

// "line N: text" for each fault listed, then "and N more" when there are more.
std::vector<std::string> FaultLines(const TableauFileRead& read);

// Why the tableau cannot be written so that it reads back the same, or nothing.
std::optional<std::string> UnwritableTableauMessage(const Tableau& tableau);

// The file's bytes; check UnwritableTableauMessage first.
std::string TableauFileText(const Tableau& tableau);

// Writes the file atomically: a failing save leaves the earlier file as it
// was. The message of the failure, or nothing.
std::optional<std::string> SaveTableauFile(const std::filesystem::path& path, const Tableau& tableau);

// Reads a file: a file that cannot be read is one fault on line 0.
TableauFileRead LoadTableauFile(const std::filesystem::path& path);

} // namespace qm
