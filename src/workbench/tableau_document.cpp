/*
 * Implements the tableau window's document: a Tableau being edited, its evaluation (the counts of
 * each candidate), an optional ranking, the current cell, and an undo history of snapshots. Each
 * edit command takes a Snapshot, changes tableau_ and records the snapshot under its name only
 * when the tableau or the ranking differs. It then calls Changed, which evaluates again,
 * Rearranged, where the counts move with their rows or columns, or Touched. An evaluation goes to
 * a runner as a job holding a generation number and a pointer to the cancel flag, and a result
 * from an older generation is dropped. Every dialog and message goes through Services, and
 * shapeRevision_ and currentRevision_ count changes of layout and of the current cell.
 */
#include "workbench/tableau_document.h"

#include "generate/candidate_generator.h"
#include "generate/generation_command_line.h"
#include "library/atomic_file.h"
#include "library/saved_names.h"
#include "model/text.h"
#include "tableau/ranking.h"
#include "tableau/tableau_file.h"
#include "workbench/file_replace.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <numeric>
#include <set>
#include <utility>

namespace qm {

namespace {

// {"a", "b"} gives "a\nb": a line feed goes between lines, with none before the first or after the
// last.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// A row with blank cells added up to the given column count: a line may end
// in an empty cell past the last symbol typed, and the row must hold that cell.
std::string RowCovering(std::string row, size_t cells)
{
    // Pads only with spaces and never shortens: "ab" with 4 cells gives "ab  ", and a row of 6
    // characters stays as it is.
    if (row.size() < cells)
        row.resize(cells, ' ');
    return row;
}

// A whole number from 0 up, blanks around it allowed; nothing for anything else.
std::optional<int> WholeNumber(const std::string& typed)
{
    // The cast to unsigned char keeps std::isspace defined for bytes above 127.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(typed.begin(), typed.end(), blank);
    auto last = std::find_if_not(typed.rbegin(), typed.rend(), blank).base();
    // Input that is empty or all blanks leaves first at or after last, so it gives nothing.
    if (first >= last)
        return std::nullopt;
    // std::from_chars does not take a leading '+', so it is skipped here: " +12 " gives 12.
    if (*first == '+')
        ++first;
    int value = 0;
    const char* begin = &*first;
    const char* end = begin + (last - first);
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Rejects a number too large for int (an error code), trailing text such as "12a" (stop short
    // of end) and "-3" (parsed, but below 0).
    if (error != std::errc() || stop != end || value < 0)
        return std::nullopt;
    return value;
}

// Counts the string objects of the vector's slots plus each line's characters.
size_t CommentBytes(const CommentLines& comments)
{
    size_t bytes = comments.capacity() * sizeof(std::string);
    for (const std::string& line : comments)
        bytes += line.capacity();
    return bytes;
}

// Each part adds its object size and the capacities of its text, pairs and comments, following the
// same bottom-up counting as the state snapshots.
size_t TableauBytes(const Tableau& tableau)
{
    size_t bytes = sizeof(Tableau) + CommentBytes(tableau.trailingComments);
    for (const std::string& name : tableau.constraints)
        bytes += sizeof(std::string) + name.capacity();
    for (const auto& [name, comments] : tableau.columnComments)
        bytes += sizeof(std::string) + name.capacity() + CommentBytes(comments);
    for (const TableauInput& input : tableau.inputs) {
        bytes += sizeof(TableauInput) + input.row.capacity() + CommentBytes(input.commentsAbove);
        for (const TableauCandidate& candidate : input.candidates)
            bytes += sizeof(TableauCandidate) + candidate.row.capacity() + candidate.pairs.capacity() * sizeof(TPair) +
                     CommentBytes(candidate.commentsAbove);
    }
    return bytes;
}

// Counts each candidate's row of int32_t cells by capacity, in addition to the RowOutcome objects
// themselves.
size_t EvaluationBytes(const Evaluation& evaluation)
{
    size_t bytes = sizeof(Evaluation);
    for (const auto& input : evaluation.rows)
        for (const RowOutcome& row : input)
            bytes += sizeof(RowOutcome) + row.cells.capacity() * sizeof(int32_t);
    return bytes;
}

} // namespace

// The evaluation runs on the caller's thread and delivers before Start returns, so StartEvaluation
// reaches EvaluationFinished with the generation still current.
void SynchronousEvaluationRunner::Start(TableauEvaluationJob job)
{
    EvaluationControl control;
    control.cancel = job.cancel;
    job.deliver(EvaluateTableau(job.tableau, job.saveFolder, job.segments, control));
}

// evaluation_ begins as an empty Evaluation, never null, so code that dereferences it has an
// object before the first evaluation ends.
TableauDocument::TableauDocument(Services& services, const Folders& folders, const SegmentTable& segments,
                                 CandidateSource currentCandidate)
    : services_(services), folders_(folders), segments_(segments), currentCandidate_(std::move(currentCandidate)),
      evaluation_(std::make_shared<const Evaluation>())
{
}

// Stops a running job first, so its result cannot be delivered to a destroyed document.
TableauDocument::~TableauDocument() { StopEvaluation(); }

// The old runner's job is stopped and joined before the switch. A null runner selects the built-in
// synchronous one, and no new evaluation is started here.
void TableauDocument::SetRunner(TableauEvaluationRunner* runner)
{
    StopEvaluation();
    runner_ = runner ? runner : &synchronous_;
}

// Only std::exception and its subclasses are turned into a message; anything else thrown passes
// on.
void TableauDocument::Run(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& failure) {
        Tell(failure.what());
    }
}

std::string TableauDocument::DocumentName() const
{
    // The file's stem: "tableaux/abc.tableau" gives "abc".
    return path_ ? path_->stem().string() : std::string(kUntitledTableauName);
}

ExportOptions TableauDocument::CurrentExportOptions() const
{
    ExportOptions options;
    options.forms = Naming();
    // The strata go into the export only while the ranked columns match the constraints exactly
    // and in order; after a column is added or moved they are left out.
    if (ranking_.rankedColumns == tableau_.constraints)
        options.strata = ranking_.strata;
    return options;
}

// Unlike MoveCurrent, leaves currentRevision_ as it is.
void TableauDocument::SetCurrent(TableauCell cell) { current_ = cell; }

void TableauDocument::MoveCurrent(TableauCell cell)
{
    current_ = cell;
    ++currentRevision_;
}

bool TableauDocument::CurrentRowExists() const
{
    // Input -1 or past the end means there is no row.
    if (current_.input < 0 || static_cast<size_t>(current_.input) >= tableau_.inputs.size())
        return false;
    const size_t candidates = tableau_.inputs[static_cast<size_t>(current_.input)].candidates.size();
    // Candidate -1 is the input's own row, so the valid range runs from -1 to the count minus 1.
    return current_.candidate >= -1 && current_.candidate < static_cast<int>(candidates);
}

int TableauDocument::CurrentConstraint() const
{
    // Gives -1 both when no column is current and when the index no longer fits the constraints.
    return current_.constraint >= 0 && current_.constraint < static_cast<int>(tableau_.constraints.size())
               ? current_.constraint
               : -1;
}

std::optional<TableauClipboard> TableauDocument::TakeClipboard()
{
    // A moved-from optional still holds a value, so the reset is what makes a second call give
    // nothing.
    std::optional<TableauClipboard> taken = std::move(clipboard_);
    clipboard_.reset();
    return taken;
}

void TableauDocument::SetSymbols(const IpaSymbols* symbols)
{
    // The same table again returns without bumping the revision or calling Touched.
    if (symbols == symbols_)
        return;
    symbols_ = symbols;
    ++shapeRevision_; // the forms' names, and so the columns' widths, change
    Touched();
}

// Every message of the window: names come from files and may hold control bytes.
void TableauDocument::Tell(const std::string& message)
{
    services_.ShowMessage(EscapedControlsKeepingLineFeeds(message));
}

// ---- History ------------------------------------------------------------------------

size_t TableauDocument::EstimateBytes(const Snapshot& snapshot)
{
    // An evaluation shared by several snapshots is counted in full for each of them, which errs on
    // the large side.
    return sizeof(Snapshot) + TableauBytes(snapshot.tableau) +
           (snapshot.evaluation ? EvaluationBytes(*snapshot.evaluation) : 0);
}

TableauDocument::Snapshot TableauDocument::TakeSnapshot() const
{
    // The evaluation is shared, not copied, and it is kept only when finished; null marks a state
    // that Restore must evaluate again.
    return {tableau_, evaluated_ ? evaluation_ : nullptr, ranking_};
}

void TableauDocument::Record(const char* name, Snapshot before)
{
    // Nothing is recorded when neither the tableau nor the ranking differs, so a frequency typed
    // equal to the one kept leaves no undo entry. The evaluation is not compared.
    if (before.tableau != tableau_ || before.ranking != ranking_)
        history_.Record(name, std::move(before));
}

// The counts kept with the state come back with it; a state kept while it
// was still being evaluated is evaluated again.
void TableauDocument::Restore(Snapshot snapshot)
{
    // Stopping first means no job started on the replaced tableau can deliver into the restored
    // one.
    StopEvaluation();
    tableau_ = std::move(snapshot.tableau);
    ranking_ = std::move(snapshot.ranking);
    // Indices of the current cell may not fit the restored tableau, so the current cell is
    // cleared.
    ClearCurrent();
    ++shapeRevision_;
    // A kept evaluation is used as it is, with no new run; otherwise Changed starts one.
    if (snapshot.evaluation) {
        evaluation_ = std::move(snapshot.evaluation);
        evaluated_ = true;
        Touched();
        return;
    }
    Changed();
}

void TableauDocument::Undo()
{
    // The present state is handed over to become the Redo entry; when there is nothing to undo,
    // that snapshot is simply dropped.
    if (std::optional<Snapshot> state = history_.Undo(TakeSnapshot()))
        Restore(std::move(*state));
}

void TableauDocument::Redo()
{
    if (std::optional<Snapshot> state = history_.Redo(TakeSnapshot()))
        Restore(std::move(*state));
}

// ---- File commands ------------------------------------------------------------------

void TableauDocument::Replace(Tableau tableau, std::optional<std::filesystem::path> path)
{
    // Stops first, then takes the new tableau as its saved state. The ranking and the history are
    // cleared because they belong to the tableau being replaced.
    StopEvaluation();
    tableau_ = std::move(tableau);
    savedTableau_ = tableau_;
    path_ = std::move(path);
    ranking_ = {};
    history_.Clear();
    ClearCurrent();
    Changed();
}

void TableauDocument::New()
{
    // Goes no further on Cancel or on a save that did not succeed.
    if (!SaveOrDiscardChanges())
        return;
    Replace(Tableau{}, std::nullopt);
}

void TableauDocument::Open()
{
    if (!SaveOrDiscardChanges())
        return;
    const std::filesystem::path folder = TableauxFolder(folders_);
    MakeFolder(folder); // a folder that cannot be made simply lists nothing
    const std::optional<std::filesystem::path> chosen = services_.ChooseFileToOpen(kTableauFileFilter, folder);
    // An empty path is treated like Cancel.
    if (chosen && !chosen->empty())
        OpenFile(*chosen);
}

void TableauDocument::OpenFile(const std::filesystem::path& path)
{
    const TableauFileRead read = LoadTableauFile(path);
    // A file that cannot be read changes nothing in the document; only its fault lines are shown.
    if (!read.tableau) {
        Tell(Joined(FaultLines(read)));
        return;
    }
    Tableau tableau = *read.tableau;
    // Lines the file leaves to the alignment are drawn now, so that the
    // window shows them and a save writes them; the file itself means them
    // already, so they are no unsaved change.
    DrawAlignedPairs(tableau, segments_);
    Replace(std::move(tableau), path);
}

void TableauDocument::Save()
{
    // Without a file of its own, Save asks for a name like Save As.
    if (!path_) {
        SaveAs();
        return;
    }
    if (std::optional<std::string> failure = SaveTableauFile(*path_, tableau_)) {
        Tell(*failure);
        return;
    }
    // The saved copy is updated only after the write has succeeded, so a failed save still leaves
    // the changes unsaved.
    savedTableau_ = tableau_;
    Touched();
}

void TableauDocument::SaveAs()
{
    const std::optional<std::filesystem::path> path = AskFileInTableauxFolder(kTableauNamePrompt, kExtTableau);
    if (!path)
        return;
    // The file the tableau came from is written again without a question; any other is not.
    if (*path != path_ && !MayWriteFile(services_, *path))
        return;
    if (std::optional<std::string> failure = SaveTableauFile(*path, tableau_)) {
        Tell(*failure);
        return;
    }
    path_ = *path;
    savedTableau_ = tableau_;
    Touched();
}

bool TableauDocument::SaveOrDiscardChanges()
{
    // Gives true when the caller may go on.
    if (!HasUnsavedChanges())
        return true;
    const std::string question =
        path_ ? FormatMessage(kUnsavedTableauFormat, {path_->stem().string()}) : kUnsavedNewTableauQuestion;
    switch (services_.AskAboutUnsavedChanges(question)) {
    case UnsavedChanges::Discard:
        return true;
    case UnsavedChanges::Save:
        Save();
        // A cancelled Save As or a failed write leaves the changes unsaved, so this answer is
        // false and the caller stops.
        return !HasUnsavedChanges();
    case UnsavedChanges::Cancel:
        break;
    }
    return false;
}

// A name asked for, as the file of that name in the tableaux folder; nothing
// after Cancel or, with its message, for a name that cannot be used.
std::optional<std::filesystem::path> TableauDocument::AskFileInTableauxFolder(const char* title, const char* extension)
{
    // No prompt text or default is given; an empty answer means Cancel.
    const std::string name = services_.PromptName(title, "", "");
    if (name.empty())
        return std::nullopt;
    if (std::optional<std::string> refusal = UnusableSavedNameMessage(name)) {
        Tell(*refusal);
        return std::nullopt;
    }
    const std::filesystem::path folder = TableauxFolder(folders_);
    const std::filesystem::path file = SavedFilePath(folder, name, extension);
    // A folder that cannot be made tells why, rather than the missing folder.
    if (const std::error_code error = MakeFolder(folder)) {
        Tell(FormatMessage(kCannotCreateFileFormat, {file.string(), error.message()}));
        return std::nullopt;
    }
    return file;
}

// Each format has its own extension, which AskFileInTableauxFolder adds to the name asked for.
void TableauDocument::ExportTabDelimited() { Export(ExportFormat::Tsv, ".txt"); }
void TableauDocument::ExportCsv() { Export(ExportFormat::Csv, ".csv"); }
void TableauDocument::ExportPraat() { Export(ExportFormat::Praat, ".OTGrammar"); }
void TableauDocument::ExportLatex() { Export(ExportFormat::Latex, ".tex"); }
void TableauDocument::ExportHtml() { Export(ExportFormat::Html, ".html"); }

// Exports go beside the tableaux, under a name asked for.
void TableauDocument::Export(ExportFormat format, const char* extension)
{
    // Both checks, the evaluation and a successful export, come before the name prompt, so no name
    // is asked for a file that would not be written.
    if (!evaluated_) {
        Tell(kTableauStillEvaluatingMessage);
        return;
    }
    const ExportResult result = ExportTableau(format, tableau_, *evaluation_, CurrentExportOptions());
    if (!result.Written()) {
        Tell(Joined(result.failures));
        return;
    }
    const std::optional<std::filesystem::path> path = AskFileInTableauxFolder(kExportNamePrompt, extension);
    if (!path || !MayWriteFile(services_, *path))
        return;
    if (std::optional<std::string> failure = WriteFileAtomically(*path, result.text))
        Tell(*failure);
}

// ---- Edit commands ------------------------------------------------------------------

void TableauDocument::Copy()
{
    if (!evaluated_) {
        Tell(kTableauStillEvaluatingMessage);
        return;
    }
    // Both forms must succeed; if the text form fails, its failures are shown, and otherwise those
    // of the HTML form.
    const ExportResult text = ExportRankingToolText(tableau_, *evaluation_, CurrentExportOptions());
    const ExportResult html = qm::ExportHtml(tableau_, *evaluation_, CurrentExportOptions());
    if (!text.Written() || !html.Written()) {
        Tell(Joined(text.Written() ? html.failures : text.failures));
        return;
    }
    // Held until the window calls TakeClipboard.
    clipboard_ = TableauClipboard{text.text, html.text};
}

void TableauDocument::AddCurrentCandidate()
{
    // With no source, or when the source gives nothing, nothing happens.
    std::optional<CurrentCandidate> current = currentCandidate_ ? currentCandidate_() : std::nullopt;
    if (current)
        AddCandidate(std::move(*current));
}

void TableauDocument::AddCandidate(CurrentCandidate current)
{
    if (ShownRow(current.inputRow).empty()) {
        Tell(kInputGridEmptyMessage);
        return;
    }
    // Checked with the one added candidate counted.
    if (auto oversize = OversizeMessage(tableau_.constraints.size(), CandidateCount(tableau_) + 1)) {
        Tell(*oversize);
        return;
    }
    // The cells each row needs are the largest line end plus 1, with negative ends counting as -1
    // and so needing 0. For example, lines (2,0) and (-1,3) give 3 input cells and 4 output cells.
    size_t inputCells = 0, outputCells = 0;
    for (const TPair& line : current.lines) {
        inputCells = std::max(inputCells, static_cast<size_t>(std::max(line.first, -1) + 1));
        outputCells = std::max(outputCells, static_cast<size_t>(std::max(line.second, -1) + 1));
    }
    const std::string inputShown = ShownRow(current.inputRow);
    // An input is matched by its shown row, not by the exact text typed.
    auto input = std::find_if(tableau_.inputs.begin(), tableau_.inputs.end(),
                              [&](const TableauInput& in) { return ShownRow(in.row) == inputShown; });
    const TableauCandidate candidate{RowCovering(current.outputRow, outputCells), current.lines, 0};
    if (input != tableau_.inputs.end())
        for (const TableauCandidate& other : input->candidates)
            if (ShownRow(other.row) == ShownRow(candidate.row) && other.pairs == candidate.pairs) {
                Tell(kCandidateAlreadyInTableauMessage);
                return;
            }
    // The snapshot is taken after every refusal has passed, so a refused add records nothing.
    Snapshot before = TakeSnapshot();
    if (input == tableau_.inputs.end())
        input = tableau_.inputs.insert(tableau_.inputs.end(), TableauInput{current.inputRow, {}});
    // A matched input is padded as well, so its row covers every line that is drawn to it.
    input->row = RowCovering(input->row, inputCells);
    input->candidates.push_back(candidate);
    // The indices are computed while the iterator still points into inputs, before Changed and
    // MoveCurrent.
    const int inputIndex = static_cast<int>(input - tableau_.inputs.begin());
    const int candidateIndex = static_cast<int>(input->candidates.size()) - 1;
    Record(kAddCandidateCommand, std::move(before));
    Changed();
    MoveCurrent({inputIndex, candidateIndex, -1});
    ForgetHiddenCurrent(); // evaluated at once, it may be bounded
}

void TableauDocument::AddColumn(const std::string& savedName)
{
    // A constraint that is already a column is refused by name.
    if (std::find(tableau_.constraints.begin(), tableau_.constraints.end(), savedName) != tableau_.constraints.end()) {
        Tell(FormatMessage(kConstraintAlreadyColumnFormat, {savedName}));
        return;
    }
    if (auto oversize = OversizeMessage(tableau_.constraints.size() + 1, CandidateCount(tableau_))) {
        Tell(*oversize);
        return;
    }
    Snapshot before = TakeSnapshot();
    tableau_.constraints.push_back(savedName);
    Record(kAddColumnCommand, std::move(before));
    ClearCurrent();
    Changed();
}

void TableauDocument::RemoveRow()
{
    if (!CurrentRowExists())
        return;
    Snapshot before = TakeSnapshot();
    // A current candidate of -1 removes the whole input together with all its candidates.
    if (current_.candidate < 0) {
        tableau_.inputs.erase(tableau_.inputs.begin() + current_.input);
    } else {
        auto& candidates = tableau_.inputs[static_cast<size_t>(current_.input)].candidates;
        candidates.erase(candidates.begin() + current_.candidate);
    }
    Record(kRemoveRowCommand, std::move(before));
    ClearCurrent();
    Changed();
}

void TableauDocument::RemoveColumn()
{
    const int column = CurrentConstraint();
    if (column < 0)
        return;
    Snapshot before = TakeSnapshot();
    RemoveConstraintColumn(tableau_, static_cast<size_t>(column));
    Record(kRemoveColumnCommand, std::move(before));
    ClearCurrent();
    Changed();
}

void TableauDocument::MoveRowUp() { MoveRow(-1); }
void TableauDocument::MoveRowDown() { MoveRow(+1); }

// Copy on write: a kept state may share the evaluation.
Evaluation& TableauDocument::WritableEvaluation()
{
    // Copies every time, without checking whether the evaluation is shared; the old object stays
    // with the snapshots that hold it.
    auto copy = std::make_shared<Evaluation>(*evaluation_);
    Evaluation& writable = *copy;
    evaluation_ = std::move(copy);
    return writable;
}

void TableauDocument::MoveRow(int step)
{
    if (!CurrentRowExists())
        return;
    const char* name = step < 0 ? kMoveRowUpCommand : kMoveRowDownCommand;
    const size_t from = static_cast<size_t>(current_.input);
    // Candidate -1 moves the whole input among the inputs; otherwise the candidate moves within
    // its own input. A step past either end does nothing: input 0 with step -1 gives -1.
    if (current_.candidate < 0) {
        const int to = current_.input + step;
        if (to < 0 || to >= static_cast<int>(tableau_.inputs.size()))
            return;
        Snapshot before = TakeSnapshot();
        std::swap(tableau_.inputs[from], tableau_.inputs[static_cast<size_t>(to)]);
        // The evaluation rows are swapped together with the tableau rows, so the counts stay with
        // their rows and Rearranged needs no new run. Before an evaluation has finished,
        // Rearranged restarts it instead.
        if (evaluated_) {
            auto& rows = WritableEvaluation().rows;
            std::swap(rows[from], rows[static_cast<size_t>(to)]);
        }
        Record(name, std::move(before));
        Rearranged();
        MoveCurrent({to, -1, -1});
        return;
    }
    auto& candidates = tableau_.inputs[from].candidates;
    const int to = current_.candidate + step;
    if (to < 0 || to >= static_cast<int>(candidates.size()))
        return;
    Snapshot before = TakeSnapshot();
    std::swap(candidates[static_cast<size_t>(current_.candidate)], candidates[static_cast<size_t>(to)]);
    if (evaluated_) {
        auto& rows = WritableEvaluation().rows[from];
        std::swap(rows[static_cast<size_t>(current_.candidate)], rows[static_cast<size_t>(to)]);
    }
    Record(name, std::move(before));
    Rearranged();
    MoveCurrent({current_.input, to, -1});
}

void TableauDocument::MoveColumnLeft()
{
    const int column = CurrentConstraint();
    if (column > 0)
        MoveColumn(column, column - 1);
}

void TableauDocument::MoveColumnRight()
{
    const int column = CurrentConstraint();
    if (column >= 0 && column + 1 < static_cast<int>(tableau_.constraints.size()))
        MoveColumn(column, column + 1);
}

void TableauDocument::MoveColumn(int from, int to)
{
    const int columns = static_cast<int>(tableau_.constraints.size());
    if (from < 0 || from >= columns || to < 0 || to >= columns || from == to)
        return;
    // One step left or right has its own command name; any other move uses kMoveColumnCommand.
    const char* name = to == from - 1 ? kMoveColumnLeftCommand : to == from + 1 ? kMoveColumnRightCommand
                                                                                 : kMoveColumnCommand;
    // order lists old indices in their new positions. For 4 columns moved from 1 to 3: 0 1 2 3,
    // then erasing at 1 gives 0 2 3, then inserting 1 at 3 gives 0 2 3 1.
    std::vector<size_t> order(tableau_.constraints.size());
    std::iota(order.begin(), order.end(), size_t{0});
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, static_cast<size_t>(from));
    Snapshot before = TakeSnapshot();
    // When evaluated, the counts are reordered together with the columns.
    if (evaluated_)
        ReorderColumns(tableau_, WritableEvaluation(), order);
    else
        ReorderColumns(tableau_, order);
    Record(name, std::move(before));
    // The cell follows its column; without a row, the first row.
    const TableauCell row = CurrentRowExists() ? current_ : TableauCell{tableau_.inputs.empty() ? -1 : 0, -1, -1};
    Rearranged();
    MoveCurrent({row.input, row.candidate, to});
}

