#pragma once
// The main window: draws the workbench's state and turns clicks and keys into
// workbench commands. Its menus and tool bar are built from the command table
// (workbench/command_table.h). After every command, Refresh() compares
// revision numbers and redraws what changed.

#include "library/library_menus.h"
#include "model/ipa_symbols.h"
#include "ui/command.h"
#include "workbench/command_table.h"
#include "workbench/workbench.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QSplitter;
class QToolButton;

namespace qm_ui {

class AboutBox;
class CorrStrip;
class DiagramPane;
class GridWidget;
class TableauWindow;
class TreeView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 935;
    static constexpr int kClientHeight = 696;

    // Runs the workbench's start-up steps and shows their result.
    explicit MainWindow(qm::Workbench& workbench, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs one workbench command, then brings every view up to date.
    void Run(const std::function<void()>& command);
    void Refresh();

    qm::Workbench& Workbench() { return wb_; }
    DiagramPane* Diagram() const { return diagram_; }
    // The tableau window once a command of the Tableau menu has opened it; nullptr before.
    TableauWindow* Tableau() const { return tableau_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildCandidateBand();
    QWidget* BuildConstraintBand();
    QWidget* BuildToolBar();
    QToolButton* MakeToolButton(const qm::ToolButtonRow& row);
    QSplitter* BuildTrees();
    void BuildDiagramDock();
    // The symbol table as the view options have it: nullptr shows symbols as typed.
    const qm::IpaSymbols* ShownSymbols() const;
    QString SegmentTip(const qm::TreeItem& item, int tag) const;
    QString SegmentGlyphs(const qm::TreeItem& item, int tag) const;
    void SyncViolationListHeading();
    void SyncDiagram();
    void ShowDiagramDock(bool shown);
    void GiveBackDockRoom(); // when the dock leaves: hidden or floating
    void SyncMark();
    void BuildMainMenu();
    void AddMenuRow(QMenu& menu, const qm::MenuRow& row);
    void SetUpMenu(QMenu& menu, const qm::MenuRow& row);
    QString MenuCaption(const qm::MenuRow& row) const;
    void Trigger(const qm::MenuRow& row);
    void RefreshCommandRows();
    void RebuildLibraryMenus();
    void FillLibraryMenu(QMenu& menu, const qm::LibraryMenu& model,
                         void (qm::Workbench::*load)(const std::string&));
    void ShowAbout();
    void RunWindowCommand(qm::WindowCommand command);
    TableauWindow& TableauWindowShown(bool activate);

    // A menu item or tool button with the row it was made from.
    struct RowAction {
        QAction* action;
        const qm::MenuRow* row;
    };
    struct RowButton {
        QToolButton* button;
        const qm::ToolButtonRow* row;
        int shownImage;
    };
    struct RowLibraryMenu {
        QMenu* menu;
        const qm::MenuRow* row;
    };

    qm::Workbench& wb_;
    RunCommand run_;
    GridWidget* sgInput_ = nullptr;
    GridWidget* sgOutput_ = nullptr;
    GridWidget* sgConstraint_ = nullptr;
    CorrStrip* strip_ = nullptr;
    std::array<TreeView*, 4> trees_{};
    QMenu* pmConstraint_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<RowAction> rowActions_;
    std::vector<RowButton> rowButtons_;
    std::vector<RowLibraryMenu> libraryMenus_;
    uint64_t seenMenusRevision_ = ~uint64_t{0};
    uint64_t seenStatusRevision_ = ~uint64_t{0};
    uint64_t seenCandidateRevision_ = ~uint64_t{0}; // of the candidate the diagram draws
    uint64_t seenConstraintRevision_ = ~uint64_t{0};
    AboutBox* about_ = nullptr;

    std::optional<qm::IpaSymbols> ipa_; // nothing when ipa-symbols.txt could not be read
    QDockWidget* diagramDock_ = nullptr;
    DiagramPane* diagram_ = nullptr;
    const qm::IpaSymbols* diagramSymbols_ = nullptr;
    int grownForDock_ = 0;       // how much taller the window was made for the dock
    int heightWithDock_ = 0;     // the window's height right after that
    uint64_t seenListStructure_ = ~uint64_t{0};
    uint64_t seenListState_ = ~uint64_t{0};
    TableauWindow* tableau_ = nullptr; // made when first asked for
};

} // namespace qm_ui
