#pragma once
// The tableau window: inputs as row groups, candidates as rows, saved
// constraints as columns, ranked under the column order. It owns its tableau
// and evaluates it on worker threads; it knows nothing of the main window,
// which it reaches only through the two callbacks it is given.

#include "model/folders.h"
#include "model/ipa_symbols.h"
#include "model/segment_table.h"
#include "tableau/evaluation.h"
#include "tableau/exports.h"
#include "tableau/tableau.h"
#include "ui/tableau_table_model.h"
#include "workbench/services.h"

#include <QFont>
#include <QMainWindow>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTableView;

namespace qm_ui {

// The main window's current candidate: the input and output grid rows and the drawn lines.
struct CurrentCandidate {
    std::string inputRow;
    std::string outputRow;
    qm::TPairs lines;
};

struct TableauWindowHooks {
    // The candidate to add; nothing when there is none.
    std::function<std::optional<CurrentCandidate>()> currentCandidate;
    // Shows the candidate with the saved constraint in the main window.
    std::function<void(const std::string& inputRow, const qm::TableauCandidate& candidate,
                       const std::string& constraint)>
        showCell;
};

class TableauWindow : public QMainWindow {
    Q_OBJECT
public:
    // The segment table must outlive the window; a copy is taken for each evaluation.
    TableauWindow(qm::Services& services, const qm::Folders& folders, const qm::SegmentTable& segments,
                  TableauWindowHooks hooks, QWidget* parent = nullptr);
    ~TableauWindow() override;

    const qm::Tableau& CurrentTableau() const { return tableau_; }
    const qm::Evaluation& CurrentEvaluation() const { return evaluation_; }
    // True when the evaluation shown belongs to the tableau as it is.
    bool Evaluated() const { return evaluated_; }
    const std::optional<std::filesystem::path>& FilePath() const { return path_; }
    QTableView* Table() const { return table_; }
    QLabel* RankingLine() const { return ranking_; }
    // The commands, by the names in their menus ("Save", "Rank", ...).
    QAction* Command(const QString& name) const;
    QMenu* AddColumnMenu() const { return addColumnMenu_; }

    // Opens the file as the Open command does, without the file dialog.
    void OpenFile(const std::filesystem::path& path);

    // Whether the tableau differs from the file it was opened from or saved
    // to (an untitled one: from the empty tableau).
    bool HasUnsavedChanges() const { return tableau_ != savedTableau_; }
    // Before the tableau is replaced or the program ends: with unsaved
    // changes, asks whether to save them. False when the user cancels (or the
    // save asked for did not happen): the tableau must then stay.
    bool SaveOrDiscardChanges();

    // Forms are shown and exported as transcriptions with these glyphs (the
    // symbols as typed when nullptr); they must outlive the window or be
    // replaced first. The typed form is the tip of its cell; files keep it.
    void SetSymbols(const qm::IpaSymbols* symbols);

private:
    using RowPlace = TableauRowPlace;
    static constexpr int kCandidateColumn = TableauTableModel::kCandidateColumn;
    static constexpr int kFirstConstraintColumn = TableauTableModel::kFirstConstraintColumn;

    void BuildCommands();
    // How the table and the exports write forms: transcriptions with the symbols given.
    qm::FormNaming Naming() const;
    // The forms as transcriptions, and the strata of the last ranking while the columns stay in its order.
    qm::ExportOptions CurrentExportOptions() const;
    QAction* AddCommand(QMenu* menu, const QString& name, const QKeySequence& keys, void (TableauWindow::*slot)());

    void NewTableau();
    void OpenTableau();
    void SaveTableau();
    void SaveTableauAs();
    void AddCurrentCandidate();
    void FillAddColumnMenu();
    void AddColumn(const std::string& name);
    void RemoveRow();
    void RemoveColumn();
    void MoveRowUp();
    void MoveRowDown();
    void MoveColumnLeft();
    void MoveColumnRight();
    void Rank();
    void ExportTabDelimited();
    void ExportCsv();
    void ExportPraat();
    void ExportLatex();
    void ExportHtml();
    void CopyToClipboard();
    void CancelEvaluation();

    void Export(qm::ExportFormat format, const char* extension);
    void Tell(const std::string& message);
    std::optional<std::filesystem::path> AskFileInTableauxFolder(const char* title, const char* extension);
    void MoveRow(int step);
    void MoveColumn(int from, int to);
    void ColumnDragged(int logical, int oldVisual, int newVisual);
    void FrequencyEdited(int input, int candidate, const QString& text);
    void CellDoubleClicked(const QModelIndex& index);

    // The tableau changed in a way that changes counts: evaluate it again.
    void Changed();
    void Rearranged();
    void StartEvaluation();
    void StopEvaluation();
    void EvaluationFinished(unsigned generation, qm::Evaluation evaluation);
    // Draws the table from the tableau and its evaluation, ranked under the column order.
    void Redraw();
    void PaintMarks();
    TableauDisplay Display() const;
    void FitColumnsToContents();
    void UpdateTitle();
    std::optional<RowPlace> SelectedRow() const;
    int SelectedConstraint() const; // index of the current constraint column, or -1
    void SelectCandidate(int input, int candidate);

    qm::Services& services_;
    qm::Folders folders_;
    const qm::SegmentTable& segments_;
    TableauWindowHooks hooks_;

    qm::Tableau tableau_;
    qm::Tableau savedTableau_; // as on disk, for the unsaved-changes mark and question
    const qm::IpaSymbols* symbols_ = nullptr;
    // The strata the last ranking found, for the columns in the order it left them.
    std::vector<size_t> strata_;
    std::vector<std::string> rankedColumns_;
    qm::Evaluation evaluation_;
    bool evaluated_ = false; // the evaluation belongs to the tableau as it is
    std::optional<std::filesystem::path> path_;
    bool undoingDrag_ = false; // a dragged header put back where it was

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool evaluating_ = false;
    unsigned generation_ = 0;

    QTableView* table_ = nullptr;
    TableauTableModel* model_ = nullptr;
    QLabel* ranking_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QMenu* addColumnMenu_ = nullptr;
    QAction* asterisks_ = nullptr;
    QFont handFont_; // the optimal candidates' hand
    QFont formFont_; // transcriptions: an IPA font, large enough to tell ˈ from ˌ and ⟨ ⟩ from ( )
    std::vector<QAction*> commands_;
};

} // namespace qm_ui
