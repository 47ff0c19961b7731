#include "tableau/evaluation.h"

#include "library/saved_names.h"
#include "library/tree_file.h"
#include "model/read_file.h"
#include "model/text.h"
#include "trees/read_back.h"
#include "trees/tree_model.h"
#include "violations/violations.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

namespace qm {

namespace {

// The tag of the scratch tree a saved constraint is read into; nothing looks at it.
constexpr int kColumnTreeTag = 0;

// Findings of a form's error list, named by the form they belong to.
void SortFindings(const ConversionLog& log, const char* form, bool stopped, ConvertedRow& row)
{
    for (const FormError& error : log.errors) {
        const std::string text = std::string(form) + ": " + error.text;
        (stopped && !error.warning ? row.failures : row.warnings).push_back(text);
    }
    // Message boxes of a stage that went on (a segment whose features could not
    // be added) are worth seeing, but they did not stop the conversion.
    for (const std::string& message : log.messages)
        (stopped ? row.failures : row.warnings).push_back(message);
}

std::string JoinedFailures(const std::vector<std::string>& failures)
{
    std::string text;
    for (const std::string& failure : failures)
        text += (text.empty() ? "" : "; ") + failure;
    return text;
}

RowOutcome FailedRow(std::vector<std::string> failures, std::vector<std::string> warnings, size_t columns)
{
    RowOutcome outcome;
    outcome.failures = std::move(failures);
    outcome.warnings = std::move(warnings);
    outcome.cellFailures.push_back(JoinedFailures(outcome.failures));
    outcome.cells.assign(columns, RowOutcome::kColumnFailed - 1);
    return outcome;
}

// Keeps the first kFaultsListed lines and counts the rest, so that listing the
// failures of a large tableau costs no more than those lines.
class FaultList {
public:
    void Add(const std::function<std::string()>& line)
    {
        if (count_++ < kFaultsListed)
            lines_.push_back(EscapedControls(line()));
    }
    std::vector<std::string> Lines() &&
    {
        if (count_ > kFaultsListed)
            lines_.push_back(MoreFaultsLine(count_ - kFaultsListed));
        return std::move(lines_);
    }

private:
    size_t count_ = 0;
    std::vector<std::string> lines_;
};

// The marks of one constraint in one converted candidate, as the violations command finds them.
// A matching that stopped early (a failed IDENT scan, a search out of steps)
// gives no count: the loci found before are not all the marks.
CellOutcome MatchCell(const ConstraintColumn& column, const TCandidate& candidate, CandidateIndex& index,
                      std::vector<TtRep>& loci)
{
    if (column.Failed())
        return {std::nullopt, JoinedFailures(column.failures)};
    const MatchResult result = MatchConstraint(column.prepared, candidate, loci, index);
    if (result.outcome == MatchOutcome::Done)
        return {static_cast<int>(loci.size()), ""};
    return {std::nullopt, result.message};
}

struct RowIndex {
    size_t input;
    size_t candidate;
};

std::vector<RowIndex> AllRows(const Tableau& tableau)
{
    std::vector<RowIndex> rows;
    for (size_t i = 0; i < tableau.inputs.size(); ++i)
        for (size_t c = 0; c < tableau.inputs[i].candidates.size(); ++c)
            rows.push_back({i, c});
    return rows;
}

unsigned ThreadsFor(const EvaluationControl& control, size_t rows)
{
    unsigned threads = control.threads != 0 ? control.threads : std::thread::hardware_concurrency();
    threads = std::max(1u, threads);
    return static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(rows, 1)));
}

} // namespace

ConstraintColumn LoadConstraintColumn(const std::filesystem::path& saveFolder, const std::string& name)
{
    ConstraintColumn column;
    column.name = name;
    if (auto refusal = UnusableSavedNameMessage(name)) {
        column.failures.push_back(*refusal);
        return column;
    }
    const std::filesystem::path file = SavedFilePath(saveFolder, name, kExtConstraint);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        // A folder that cannot be searched says why, rather than that nothing is there.
        const bool absent = !error || error == std::errc::no_such_file_or_directory;
        column.failures.push_back(absent ? std::string(kConstraintNotFoundMessage)
                                         : FormatMessage(kCannotOpenFileFormat, {file.string(), error.message()}));
        return column;
    }
    TreeModel tree(kColumnTreeTag);
    if (auto failure = ReadTreeFile(file, tree)) {
        column.failures.push_back(*failure);
        return column;
    }
    // A load keeps a partly read constraint; a column does not, because its
    // counts would be those of a different constraint.
    if (!ReadRepresentationFromTree(tree, column.constraint))
        column.failures.push_back(kReadBackFailedMessage);
    else {
        column.prepared = PrepareConstraint(column.constraint);
        if (column.prepared.path != MatchPath::Ident && column.prepared.reading.refusal)
            column.failures.push_back(*column.prepared.reading.refusal);
    }
    return column;
}

