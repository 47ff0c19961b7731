#include "ui/main_window.h"

#include "diagram/segment_text.h"
#include "ui/about_box.h"
#include "ui/corr_strip.h"
#include "ui/diagram_view.h"
#include "ui/row_state.h"
#include "ui/grid_widget.h"
#include "ui/image_list.h"
#include "ui/tableau_window.h"
#include "ui/text_boundary.h"
#include "ui/tree_popup.h"
#include "ui/tree_view.h"
#include "violations/vloci_list.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace qm_ui {

namespace {

constexpr int kLabelColumnWidth = 104;
constexpr int kCandidateBandHeight = 88;
constexpr int kConstraintBandHeight = 26;
constexpr int kToolBarHeight = 24;
constexpr int kToolButtonWidth = 33;
constexpr int kToolBarGapWidth = 8;
constexpr int kInputGridHeight = 21;
constexpr int kOutputGridHeight = 22;
constexpr int kSplitterHandleWidth = 4;
constexpr int kTreeWidths[] = {211, 225, 236}; // input, output, constraint; the violation list takes the rest
constexpr int kDiagramDockHeight = 380;

// A label that runs a command when clicked.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, std::function<void()> onClick) : QLabel(text), onClick_(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

QLabel* MakeLabel(QLabel* label, const char* objectName)
{
    label->setObjectName(objectName);
    return label;
}

QFrame* MakeBand(const char* objectName, int height)
{
    auto* band = new QFrame;
    band->setObjectName(objectName);
    band->setFrameStyle(QFrame::Panel | QFrame::Raised);
    band->setLineWidth(1);
    band->setFixedHeight(height);
    return band;
}

} // namespace

MainWindow::MainWindow(qm::Workbench& workbench, QWidget* parent) : QMainWindow(parent), wb_(workbench)
{
    run_ = [this](const std::function<void()>& command) { Run(command); };
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Quillmark"));
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);

    // Read once: the grids, the trees' tooltips and the diagram share the table.
    ipa_ = qm::LoadIpaSymbols(wb_.GetFolders().program);

    pmConstraint_ = new QMenu(this);
    BuildTreePopup(*pmConstraint_, wb_, run_);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildCandidateBand());
    column->addWidget(BuildConstraintBand());
    column->addWidget(BuildToolBar());
    column->addWidget(BuildTrees(), 1);
    setCentralWidget(central);
    // A symbol is read as easily in a grid as in a tree, and tʃ is not squeezed.
    for (GridWidget* grid : {sgInput_, sgOutput_, sgConstraint_})
        grid->FitTo(trees_[0]->font(), ipa_ ? &*ipa_ : nullptr);

    status_ = new QLabel;
    status_->setObjectName("stStatus");
    status_->setTextFormat(Qt::PlainText); // saved names are shown as typed, never as markup
    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(status_, 1);

    BuildMainMenu();
    BuildDiagramDock();
    about_ = new AboutBox(this); // made once, shown when asked

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // Tab goes from grid to grid, then through the trees; each grid keeps its
    // current cell, so typing goes on where it stopped.
    QWidget* const chain[] = {sgInput_, sgOutput_, sgConstraint_, trees_[0], trees_[1], trees_[2], trees_[3]};
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    sgInput_->setFocus();

    Run([this] { wb_.StartUp(); });
}

MainWindow::~MainWindow()
{
    // Whatever the teardown sends the dock (a floating one is a window) is no choice of the user's.
    diagramDock_->removeEventFilter(this);
}