void TableauDocument::SetFrequency(int input, int candidate, const std::string& typed)
{
    // Indices from the window are checked first, and -1 is not accepted for a candidate.
    if (input < 0 || static_cast<size_t>(input) >= tableau_.inputs.size() || candidate < 0 ||
        static_cast<size_t>(candidate) >= tableau_.inputs[static_cast<size_t>(input)].candidates.size())
        return;
    const std::optional<int> frequency = WholeNumber(typed);
    if (!frequency) {
        Tell(kFrequencyNotWholeNumberMessage);
        Touched(); // the cell shows the frequency kept, not what was typed
        return;
    }
    Snapshot before = TakeSnapshot();
    tableau_.inputs[static_cast<size_t>(input)].candidates[static_cast<size_t>(candidate)].frequency = *frequency;
    Record(kSetFrequencyCommand, std::move(before));
    // Only the ranking marks depend on it: no new evaluation.
    Touched();
}

void TableauDocument::GenerateCandidates()
{
    if (!CurrentRowExists()) {
        Tell(kChooseInputFirstMessage);
        return;
    }
    // Any current row will do, whether it is the input's own row or one of its candidates.
    const TableauInput& input = tableau_.inputs[static_cast<size_t>(current_.input)];
    const GenerationRequest request{input.row, "/" + InputForm(input, Naming()) + "/", generationOptions_, &segments_};
    const std::optional<GenerationOptions> options = services_.AskGenerationOptions(request);
    if (!options)
        return;
    // The options are remembered for the next dialog only when they are accepted.
    generationOptions_ = *options;
    AddGeneratedCandidates(current_.input, *options);
}

