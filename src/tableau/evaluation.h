#pragma once
// Evaluating a tableau: every candidate row is converted once, exactly as the
// "&Input and output" command converts the input and output grids, and its
// output is matched against every constraint column with the violations
// command's own matcher. A cell is the number of loci found.
//
// Nothing here reads or changes a window's state: the constraints are read
// from their saved tree files, the rows from the tableau.

#include "library/saved_names.h"
#include "model/segment_table.h"
#include "notation/converters.h"
#include "tableau/tableau.h"
#include "violations/violations.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

inline constexpr const char* kEvaluationCancelledMessage = "The evaluation was cancelled.";

// A constraint column read from the save folder, as a library load reads it:
// the tree file, then the representation read back from the tree.
struct ConstraintColumn {
    std::string name;
    TRepresentation constraint;
    PreparedConstraint prepared; // the constraint read once for every row
    std::vector<std::string> failures; // why it cannot be used; empty when it can
    bool Failed() const { return !failures.empty(); }
};

ConstraintColumn LoadConstraintColumn(const std::filesystem::path& saveFolder, const std::string& name);

// A cell: the count of violation marks, or nothing with the reason.
struct CellOutcome {
    std::optional<int> marks;
    std::string failure; // set exactly when marks is empty
};

// A row keeps per cell only what the cell shows, in four bytes, so that a
// tableau's memory grows with its cells by no more than that: the count, or a
// failure whose reason is kept once for the whole row (or, for a column that
// could not be read, once for the column in the evaluation). The marks
// themselves are found again when a cell is opened.
struct RowOutcome {
    // A cell of a column that could not be read; its reason is the column's.
    static constexpr int32_t kColumnFailed = -1;

    // The findings and messages that stopped a conversion; a failed row has no counts.
    std::vector<std::string> failures;
    // Findings that did not stop the conversion (the head checks, blanks): the cells are computed.
    std::vector<std::string> warnings;
    // One per column: a count from 0 up, kColumnFailed, or below that the
    // failure cellFailures[kColumnFailed - 1 - value].
    std::vector<int32_t> cells;
    std::vector<std::string> cellFailures; // each reason once

    bool Failed() const { return !failures.empty(); }
    size_t Columns() const { return cells.size(); }
    std::optional<int> Marks(size_t column) const;
    // The reason of a failed cell that is kept in the row; empty for a count
    // and for a cell of a failed column.
    const std::string& RowFailure(size_t column) const;
    // Appends a cell; a failure already kept is not kept again.
    void AddCell(const CellOutcome& cell);
    void AddColumnFailedCell() { cells.push_back(kColumnFailed); }
};

struct Evaluation {
    std::vector<std::vector<std::string>> columnFailures; // per column; empty when the column was read
    std::vector<std::vector<RowOutcome>> rows;             // per input, per candidate
    bool cancelled = false;

    // True when every cell holds a count.
    bool Complete() const;
    // The count of a cell, or nothing with the reason.
    CellOutcome Cell(size_t input, size_t candidate, size_t column) const;
    // One line per failed column, failed row and failed cell, naming them:
    // the first kFaultsListed of them, then "and N more".
    std::vector<std::string> FailureLines(const Tableau& tableau) const;
};

// The converted candidate of one row, or why the conversion stopped.
struct ConvertedRow {
    TCandidate candidate;
    std::vector<std::string> failures;
    std::vector<std::string> warnings;
};

// An input row converted on a fresh candidate, with its findings: the same
// for every candidate of that input, so it is converted once for all of them.
struct ConvertedInput {
    TCandidate candidate;
    bool done = false;
    ConversionLog log;
};
ConvertedInput ConvertInputRow(const std::string& inputRow, FeatureLookup& features);

// Converts the input row, rebuilds the correspondence, then converts the
// output row, on a fresh candidate: the stages and the order of the
// "&Input and output" command. The output is converted even after the input
// failed, as that command does, so both forms' findings are reported.
ConvertedRow ConvertCandidateRow(const std::string& inputRow, const TableauCandidate& candidate,
                                 FeatureLookup& features);
// The same from the input row converted before.
ConvertedRow ConvertCandidateRow(const ConvertedInput& input, const TableauCandidate& candidate,
                                 FeatureLookup& features);

// The cells of one converted row against the columns.
RowOutcome MatchRow(const ConvertedRow& row, const std::vector<ConstraintColumn>& columns);

struct EvaluationControl {
    // Called after each row with the rows done and the rows in all. Called from
    // the evaluating threads, one call at a time.
    std::function<void(size_t done, size_t total)> progress;
    // When it becomes true the rows not yet started are left as failed with
    // kEvaluationCancelledMessage and the evaluation is marked cancelled.
    const std::atomic<bool>* cancel = nullptr;
    // Threads to use; 0 takes the available cores.
    unsigned threads = 0;
};

Evaluation EvaluateTableau(const Tableau& tableau, const std::filesystem::path& saveFolder,
                           const SegmentTable& segments, const EvaluationControl& control = {});

// The same with columns already read (a benchmark or a window that keeps them).
Evaluation EvaluateWithColumns(const Tableau& tableau, const std::vector<ConstraintColumn>& columns,
                               const SegmentTable& segments, const EvaluationControl& control = {});

// Moves the columns of a tableau and of its evaluation into the given order
// (newOrder[k] is the old index of the column placed at k).
void ReorderColumns(Tableau& tableau, Evaluation& evaluation, const std::vector<size_t>& newOrder);

} // namespace qm
