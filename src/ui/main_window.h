#pragma once
// The main window: draws the workbench's state and turns clicks and keys into
// workbench commands. After every command, Refresh() compares revision
// numbers and redraws what changed.

#include "library/library_menus.h"
#include "ui/command.h"
#include "workbench/workbench.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolButton;

namespace qm_ui {

class AboutBox;
class CorrStrip;
class GridWidget;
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildCandidateBand();
    QWidget* BuildConstraintBand();
    QWidget* BuildToolBar();
    QSplitter* BuildTrees();
    void BuildMainMenu();
    QMenu* BuildLibraryMenu(const char* objectName);
    void RebuildLibraryMenus();
    void FillLibraryMenu(QMenu& menu, const qm::LibraryMenu& model,
                         void (qm::Workbench::*load)(const std::string&));
    QAction* AddCommand(QMenu& menu, const char* caption, const char* objectName, void (qm::Workbench::*command)());
    void ShowAbout();

    qm::Workbench& wb_;
    RunCommand run_;
    GridWidget* sgInput_ = nullptr;
    GridWidget* sgOutput_ = nullptr;
    GridWidget* sgConstraint_ = nullptr;
    CorrStrip* strip_ = nullptr;
    std::array<TreeView*, 4> trees_{};
    QMenu* pmConstraint_ = nullptr;
    QToolButton* tbExpand_ = nullptr;
    QAction* seeRelations_ = nullptr;
    QLabel* status_ = nullptr;
    std::array<QMenu*, 4> libraryMenus_{}; // Constraints, Inputs, Outputs, Groups
    uint64_t seenMenusRevision_ = ~uint64_t{0};
    int seenExpandState_ = -1;
    AboutBox* about_ = nullptr;
};

} // namespace qm_ui