// A tableau with unsaved changes is asked about before the program ends;
// Cancel keeps the program open.
void MainWindow::closeEvent(QCloseEvent* event)
{
    const bool mayClose = wb_.TableauDoc().SaveOrDiscardChanges();
    if (tableau_)
        tableau_->Refresh();
    if (!mayClose) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::Run(const std::function<void()>& command)
{
    wb_.Run(command);
    Refresh();
}

void MainWindow::Refresh()
{
    for (GridWidget* grid : {sgInput_, sgOutput_, sgConstraint_})
        grid->SetSymbols(ShownSymbols());
    if (tableau_)
        tableau_->SetSymbols(ipa_ ? &*ipa_ : nullptr); // transcriptions, whatever the grids show
    sgInput_->Sync(wb_.CorrMode());
    sgOutput_->Sync(wb_.CorrMode());
    sgConstraint_->Sync(false);
    strip_->Sync();
    for (TreeView* tree : trees_)
        tree->Sync();
    SyncViolationListHeading();
    SyncDiagram();
    RefreshCommandRows();
    if (wb_.MenusRevision() != seenMenusRevision_)
        RebuildLibraryMenus();
    if (wb_.StatusRevision() != seenStatusRevision_) {
        seenStatusRevision_ = wb_.StatusRevision();
        status_->setText(FromBytes(wb_.StatusText()));
    }
}

// The state a row shows is read from its getter after every command.
void MainWindow::RefreshCommandRows()
{
    for (const RowAction& item : rowActions_)
        ShowRowState(*item.action, *item.row, wb_);
    for (RowButton& item : rowButtons_) {
        const int image = (wb_.*item.row->currentImage)();
        if (image != item.shownImage) {
            item.shownImage = image;
            item.button->setIcon(ImageListIcon(image));
        }
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    strip_->update(); // the first showing draws the lines
}

// ---- Layout ------------------------------------------------------------------

QWidget* MainWindow::BuildCandidateBand()
{
    QFrame* band = MakeBand("pnCandidate", kCandidateBandHeight);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(0);

    auto* labels = new QWidget;
    labels->setFixedWidth(kLabelColumnWidth);
    auto* labelColumn = new QVBoxLayout(labels);
    labelColumn->setContentsMargins(6, 2, 0, 2);
    labelColumn->addWidget(MakeLabel(new QLabel(QStringLiteral("Input")), "stInput"));
    labelColumn->addStretch();
    labelColumn->addWidget(MakeLabel(
        new ClickLabel(QStringLiteral("Correspondence"), [this] { Run([this] { wb_.Run(qm::Command::ToggleCorrMode); }); }),
        "stCorrespondence"));
    labelColumn->addStretch();
    labelColumn->addWidget(MakeLabel(new QLabel(QStringLiteral("Output")), "stOutput"));
    row->addWidget(labels);

    sgInput_ = new GridWidget(wb_, wb_.InputGrid(), run_);
    sgInput_->setObjectName("sgInput");
    sgInput_->setFixedHeight(kInputGridHeight);
    sgOutput_ = new GridWidget(wb_, wb_.OutputGrid(), run_);
    sgOutput_->setObjectName("sgOutput");
    sgOutput_->setFixedHeight(kOutputGridHeight);
    strip_ = new CorrStrip(wb_, *sgInput_, *sgOutput_);
    strip_->setObjectName("pbCorrespondence");

    auto* grids = new QVBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(sgInput_);
    grids->addWidget(strip_, 1);
    grids->addWidget(sgOutput_);
    row->addLayout(grids, 1);
    return band;
}

QWidget* MainWindow::BuildConstraintBand()
{
    QFrame* band = MakeBand("pnConstraint", kConstraintBandHeight);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QLabel* label = MakeLabel(new QLabel(QStringLiteral("Constraint")), "stConstraint");
    label->setFixedWidth(kLabelColumnWidth);
    label->setContentsMargins(6, 0, 0, 0);
    row->addWidget(label);
    sgConstraint_ = new GridWidget(wb_, wb_.ConstraintGrid(), run_);
    sgConstraint_->setObjectName("sgConstraint");
    sgConstraint_->setFixedHeight(GridWidget::kCellHeight + 2);
    row->addWidget(sgConstraint_, 1);
    return band;
}

QWidget* MainWindow::BuildToolBar()
{
    auto* bar = new QToolBar;
    bar->setObjectName("ToolBar1");
    bar->setFixedHeight(kToolBarHeight);
    bar->setIconSize(QSize(kImageSize, kImageSize));
    bar->setMovable(false);
    bar->setFloatable(false);
    for (const qm::ToolButtonRow& row : qm::ToolBarRows()) {
        if (row.spacer) {
            auto* gap = new QWidget;
            gap->setObjectName(FromBytes(row.objectName));
            gap->setFixedWidth(kToolBarGapWidth);
            bar->addWidget(gap);
        } else {
            bar->addWidget(MakeToolButton(row));
        }
    }
    return bar;
}

QToolButton* MainWindow::MakeToolButton(const qm::ToolButtonRow& row)
{
    QMenu* menu = nullptr;
    if (!row.menu.empty()) {
        menu = new QMenu(this);
        menu->setObjectName(FromBytes(row.menuName));
        for (const qm::MenuRow& item : row.menu)
            AddMenuRow(*menu, item);
    }

    auto* button = new QToolButton;
    button->setObjectName(FromBytes(row.objectName));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setIcon(ImageListIcon(row.image));
    button->setToolTip(FromBytes(row.hint));
    if (!row.text.empty()) {
        button->setText(FromBytes(row.text));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    if (!row.shortcut.empty()) {
        // The window's own action, so the key works wherever the focus is.
        auto* key = new QAction(this);
        key->setObjectName(FromBytes(row.objectName) + "Key");
        key->setShortcut(QKeySequence(FromBytes(row.shortcut)));
        connect(key, &QAction::triggered, button, &QToolButton::click);
        addAction(key);
    }
    const auto command = row.run;
    connect(button, &QToolButton::clicked, this, [this, command] { Run([this, command] { wb_.Run(command); }); });
    if (menu) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setFixedWidth(kToolButtonWidth + style()->pixelMetric(QStyle::PM_MenuButtonIndicator));
    } else {
        button->setMinimumWidth(kToolButtonWidth);
    }
    if (row.menuOnRightClick) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QToolButton::customContextMenuRequested, this,
                [button, menu](const QPoint& pos) { menu->exec(button->mapToGlobal(pos)); });
    }
    if (row.currentImage)
        rowButtons_.push_back({button, &row, row.image});
    return button;
}

