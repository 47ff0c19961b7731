#pragma once
// A tableau: an ordered list of constraint columns (saved constraint names)
// and an ordered list of inputs, each with its candidate rows. The column
// order is read as a strict ranking, left highest.

#include "model/ipa_symbols.h"
#include "model/representation.h"
#include "model/segment_table.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The comment lines of a tableau file ("#" first, as written, without their
// line breaks) belong to the line below them and travel with what that line
// holds: a candidate moved takes its comments along, one removed drops them.
// They are part of the tableau's value (a comment added is a change to save),
// but no check for a candidate or a column already there looks at them.
using CommentLines = std::vector<std::string>;

// One candidate: the output grid row as typed, the correspondence lines
// (input column, output column) and how often it was observed. A frequency
// above 0 marks an attested winner. alignPairs marks lines still to be drawn
// by aligning the segments (a file's "auto"); pairs is then empty.
struct TableauCandidate {
    std::string row;
    TPairs pairs;
    int frequency = 0;
    bool alignPairs = false;
    CommentLines commentsAbove{};
    bool operator==(const TableauCandidate&) const = default;
};

struct TableauInput {
    std::string row; // the input grid row as typed
    std::vector<TableauCandidate> candidates;
    CommentLines commentsAbove{};
    bool operator==(const TableauInput&) const = default;
};

struct Tableau {
    std::vector<std::string> constraints; // saved constraint names, left highest
    std::vector<TableauInput> inputs;
    // The comments above a column's line, by its name (a column's name is
    // unique in the tableau, so they follow it wherever it is moved or
    // ranked); only columns with comments have an entry.
    std::map<std::string, CommentLines> columnComments{};
    CommentLines trailingComments{}; // after the last line
    bool operator==(const Tableau&) const = default;
};

// Removes the column at the index, with its comments.
void RemoveConstraintColumn(Tableau& tableau, size_t column);

// The largest tableau taken: far above any real analysis, with room for
// generated candidates. Its evaluation keeps four bytes per cell, so the
// bound on the cells bounds its memory; a larger tableau is refused before
// any work.
inline constexpr size_t kMaxTableauConstraints = 5000;
inline constexpr size_t kMaxTableauCandidates = 100000;
inline constexpr size_t kMaxTableauCells = 25000000; // constraints times candidates

// Why a tableau of this many constraints and candidates is not taken, or nothing.
std::optional<std::string> OversizeMessage(size_t constraints, size_t candidates);

// The candidates of all inputs.
size_t CandidateCount(const Tableau& tableau);

// A list of faults shows the first this many, then MoreFaultsLine for the
// rest, so that a file of bad lines gives a message that fits on a screen.
inline constexpr size_t kFaultsListed = 20;
// "and N more"
std::string MoreFaultsLine(size_t more);

// The lines as listed: the first kFaultsListed, then "and N more" when there are more.
std::vector<std::string> ListedFaults(std::vector<std::string> lines);

// A grid row holds at most this many cells (byte i is column i).
inline constexpr size_t kMaxRowCells = 50;

// A row as it is shown and exported: as typed, without the empty cells at its end.
std::string ShownRow(std::string_view row);

// The form string the grid gives for the row: blanks (empty cells) kept
// inside, removed at both ends.
std::string FormOfRow(std::string_view row);

// The correspondence lines in the command line's PAIRS syntax: "0:0,1:1", empty for none.
std::string PairsText(const TPairs& pairs);

// The name under which a candidate is shown and exported: its shown row, and
// when another candidate of the same input has the same shown row, its lines
// in brackets as well ("pat [0:0,1:1]", "pat []"), so no two names of one input are equal.
std::string CandidateName(const TableauInput& input, size_t candidate);

// How the forms of a tableau are written for a reader: as transcriptions
// (IPA glyphs, syllables, stress and feet) or as typed in the notation, for
// tools that read the notation back.
enum class FormWriting { Transcription, Typed };
struct FormNaming {
    FormWriting writing = FormWriting::Transcription;
    const IpaSymbols* symbols = nullptr; // the glyphs of transcriptions; symbols as typed when null
};

// An input's form as written (without slashes).
std::string InputForm(const TableauInput& input, const FormNaming& naming);

// A candidate as written. When another candidate of the same input is written
// the same, a bracket tells them apart: the typed row when theirs differ (a
// transcription leaves moras and gaps out), the lines when they are typed
// alike ("pa [.{+pa};]", "pa [0:0,1:1]", "pa [.{+pa}; 0:0]"). Typed names are
// those of CandidateName above.
std::string CandidateName(const TableauInput& input, size_t candidate, const FormNaming& naming);
// The names of all the input's candidates at once (a long input is named in one pass).
std::vector<std::string> CandidateNames(const TableauInput& input, const FormNaming& naming);

// The candidate's lines: its pairs, or when marked alignPairs the lines that
// aligning its segments with the input's draws.
TPairs CandidateLines(const TableauInput& input, const TableauCandidate& candidate, const SegmentTable& segments);

// Draws the lines of every candidate marked alignPairs by aligning its
// segments with its input's, and clears the mark.
void DrawAlignedPairs(Tableau& tableau, const SegmentTable& segments);

// Moves the columns into the given order: newOrder[k] is the old index of the
// column placed at k. Every old index must appear once.
void ReorderColumns(Tableau& tableau, const std::vector<size_t>& newOrder);

} // namespace qm
