#pragma once
// The tableau window's document, without widgets: the tableau (inputs as row
// groups, candidates as rows, saved constraints as columns ranked under the
// column order), the file it belongs to, whether it is saved, its evaluation
// and the strata of its last ranking, and one member per command of the
// window. Every change to the tableau can be undone.
//
// Evaluation runs through a runner handed in from outside: the window's runs
// on worker threads and hands the result back on the window's thread, the
// tests' runs at once. A result of an evaluation started before the tableau
// changed again is thrown away.

#include "generate/generation_options.h"
#include "model/folders.h"
#include "model/ipa_symbols.h"
#include "model/segment_table.h"
#include "tableau/bounding.h"
#include "tableau/evaluation.h"
#include "tableau/exports.h"
#include "tableau/tableau.h"
#include "tableau/typology.h"
#include "workbench/history.h"
#include "workbench/services.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The messages of the tableau window's commands.
inline constexpr const char* kTableauStillEvaluatingMessage = "The tableau is still being evaluated.";
inline constexpr const char* kInputGridEmptyMessage = "The input grid is empty.";
inline constexpr const char* kCandidateAlreadyInTableauMessage = "This candidate is already in the tableau.";
inline constexpr const char* kConstraintAlreadyColumnFormat = "The constraint \"%s\" is already a column.";
inline constexpr const char* kFrequencyNotWholeNumberMessage = "A frequency is a whole number from 0 up.";
// Asked before a tableau with unsaved changes is replaced or the program ends.
inline constexpr const char* kUnsavedTableauFormat = "The tableau \"%s\" has changes that are not saved. Save them?";
inline constexpr const char* kUnsavedNewTableauQuestion = "The new tableau has not been saved. Save it?";
inline constexpr const char* kTableauNamePrompt = "Tableau name?";
inline constexpr const char* kExportNamePrompt = "Export name?";
inline constexpr const char* kTableauFileFilter = "Tableaux|*.tableau";
inline constexpr const char* kChooseInputFirstMessage =
    "Choose an input first: its row in the tableau or the row of one of its candidates.";
inline constexpr const char* kNoCandidateGeneratedFormat = "The input /%s/ gives no candidate with these options.";
inline constexpr const char* kEveryGeneratedCandidateThereMessage =
    "Every candidate generated is already in the tableau.";
inline constexpr const char* kGeneratedCandidatesThereFormat =
    "%s of the candidates generated were already in the tableau: not added again.";
// The name of a tableau that has no file yet.
inline constexpr const char* kUntitledTableauName = "untitled";

// The names of the commands in the undo history ("Undo Remove Row").
inline constexpr const char* kAddCandidateCommand = "Add Current Candidate";
inline constexpr const char* kAddColumnCommand = "Add Column";
inline constexpr const char* kRemoveRowCommand = "Remove Row";
inline constexpr const char* kRemoveColumnCommand = "Remove Column";
inline constexpr const char* kMoveRowUpCommand = "Move Row Up";
inline constexpr const char* kMoveRowDownCommand = "Move Row Down";
inline constexpr const char* kMoveColumnLeftCommand = "Move Column Left";
inline constexpr const char* kMoveColumnRightCommand = "Move Column Right";
inline constexpr const char* kMoveColumnCommand = "Move Column";
inline constexpr const char* kSetFrequencyCommand = "Set Frequency";
inline constexpr const char* kRankCommand = "Rank";
inline constexpr const char* kGenerateCandidatesCommand = "Generate Candidates";

// The main window's current candidate: the input and output grid rows and the drawn lines.
struct CurrentCandidate {
    std::string inputRow;
    std::string outputRow;
    TPairs lines;
};

// A cell of the tableau as the window points at it: a row (an input's
// heading when candidate is -1, none when input is -1) and a constraint
// column (-1 for the columns before the constraints).
struct TableauCell {
    int input = -1;
    int candidate = -1;
    int constraint = -1;
    bool HasRow() const { return input >= 0; }
    bool operator==(const TableauCell&) const = default;
};

// The clipboard texts of Copy: tab-separated text for plain pastes, an HTML table for word processors.
struct TableauClipboard {
    std::string text;
    std::string html;
};

// One evaluation to run: copies of what it reads, so that the document may
// change meanwhile.
struct TableauEvaluationJob {
    Tableau tableau;
    std::filesystem::path saveFolder;
    SegmentTable segments;
    const std::atomic<bool>* cancel = nullptr; // set when the result is no longer wanted
    // Takes the result; called on the document's own thread, at most once.
    std::function<void(Evaluation)> deliver;
};

class TableauEvaluationRunner {
public:
    virtual ~TableauEvaluationRunner() = default;
    // Evaluates the job, now or later, and hands the result to job.deliver.
    virtual void Start(TableauEvaluationJob job) = 0;
    // Waits until the job started last has ended (its cancel flag is set by then).
    virtual void Join() = 0;
};