QSplitter* MainWindow::BuildTrees()
{
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName("Splitter1");
    splitter->setHandleWidth(kSplitterHandleWidth);
    splitter->setChildrenCollapsible(false);

    struct TreeSetup {
        const qm::TreeModel* model;
        const char* name;
        const char* tip;
    };
    const TreeSetup setups[] = {{&wb_.InputTree(), "tvInput", "The Input"},
                              {&wb_.OutputTree(), "tvOutput", "The Output"},
                              {&wb_.ConstraintTree(), "tvConstraint", "The Constraint"},
                              {&wb_.VLociTree(), "tvVLoci", "Violation Marks"}};
    for (size_t i = 0; i < trees_.size(); ++i) {
        const bool representation = i < 3;
        TreeView::Options options;
        options.showImages = representation;
        options.deleteKey = representation;
        options.popup = representation ? pmConstraint_ : nullptr;
        if (representation) {
            const int tag = setups[i].model->Tag();
            options.itemTip = [this, tag](const qm::TreeItem& item) { return SegmentTip(item, tag); };
            options.secondColumn = [this, tag](const qm::TreeItem& item) { return SegmentGlyphs(item, tag); };
        }
        auto* tree = new TreeView(wb_, *setups[i].model, run_, options);
        tree->setObjectName(setups[i].name);
        tree->setToolTip(FromBytes(setups[i].tip));
        if (!representation) {
            // The heading says when the marks are of forms no longer shown.
            tree->setHeaderHidden(false);
            tree->setHeaderLabel(FromBytes(wb_.ViolationListHeading()));
        }
        splitter->addWidget(tree);
        splitter->setStretchFactor(static_cast<int>(i), representation ? 0 : 1);
        trees_[i] = tree;
    }
    int rest = kClientWidth - 3 * kSplitterHandleWidth;
    QList<int> sizes;
    for (int width : kTreeWidths) {
        sizes << width;
        rest -= width;
    }
    sizes << rest;
    splitter->setSizes(sizes);
    return splitter;
}