ConvertedInput ConvertInputRow(const std::string& inputRow, FeatureLookup& features)
{
    ConvertedInput input;
    input.done = ConvertInputForm(input.candidate, FormOfRow(inputRow), features, input.log);
    return input;
}

ConvertedRow ConvertCandidateRow(const std::string& inputRow, const TableauCandidate& candidate,
                                 FeatureLookup& features)
{
    return ConvertCandidateRow(ConvertInputRow(inputRow, features), candidate, features);
}

ConvertedRow ConvertCandidateRow(const ConvertedInput& input, const TableauCandidate& candidate,
                                 FeatureLookup& features)
{
    ConvertedRow row;
    row.candidate = input.candidate;
    ConversionLog inputLog = input.log;
    const bool inputDone = input.done && RebuildCorrRs(row.candidate, candidate.pairs, inputLog);
    SortFindings(inputLog, "input", !inputDone, row);
    ConversionLog outputLog;
    const bool outputDone =
        ConvertOutputForm(row.candidate, FormOfRow(candidate.row), candidate.pairs, features, outputLog);
    SortFindings(outputLog, "output", !outputDone, row);
    // A stage can stop without a finding of its own only by the guard's
    // sentence, which is among the messages; keep a reason all the same.
    if ((!inputDone || !outputDone) && row.failures.empty())
        row.failures.push_back(!inputDone ? kInputFailedMessage : kOutputFailedMessage);
    return row;
}

RowOutcome MatchRow(const ConvertedRow& row, const std::vector<ConstraintColumn>& columns)
{
    if (!row.failures.empty())
        return FailedRow(row.failures, row.warnings, columns.size());
    RowOutcome outcome;
    outcome.warnings = row.warnings;
    outcome.cells.reserve(columns.size());
    std::vector<TtRep> loci;
    CandidateIndex index(row.candidate); // built once for every column of the row
    for (const ConstraintColumn& column : columns) {
        if (column.Failed())
            outcome.AddColumnFailedCell();
        else
            outcome.AddCell(MatchCell(column, row.candidate, index, loci));
    }
    return outcome;
}

Evaluation EvaluateWithColumns(const Tableau& tableau, const std::vector<ConstraintColumn>& columns,
                               const SegmentTable& segments, const EvaluationControl& control)
{
    Evaluation evaluation;
    for (const ConstraintColumn& column : columns)
        evaluation.columnFailures.push_back(column.failures);
    evaluation.rows.resize(tableau.inputs.size());
    for (size_t i = 0; i < tableau.inputs.size(); ++i)
        evaluation.rows[i].resize(tableau.inputs[i].candidates.size());

    const std::vector<RowIndex> rows = AllRows(tableau);
    std::atomic<size_t> next{0};
    std::atomic<bool> cancelled{false};
    size_t done = 0;
    std::mutex progressMutex;

    // Each worker takes the next row not yet taken; every row's outcome has
    // its own place, so the workers share nothing else but the progress count.
    auto work = [&] {
        FeatureLookup features(segments); // its cache is not shared between threads
        // Rows are taken input by input, so the input converted last is
        // mostly the one the next row needs.
        std::optional<size_t> lastInput;
        ConvertedInput converted;
        for (size_t k = next++; k < rows.size(); k = next++) {
            const RowIndex at = rows[k];
            RowOutcome& outcome = evaluation.rows[at.input][at.candidate];
            if (control.cancel && control.cancel->load()) {
                cancelled = true;
                outcome = FailedRow({kEvaluationCancelledMessage}, {}, columns.size());
                continue;
            }
            const TableauInput& input = tableau.inputs[at.input];
            const TableauCandidate& candidate = input.candidates[at.candidate];
            if (lastInput != at.input) {
                converted = ConvertInputRow(input.row, features);
                lastInput = at.input;
            }
            if (candidate.alignPairs) {
                TableauCandidate drawn = candidate;
                drawn.pairs = CandidateLines(input, candidate, segments);
                outcome = MatchRow(ConvertCandidateRow(converted, drawn, features), columns);
            } else {
                outcome = MatchRow(ConvertCandidateRow(converted, candidate, features), columns);
            }
            if (control.progress) {
                std::lock_guard lock(progressMutex);
                control.progress(++done, rows.size());
            }
        }
    };

    const unsigned threads = ThreadsFor(control, rows.size());
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    evaluation.cancelled = cancelled;
    return evaluation;
}

