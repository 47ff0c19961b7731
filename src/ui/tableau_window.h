#pragma once
// The tableau window: draws a TableauDocument and turns clicks and keys into
// its commands. Its menus and tool bar are built from the tableau command
// table (workbench/tableau_command_table.h); after every command, and when an
// evaluation delivers its result, Refresh() brings the table, the title, the
// ranking line and the command rows up to date. It evaluates on worker
// threads and reaches the main window only through the callback it is given.

#include "model/folders.h"
#include "model/ipa_symbols.h"
#include "ui/tableau_table_model.h"
#include "workbench/tableau_command_table.h"
#include "workbench/tableau_document.h"

#include <QFont>
#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTableView;

namespace qm_ui {

struct TableauWindowHooks {
    // Shows the candidate with the saved constraint in the main window.
    std::function<void(const std::string& inputRow, const qm::TableauCandidate& candidate,
                       const std::string& constraint)>
        showCell;
};

class TableauWindow : public QMainWindow {
    Q_OBJECT
public:
    // The document and the folders must outlive the window. The window
    // evaluates the document on worker threads while it exists.
    TableauWindow(qm::TableauDocument& document, const qm::Folders& folders, TableauWindowHooks hooks,
                  QWidget* parent = nullptr);
    ~TableauWindow() override;

    qm::TableauDocument& Document() { return document_; }
    const qm::Tableau& CurrentTableau() const { return document_.CurrentTableau(); }
    bool Evaluated() const { return document_.Evaluated(); }
    QTableView* Table() const { return table_; }
    QLabel* RankingLine() const { return ranking_; }
    // The item of a command row, by its object name ("Save", "Undo", ...).
    QAction* Command(const QString& objectName) const;
    QMenu* AddColumnMenu() const { return addColumnMenu_; }

    // Runs one document command, then brings the window up to date.
    void Run(const std::function<void()>& command);
    void Run(void (qm::TableauDocument::*command)());
    void Refresh();

    // Opens the file as the Open command does, without the file dialog.
    void OpenFile(const std::filesystem::path& path);

    // Forms are shown and exported as transcriptions with these glyphs (the
    // symbols as typed when nullptr); they must outlive the window or be replaced first.
    void SetSymbols(const qm::IpaSymbols* symbols);

private:
    // A menu item with the row it was made from.
    struct RowAction {
        QAction* action;
        const qm::TableauMenuRow* row;
    };

    void BuildMenus();
    void AddMenuRow(QMenu& menu, const qm::TableauMenuRow& row);
    void FillConstraintColumns(QMenu& menu, const qm::TableauMenuRow& row);
    void RefreshCommandRows();
    void ShowCurrentCell(bool always);
    void PutOnClipboard(const qm::TableauClipboard& texts);
    qm::TableauCell CellAt(const QModelIndex& index) const;
    void ColumnDragged(int logical, int oldVisual, int newVisual);
    void FrequencyTyped(int input, int candidate, const QString& text);
    void CellDoubleClicked(const QModelIndex& index);
    void FitColumnsToContents();

    qm::TableauDocument& document_;
    qm::Folders folders_;
    TableauWindowHooks hooks_;
    // Evaluates on worker threads and shows their progress in progress_.
    std::unique_ptr<qm::TableauEvaluationRunner> runner_;

    QTableView* table_ = nullptr;
    TableauTableModel* model_ = nullptr;
    QLabel* ranking_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QMenu* addColumnMenu_ = nullptr;
    std::vector<RowAction> rowActions_;
    uint64_t seenCurrent_ = ~uint64_t{0};
};

} // namespace qm_ui