// Out of date, the heading says so and the marks are drawn grey, so that they
// are not read as those of the forms shown now.
void MainWindow::SyncViolationListHeading()
{
    TreeView* list = trees_[3];
    const QString heading = FromBytes(wb_.ViolationListHeading());
    if (list->headerItem()->text(0) == heading)
        return;
    list->setHeaderLabel(heading);
    QPalette palette = QApplication::palette(list);
    if (wb_.ViolationListOutOfDate())
        palette.setColor(QPalette::Text, QColor(Qt::gray));
    list->setPalette(palette);
}

// ---- IPA symbols and the diagram ------------------------------------------------

const qm::IpaSymbols* MainWindow::ShownSymbols() const { return wb_.ShowIpa() && ipa_ ? &*ipa_ : nullptr; }

// Beside a ROOT's label, the glyphs of its segment, whether the grids show
// glyphs or not: the label itself names only a number.
QString MainWindow::SegmentGlyphs(const qm::TreeItem& item, int tag) const
{
    return FromBytes(qm::SegmentGlyphsOfTreeItem(item, wb_.ColumnsOfTag(tag), ipa_ ? &*ipa_ : nullptr));
}

// A ROOT's tooltip always names its glyphs beside the typed symbol, whether
// the grids show glyphs or not: telling the symbol is what it is for.
QString MainWindow::SegmentTip(const qm::TreeItem& item, int tag) const
{
    return FromBytes(qm::SegmentTipOfTreeItem(item, wb_.ColumnsOfTag(tag), ipa_ ? &*ipa_ : nullptr));
}

// The pane lives in a dock at the bottom, hidden until asked for, so the
// window keeps its usual layout. Closing the dock with its own button is the
// same as unchecking View > Diagram.
void MainWindow::BuildDiagramDock()
{
    diagram_ = new DiagramPane;
    diagram_->setObjectName("pnDiagram");
    diagram_->SetServices(&wb_.GetServices());
    diagramDock_ = new QDockWidget(diagram_->Title(), this);
    diagramDock_->setObjectName("dkDiagram");
    diagramDock_->setWidget(diagram_);
    diagram_->SetTitleLineShown(false); // the dock's title bar says it
    diagramDock_->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    addDockWidget(Qt::BottomDockWidgetArea, diagramDock_);
    diagramDock_->hide();
    connect(diagram_, &DiagramPane::titleChanged, diagramDock_, &QDockWidget::setWindowTitle);
    // Its close button (or the window manager's, when it floats) sends it a
    // close event; the window's own closing only hides it, and changes nothing.
    diagramDock_->installEventFilter(this);
    connect(diagramDock_, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating)
            GiveBackDockRoom();
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == diagramDock_ && event->type() == QEvent::Close && wb_.DiagramShown())
        Run([this] { wb_.SetDiagramShown(false); });
    return QMainWindow::eventFilter(watched, event);
}

// The pane is kept up to date while hidden too: the grids mark the chosen
// mark's segments from its layout, and showing it then draws at once.
void MainWindow::SyncDiagram()
{
    ShowDiagramDock(wb_.DiagramShown());
    if (ShownSymbols() != diagramSymbols_) {
        diagramSymbols_ = ShownSymbols();
        diagram_->SetSymbols(diagramSymbols_);
    }
    if (wb_.CandidateRevision() != seenCandidateRevision_) {
        seenCandidateRevision_ = wb_.CandidateRevision();
        // Drops the highlight: its ids were of the old candidate.
        diagram_->SetCandidate(wb_.Candidate(), wb_.ColumnsOfTag(qm::kTagInput), wb_.ColumnsOfTag(qm::kTagOutput));
    }
    if (wb_.ConstraintRevision() != seenConstraintRevision_) {
        seenConstraintRevision_ = wb_.ConstraintRevision();
        diagram_->SetConstraint(wb_.Constraint(), wb_.ColumnsOfTag(qm::kTagConstraint));
    }
    SyncMark();
    sgInput_->SetHighlightedColumns(diagram_->HighlightedColumns(qm::DiagramSide::Input));
    sgOutput_->SetHighlightedColumns(diagram_->HighlightedColumns(qm::DiagramSide::Output));
}