Evaluation EvaluateTableau(const Tableau& tableau, const std::filesystem::path& saveFolder,
                           const SegmentTable& segments, const EvaluationControl& control)
{
    std::vector<ConstraintColumn> columns;
    for (const std::string& name : tableau.constraints)
        columns.push_back(LoadConstraintColumn(saveFolder, name));
    return EvaluateWithColumns(tableau, columns, segments, control);
}

std::optional<int> RowOutcome::Marks(size_t column) const
{
    const int32_t value = cells.at(column);
    return value >= 0 ? std::optional<int>(value) : std::nullopt;
}

const std::string& RowOutcome::RowFailure(size_t column) const
{
    static const std::string none;
    const int32_t value = cells.at(column);
    if (value >= kColumnFailed)
        return none;
    return cellFailures.at(static_cast<size_t>(kColumnFailed - 1 - value));
}

void RowOutcome::AddCell(const CellOutcome& cell)
{
    if (cell.marks) {
        cells.push_back(*cell.marks);
        return;
    }
    // A row meets few reasons (a failed matching, a cancelled evaluation): a scan finds it.
    auto kept = std::find(cellFailures.begin(), cellFailures.end(), cell.failure);
    if (kept == cellFailures.end())
        kept = cellFailures.insert(cellFailures.end(), cell.failure);
    cells.push_back(kColumnFailed - 1 - static_cast<int32_t>(kept - cellFailures.begin()));
}

bool Evaluation::Complete() const
{
    for (const auto& input : rows)
        for (const RowOutcome& row : input)
            for (int32_t cell : row.cells)
                if (cell < 0)
                    return false;
    return !cancelled;
}

CellOutcome Evaluation::Cell(size_t input, size_t candidate, size_t column) const
{
    const RowOutcome& row = rows.at(input).at(candidate);
    if (std::optional<int> marks = row.Marks(column))
        return {marks, ""};
    if (row.cells[column] == RowOutcome::kColumnFailed)
        return {std::nullopt, JoinedFailures(columnFailures.at(column))};
    return {std::nullopt, row.RowFailure(column)};
}

std::vector<std::string> Evaluation::FailureLines(const Tableau& tableau) const
{
    FaultList lines;
    for (size_t c = 0; c < columnFailures.size(); ++c)
        for (const std::string& failure : columnFailures[c])
            lines.Add([&] { return "constraint " + tableau.constraints.at(c) + ": " + failure; });
    for (size_t i = 0; i < rows.size(); ++i) {
        const TableauInput& input = tableau.inputs.at(i);
        for (size_t k = 0; k < rows[i].size(); ++k) {
            const RowOutcome& row = rows[i][k];
            auto where = [&] { return "input /" + ShownRow(input.row) + "/, candidate [" + CandidateName(input, k) + "]"; };
            for (const std::string& failure : row.failures)
                lines.Add([&] { return where() + ": " + failure; });
            if (row.Failed())
                continue;
            for (size_t c = 0; c < row.cells.size(); ++c)
                if (row.cells[c] < RowOutcome::kColumnFailed)
                    lines.Add([&] { return where() + ", constraint " + tableau.constraints.at(c) + ": " + row.RowFailure(c); });
        }
    }
    return std::move(lines).Lines();
}

void ReorderColumns(Tableau& tableau, Evaluation& evaluation, const std::vector<size_t>& newOrder)
{
    ReorderColumns(tableau, newOrder);
    std::vector<std::vector<std::string>> failures;
    for (size_t old : newOrder)
        failures.push_back(evaluation.columnFailures.at(old));
    evaluation.columnFailures = std::move(failures);
    for (auto& input : evaluation.rows)
        for (RowOutcome& row : input) {
            std::vector<int32_t> cells;
            cells.reserve(newOrder.size());
            for (size_t old : newOrder)
                cells.push_back(row.cells.at(old));
            row.cells = std::move(cells);
        }
}

} // namespace qm