void TableauDocument::AddGeneratedCandidates(int inputIndex, const GenerationOptions& options)
{
    if (inputIndex < 0 || static_cast<size_t>(inputIndex) >= tableau_.inputs.size())
        return;
    // The flow is: generator problems are shown; no candidates gives a note; those already present
    // are filtered out; if none is left, a message; too large, a message; otherwise they are
    // appended.
    const TableauInput& input = tableau_.inputs[static_cast<size_t>(inputIndex)];
    const Generation generation = qm::GenerateCandidates(input.row, options, segments_);
    if (!generation.problems.empty()) {
        Tell(Joined(generation.problems));
        return;
    }
    std::vector<std::string> notes = GenerationNotes(generation, options);
    if (generation.candidates.empty()) {
        notes.insert(notes.begin(), FormatMessage(kNoCandidateGeneratedFormat, {InputForm(input, Naming())}));
        Tell(Joined(notes));
        return;
    }
    // A candidate is there already when it is shown alike and has the same lines, as for Add Current Candidate.
    std::set<std::pair<std::string, std::string>> present;
    for (const TableauCandidate& candidate : input.candidates)
        present.emplace(ShownRow(candidate.row), PairsText(candidate.pairs));
    std::vector<TableauCandidate> fresh;
    for (const GeneratedCandidate& generated : generation.candidates)
        if (!present.count({ShownRow(generated.row), PairsText(generated.pairs)}))
            fresh.push_back({generated.row, generated.pairs, 0});
    // How many generated candidates were already in the tableau; used for the note at the end.
    const size_t already = generation.candidates.size() - fresh.size();
    if (fresh.empty()) {
        notes.insert(notes.begin(), kEveryGeneratedCandidateThereMessage);
        Tell(Joined(notes));
        return;
    }
    if (auto oversize = OversizeMessage(tableau_.constraints.size(), CandidateCount(tableau_) + fresh.size())) {
        Tell(*oversize);
        return;
    }
    // The file keeps how they were made, as the command line's output does.
    fresh.front().commentsAbove = GenerationComments(input.row, options, GenerationNotes(generation, options));
    Snapshot before = TakeSnapshot();
    auto& candidates = tableau_.inputs[static_cast<size_t>(inputIndex)].candidates;
    // The index of the first appended candidate, which becomes the current row.
    const int first = static_cast<int>(candidates.size());
    candidates.insert(candidates.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    Record(kGenerateCandidatesCommand, std::move(before));
    Changed();
    MoveCurrent({inputIndex, first, -1});
    ForgetHiddenCurrent();
    // The count of duplicates skipped joins the generator's notes, and one message carries them
    // all.
    if (already > 0)
        notes.push_back(FormatMessage(kGeneratedCandidatesThereFormat, {std::to_string(already)}));
    if (!notes.empty())
        Tell(Joined(notes));
}

// ---- Tableau commands ---------------------------------------------------------------

void TableauDocument::Rank()
{
    if (!evaluated_) {
        Tell(kTableauStillEvaluatingMessage);
        return;
    }
    // Needs a finished evaluation. Any result other than Ranked only shows the report and changes
    // nothing.
    const ConstraintDemotion demotion = RecursiveConstraintDemotion(tableau_, *evaluation_);
    std::vector<std::string> report = DemotionReport(tableau_, demotion, Naming());
    if (demotion.result != ConstraintDemotion::Result::Ranked) {
        Tell(Joined(report));
        return;
    }
    Snapshot before = TakeSnapshot();
    // Columns and counts are reordered together, so no new evaluation is needed.
    ReorderColumns(tableau_, WritableEvaluation(), demotion.ColumnOrder());
    // rankedColumns is the constraint order after the reordering; CurrentExportOptions compares it
    // with the current order to decide whether the strata still apply.
    ranking_ = {std::move(report), demotion.StrataInColumnOrder(), tableau_.constraints};
    Record(kRankCommand, std::move(before));
    ClearCurrent();
    ++shapeRevision_;
    Touched();
}

// Changed stops any running job and starts over on the same tableau.
void TableauDocument::EvaluateAgain() { Changed(); }

// Only raises the flag that the running job reads through its pointer; evaluating_ stays true
// until the job delivers or is stopped.
void TableauDocument::CancelEvaluation() { cancel_ = true; }

void TableauDocument::ToggleMarksAsAsterisks()
{
    asterisks_ = !asterisks_;
    Touched();
}

void TableauDocument::ToggleContendersOnly()
{
    contendersOnly_ = !contendersOnly_;
    // The current row may be one that is about to be hidden, so it is dropped before the layout
    // changes.
    ForgetHiddenCurrent();
    ++shapeRevision_;
    Touched();
}

// No command may act on a row the window does not show.
void TableauDocument::ForgetHiddenCurrent()
{
    // Only candidate rows can be hidden; an input's own row (candidate -1) is never cleared here.
    if (current_.candidate >= 0 && CurrentRowExists() &&
        !CandidateShown(static_cast<size_t>(current_.input), static_cast<size_t>(current_.candidate)))
        ClearCurrent();
}

const std::vector<std::vector<CandidateBound>>* TableauDocument::Bounds() const
{
    if (!evaluated_)
        return nullptr;
    // The bounds are cached for the evaluation_ pointer they were computed from. A new evaluation
    // or a copy on write changes the pointer and so recomputes them.
    if (boundsOf_ != evaluation_) {
        boundsOf_ = evaluation_;
        bounds_.reset();
        // When ViolationProfiles gives nothing, no bounds are kept and the result is nullptr.
        if (const auto profiles = ViolationProfiles(*evaluation_))
            bounds_ = BoundInputs(*profiles);
    }
    return bounds_ ? &*bounds_ : nullptr;
}

bool TableauDocument::CandidateShown(size_t input, size_t candidate) const
{
    if (!contendersOnly_)
        return true;
    const auto* bounds = Bounds();
    // Without bounds, or for a row beyond them, the candidate is shown.
    if (!bounds || input >= bounds->size() || candidate >= (*bounds)[input].size())
        return true;
    return (*bounds)[input][candidate].kind == BoundKind::Contender;
}

std::string TableauDocument::HiddenCandidatesNote() const
{
    const auto* bounds = contendersOnly_ ? Bounds() : nullptr;
    if (!bounds)
        return {};
    size_t hidden = 0;
    for (const std::vector<CandidateBound>& input : *bounds)
        hidden += static_cast<size_t>(std::count_if(input.begin(), input.end(), [](const CandidateBound& bound) {
            return bound.kind != BoundKind::Contender;
        }));
    if (hidden == 0)
        return {};
    // One hidden candidate gives "1 harmonically bounded candidate hidden."
    return std::to_string(hidden) + (hidden == 1 ? " harmonically bounded candidate" : " harmonically bounded candidates") +
           " hidden.";
}

void TableauDocument::ShowTypology()
{
    if (!evaluated_) {
        Tell(kTableauStillEvaluatingMessage);
        return;
    }
    // Failures of the tableau's export stop the typology before any computation.
    if (const std::vector<std::string> failures = ExportFailures(tableau_, *evaluation_); !failures.empty()) {
        Tell(Joined(failures));
        return;
    }
    const auto profiles = ViolationProfiles(*evaluation_);
    if (!profiles) {
        Tell(kTableauStillEvaluatingMessage);
        return;
    }
    const Typology typology = FactorialTypology(*profiles, tableau_.constraints.size());
    std::vector<std::vector<std::string>> cells = TypologyCells(tableau_, typology, Naming());
    TypologyTable table;
    table.header = std::move(cells.front());
    // The window writes inputs between slashes, as its table does; the exports write them bare.
    for (size_t column = 1; column + 1 < table.header.size(); ++column)
        table.header[column] = "/" + table.header[column] + "/";
    table.rows.assign(std::make_move_iterator(cells.begin() + 1), std::make_move_iterator(cells.end()));
    table.count = TypologyCountLine(typology);
    // The export callback refers to the local typology, which holds while ShowTypology has not
    // returned.
    services_.ShowTypology(table, [&](TypologyExport format) { ExportTypology(typology, format); });
}

void TableauDocument::ExportTypology(const Typology& typology, TypologyExport format)
{
    const bool tsv = format == TypologyExport::TabDelimited;
    const ExportResult result = tsv ? ExportTypologyTsv(tableau_, typology, CurrentExportOptions())
                                    : ExportTypologyCsv(tableau_, typology, CurrentExportOptions());
    if (!result.Written()) {
        Tell(Joined(result.failures));
        return;
    }
    // A tab-delimited export is written as .txt and a CSV export as .csv, each under a name asked
    // for.
    const std::optional<std::filesystem::path> path = AskFileInTableauxFolder(kExportNamePrompt, tsv ? ".txt" : ".csv");
    if (!path || !MayWriteFile(services_, *path))
        return;
    if (std::optional<std::string> failure = WriteFileAtomically(*path, result.text))
        Tell(*failure);
}

// ---- Evaluation ---------------------------------------------------------------------

void TableauDocument::Changed()
{
    // The order matters: stop the running job, mark the counts as out of date, bump the layout
    // revision, notify, and only then start a fresh run.
    StopEvaluation();
    evaluated_ = false;
    ++shapeRevision_;
    Touched();
    StartEvaluation();
}

// Counts that moved with their rows or columns stay valid; an evaluation
// still running was started on the old order, so it starts again.
void TableauDocument::Rearranged()
{
    if (!evaluated_) {
        Changed();
        return;
    }
    // Already-valid counts are kept; only the layout revision moves and Touched is called.
    ++shapeRevision_;
    Touched();
}

void TableauDocument::StartEvaluation()
{
    // Each run gets a new generation number and a cleared cancel flag before it starts.
    const unsigned generation = ++generation_;
    cancel_ = false;
    evaluating_ = true;
    TableauEvaluationJob job{tableau_, folders_.save, segments_, &cancel_, nullptr};
    // The callback carries its own generation, which lets EvaluationFinished tell a current result
    // from a stale one.
    job.deliver = [this, generation](Evaluation evaluation) { EvaluationFinished(generation, std::move(evaluation)); };
    runner_->Start(std::move(job));
}

void TableauDocument::StopEvaluation()
{
    // Does nothing when no run is in progress.
    if (!evaluating_)
        return;
    cancel_ = true;
    runner_->Join();
    evaluating_ = false;
    ++generation_; // its result, if still on its way, is stale
}

void TableauDocument::EvaluationFinished(unsigned generation, Evaluation evaluation)
{
    // A result from a stopped or replaced run is dropped.
    if (generation != generation_)
        return;
    // With the synchronous runner this runs inside Start, before StartEvaluation returns.
    runner_->Join();
    evaluating_ = false;
    evaluation_ = std::make_shared<const Evaluation>(std::move(evaluation));
    evaluated_ = true;
    ForgetHiddenCurrent(); // a candidate just added may be bounded
    ++shapeRevision_; // the marks change the columns' widths
    Touched();
}

} // namespace qm