// Docked, the pane gets its room by making the window taller, as far as the
// screen allows, so the grids and trees keep their sizes; hiding it gives the
// room back unless the user has resized the window since. Without room on the
// screen the dock takes its height from the trees.
void MainWindow::ShowDiagramDock(bool shown)
{
    if (diagramDock_->isHidden() != shown)
        return;
    const bool docked = !diagramDock_->isFloating() && !isMaximized() && !isFullScreen();
    if (shown) {
        if (docked && screen()) {
            const int room = screen()->availableGeometry().bottom() - frameGeometry().bottom();
            grownForDock_ = std::clamp(room, 0, kDiagramDockHeight);
            resize(width(), height() + grownForDock_);
            heightWithDock_ = height();
        }
        diagramDock_->show();
        resizeDocks({diagramDock_}, {kDiagramDockHeight}, Qt::Vertical);
        return;
    }
    diagramDock_->hide();
    GiveBackDockRoom();
}

void MainWindow::GiveBackDockRoom()
{
    if (grownForDock_ > 0 && height() == heightWithDock_ && !isMaximized() && !isFullScreen())
        resize(width(), height() - grownForDock_);
    grownForDock_ = 0;
}

// The highlight follows the item chosen in the violation list: the mark of
// its numbered item. It is taken anew only when the list or its selection
// moves, so a new candidate shows no mark until one is chosen again.
void MainWindow::SyncMark()
{
    const qm::TreeModel& list = wb_.VLociTree();
    if (list.InBatch() ||
        (list.StructureRevision() == seenListStructure_ && list.StateRevision() == seenListState_))
        return;
    seenListStructure_ = list.StructureRevision();
    seenListState_ = list.StateRevision();
    diagram_->SetMarkCount(static_cast<int>(list.TopLevel().size()));
    const int index = qm::LocusIndexOfItem(list, list.Primary());
    const bool known = index >= 0 && static_cast<size_t>(index) < wb_.VLoci().size();
    diagram_->ShowMark(known ? &wb_.VLoci()[static_cast<size_t>(index)] : nullptr);
}

// ---- Menus -------------------------------------------------------------------

void MainWindow::BuildMainMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("mnMenu");
    for (const qm::MenuRow& row : qm::MainMenuRows())
        SetUpMenu(*bar->addMenu(MenuCaption(row)), row);
}

QString MainWindow::MenuCaption(const qm::MenuRow& row) const
{
    if (row.kind == qm::MenuRowKind::LibraryMenu)
        return FromBytes((wb_.Menus().*row.library).caption);
    return FromBytes(row.caption);
}

// A menu made for a Submenu row gets its items; one made for a LibraryMenu
// row is filled from the save folder whenever the library menus change.
void MainWindow::SetUpMenu(QMenu& menu, const qm::MenuRow& row)
{
    menu.setObjectName(FromBytes(row.objectName));
    if (row.kind == qm::MenuRowKind::LibraryMenu) {
        libraryMenus_.push_back({&menu, &row});
        return;
    }
    for (const qm::MenuRow& item : row.items)
        AddMenuRow(menu, item);
}