// Evaluates on the calling thread and delivers before Start returns.
class SynchronousEvaluationRunner : public TableauEvaluationRunner {
public:
    void Start(TableauEvaluationJob job) override;
    void Join() override {}
};

class TableauDocument {
public:
    using CandidateSource = std::function<std::optional<CurrentCandidate>()>;

    // The folders and the segment table must outlive the document; a copy of
    // the table is taken for each evaluation. The source gives the candidate
    // that Add Current Candidate adds.
    TableauDocument(Services& services, const Folders& folders, const SegmentTable& segments,
                    CandidateSource currentCandidate);
    ~TableauDocument();
    TableauDocument(const TableauDocument&) = delete;
    TableauDocument& operator=(const TableauDocument&) = delete;

    // The runner of the evaluations from now on; nullptr evaluates at once.
    // An evaluation still running is stopped first.
    void SetRunner(TableauEvaluationRunner* runner);

    // Runs one command; a failure that escapes it ends it with its own message.
    void Run(const std::function<void()>& command);
    void Run(void (TableauDocument::*command)()) { Run([this, command] { (this->*command)(); }); }

    // ---- What the window draws ------------------------------------------------------
    const Tableau& CurrentTableau() const { return tableau_; }
    const Evaluation& CurrentEvaluation() const { return *evaluation_; }
    // True when the evaluation belongs to the tableau as it is.
    bool Evaluated() const { return evaluated_; }
    bool Evaluating() const { return evaluating_; }
    const std::optional<std::filesystem::path>& FilePath() const { return path_; }
    // The file's name without its extension, or kUntitledTableauName.
    std::string DocumentName() const;
    // Whether the tableau differs from the file it was opened from or saved
    // to (an untitled one: from the empty tableau). Undoing back to the saved
    // tableau makes it saved again.
    bool HasUnsavedChanges() const { return tableau_ != savedTableau_; }
    // The lines of the last ranking found ("Stratum 1: A, B"); empty when none.
    const std::vector<std::string>& RankingReport() const { return ranking_.report; }
    bool MarksAsAsterisks() const { return asterisks_; }
    // How forms are shown and exported: transcriptions with the glyphs given.
    FormNaming Naming() const { return {FormWriting::Transcription, symbols_}; }
    // The forms as transcriptions, and the strata of the last ranking while the columns stay in its order.
    ExportOptions CurrentExportOptions() const;

    // Bumped when the rows or columns change (a new table).
    uint64_t ShapeRevision() const { return shapeRevision_; }
    // Bumped when anything the table shows changes.
    uint64_t Revision() const { return revision_; }

    // The cell the window points at. Commands act on it; a command that moves
    // it (a row moved, a column moved, a candidate added) bumps CurrentRevision.
    const TableauCell& Current() const { return current_; }
    void SetCurrent(TableauCell cell);
    uint64_t CurrentRevision() const { return currentRevision_; }

    // The texts Copy made, once; nothing when there are none since the last call.
    std::optional<TableauClipboard> TakeClipboard();

    // Forms are shown and exported as transcriptions with these glyphs (the
    // symbols as typed when nullptr); they must outlive the document or be replaced first.
    void SetSymbols(const IpaSymbols* symbols);

    // ---- File commands --------------------------------------------------------------
    void New();
    // Asks for the file through Services, after the unsaved-changes question.
    void Open();
    // Opens the file as Open does, without the file question or the unsaved-changes question.
    void OpenFile(const std::filesystem::path& path);
    void Save();
    void SaveAs();
    // Before the tableau is replaced or the program ends: with unsaved
    // changes, asks whether to save them. False when the user cancels (or the
    // save asked for did not happen): the tableau must then stay.
    bool SaveOrDiscardChanges();
    void ExportTabDelimited();
    void ExportCsv();
    void ExportPraat();
    void ExportLatex();
    void ExportHtml();

    // ---- Edit commands --------------------------------------------------------------
    void Undo();
    void Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    std::string UndoCaption() const { return history_.UndoCaption(); } // "&Undo Remove Row"
    std::string RedoCaption() const { return history_.RedoCaption(); }
    void Copy();
    // Adds the source's candidate (nothing without a source or a candidate).
    void AddCurrentCandidate();
    void AddCandidate(CurrentCandidate candidate);
    void AddColumn(const std::string& savedName);
    // An input's heading row removes the input with its candidates.
    void RemoveRow();
    void RemoveColumn();
    // A candidate moves within its input; an input's heading moves the whole input.
    void MoveRowUp();
    void MoveRowDown();
    void MoveColumnLeft();
    void MoveColumnRight();
    // Moves the constraint column at `from` to `to` (a header dragged);
    // reranks without evaluating again.
    void MoveColumn(int from, int to);
    // A frequency as typed: kept when it is a whole number from 0 up (blanks around it allowed).
    void SetFrequency(int input, int candidate, const std::string& typed);
    // Asks for the options through Services and adds the candidates they
    // give for the current cell's input.
    void GenerateCandidates();
    // Adds the candidates the options give for the input, leaving out those
    // already there, as one step of the history; tells what was left out.
    // The first added carries, as its comments, the lines the command line's
    // generate prints above the same candidates (GenerationComments).
    void AddGeneratedCandidates(int input, const GenerationOptions& options);
    // The options the generation dialog opens with: those used last.
    const GenerationOptions& LastGenerationOptions() const { return generationOptions_; }