void MainWindow::AddMenuRow(QMenu& menu, const qm::MenuRow& row)
{
    switch (row.kind) {
    case qm::MenuRowKind::Separator:
        menu.addSeparator();
        return;
    case qm::MenuRowKind::Submenu:
    case qm::MenuRowKind::LibraryMenu:
        SetUpMenu(*menu.addMenu(MenuCaption(row)), row);
        return;
    case qm::MenuRowKind::Command:
    case qm::MenuRowKind::Exit:
    case qm::MenuRowKind::About:
    case qm::MenuRowKind::Window:
        break;
    }
    QAction* action = menu.addAction(FromBytes(row.caption));
    action->setObjectName(FromBytes(row.objectName));
    if (!row.shortcut.empty()) {
        QList<QKeySequence> keys{QKeySequence(FromBytes(row.shortcut))};
        if (!row.alternateShortcut.empty())
            keys << QKeySequence(FromBytes(row.alternateShortcut));
        action->setShortcuts(keys);
        // Also a row of a tool button's menu, which is shown only when opened,
        // answers its key anywhere in the window.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    action->setCheckable(row.Checkable());
    connect(action, &QAction::triggered, this, [this, &row] { Trigger(row); });
    rowActions_.push_back({action, &row});
}

void MainWindow::Trigger(const qm::MenuRow& row)
{
    switch (row.kind) {
    case qm::MenuRowKind::Exit: close(); return;
    case qm::MenuRowKind::About: ShowAbout(); return;
    case qm::MenuRowKind::Window: RunWindowCommand(row.window); return;
    default: Run([this, &row] { wb_.Run(row.run); }); return;
    }
}

void MainWindow::ShowAbout() { about_->exec(); }

// ---- The tableau window --------------------------------------------------------

// The tableau document's own commands, run through the tableau window so
// that it draws their result. Adding a candidate leaves the keyboard in the
// main window, where the next candidate is typed.
void MainWindow::RunWindowCommand(qm::WindowCommand command)
{
    using Document = qm::TableauDocument;
    switch (command) {
    case qm::WindowCommand::None: return;
    case qm::WindowCommand::ShowTableauWindow: TableauWindowShown(true); return;
    case qm::WindowCommand::NewTableau: TableauWindowShown(true).Run(&Document::New); return;
    case qm::WindowCommand::OpenTableau: TableauWindowShown(true).Run(&Document::Open); return;
    case qm::WindowCommand::AddCurrentCandidate: TableauWindowShown(false).Run(&Document::AddCurrentCandidate); return;
    }
}

TableauWindow& MainWindow::TableauWindowShown(bool activate)
{
    if (!tableau_) {
        TableauWindowHooks hooks;
        hooks.showCell = [this](const std::string& inputRow, const qm::TableauCandidate& candidate,
                                const std::string& constraint) {
            Run([&] { wb_.ShowTableauCell(inputRow, candidate.row, candidate.pairs, constraint); });
            raise();
            activateWindow();
        };
        // A child of the main window: it stays in front of it and closes with it.
        tableau_ = new TableauWindow(wb_.TableauDoc(), wb_.GetFolders(), std::move(hooks), this);
        tableau_->setObjectName(QStringLiteral("TableauWindow"));
        tableau_->SetSymbols(ipa_ ? &*ipa_ : nullptr);
    }
    if (!tableau_->isVisible()) {
        tableau_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        tableau_->show();
    }
    if (activate) {
        tableau_->raise();
        tableau_->activateWindow();
    }
    return *tableau_;
}

namespace {
// Removes a menu's items. They are deleted later, because the click that led
// here may still be running in one of them.
void ClearMenu(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        menu.removeAction(action);
        if (action->parent() == &menu)
            action->deleteLater();
    }
    for (QMenu* submenu : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        submenu->deleteLater();
}

} // namespace

void MainWindow::FillLibraryMenu(QMenu& menu, const qm::LibraryMenu& model,
                                 void (qm::Workbench::*load)(const std::string&))
{
    ClearMenu(menu);
    auto addLeaf = [&](QMenu& into, const qm::LibraryMenuItem& leaf) {
        QAction* action = into.addAction(LiteralCaption(leaf.label));
        const std::string savedName = leaf.savedName;
        action->setData(FromBytes(savedName));
        connect(action, &QAction::triggered, this,
                [this, load, savedName] { Run([this, load, savedName] { (wb_.*load)(savedName); }); });
    };
    for (const qm::LibraryMenuItem& item : model.items) {
        if (!item.isSubmenu) {
            addLeaf(menu, item);
            continue;
        }
        QMenu* submenu = menu.addMenu(LiteralCaption(item.label));
        for (const qm::LibraryMenuItem& leaf : item.items)
            addLeaf(*submenu, leaf);
    }
}

void MainWindow::RebuildLibraryMenus()
{
    seenMenusRevision_ = wb_.MenusRevision();
    for (const RowLibraryMenu& library : libraryMenus_)
        FillLibraryMenu(*library.menu, wb_.Menus().*library.row->library, library.row->load);
}

} // namespace qm_ui