    // ---- Tableau commands -----------------------------------------------------------
    void Rank();
    void EvaluateAgain();
    void CancelEvaluation();
    void ToggleMarksAsAsterisks();
    // Hides the harmonically bounded candidates from the window; they stay
    // in the tableau, in its file and in every export.
    void ToggleContendersOnly();
    bool ContendersOnly() const { return contendersOnly_; }
    // Whether the window shows the candidate: every one, unless only
    // contenders are shown and the evaluation finds it bounded. Before the
    // evaluation, or with a count missing, every candidate is shown.
    bool CandidateShown(size_t input, size_t candidate) const;
    // "2 harmonically bounded candidates hidden." while the window hides
    // some, so that a shorter table is never taken for the whole; else empty.
    std::string HiddenCandidatesNote() const;
    // The factorial typology of the evaluated tableau, shown through Services
    // with its exports.
    void ShowTypology();

private:
    struct Ranking {
        std::vector<std::string> report;
        std::vector<size_t> strata;              // of the columns in the order the ranking left them
        std::vector<std::string> rankedColumns;  // that order
        bool operator==(const Ranking&) const = default;
    };
    struct Snapshot {
        Tableau tableau;
        std::shared_ptr<const Evaluation> evaluation; // null when none belonged to the tableau
        Ranking ranking;
    };
    static size_t EstimateBytes(const Snapshot& snapshot);

    Snapshot TakeSnapshot() const;
    // After a command that may have changed the tableau: records `before` under the name when it did.
    void Record(const char* name, Snapshot before);
    void Restore(Snapshot snapshot);
    // Replaces the whole tableau (New, Open): a new history, nothing ranked.
    void Replace(Tableau tableau, std::optional<std::filesystem::path> path);

    void Export(ExportFormat format, const char* extension);
    void ExportTypology(const Typology& typology, TypologyExport format);
    // The bounds of the evaluation's candidates, found when first asked for;
    // nullptr before the evaluation or when a count is missing.
    const std::vector<std::vector<CandidateBound>>* Bounds() const;
    void ForgetHiddenCurrent();
    void Tell(const std::string& message);
    std::optional<std::filesystem::path> AskFileInTableauxFolder(const char* title, const char* extension);
    void MoveRow(int step);
    void MoveCurrent(TableauCell cell);
    void ClearCurrent() { MoveCurrent({}); }
    bool CurrentRowExists() const;
    // Index of the current constraint column, or -1.
    int CurrentConstraint() const;
    Evaluation& WritableEvaluation();

    // The tableau changed in a way that changes counts: evaluate it again.
    void Changed();
    // Rows or columns moved: counts that moved with them stay valid.
    void Rearranged();
    void Touched() { ++revision_; }
    void StartEvaluation();
    void StopEvaluation();
    void EvaluationFinished(unsigned generation, Evaluation evaluation);

    Services& services_;
    const Folders& folders_;
    const SegmentTable& segments_;
    CandidateSource currentCandidate_;

    Tableau tableau_;
    Tableau savedTableau_; // as on disk, for the unsaved-changes mark and question
    std::optional<std::filesystem::path> path_;
    const IpaSymbols* symbols_ = nullptr;
    Ranking ranking_;
    bool asterisks_ = true;
    bool contendersOnly_ = false;
    GenerationOptions generationOptions_;
    // The evaluation the bounds belong to.
    mutable std::shared_ptr<const Evaluation> boundsOf_;
    mutable std::optional<std::vector<std::vector<CandidateBound>>> bounds_;
    std::shared_ptr<const Evaluation> evaluation_;
    bool evaluated_ = false;
    TableauCell current_;
    std::optional<TableauClipboard> clipboard_;
    History<Snapshot> history_{HistoryLimits{}, &TableauDocument::EstimateBytes};

    uint64_t shapeRevision_ = 0;
    uint64_t revision_ = 0;
    uint64_t currentRevision_ = 0;

    SynchronousEvaluationRunner synchronous_;
    TableauEvaluationRunner* runner_ = &synchronous_;
    std::atomic<bool> cancel_{false};
    bool evaluating_ = false;
    unsigned generation_ = 0;
};

} // namespace qm
