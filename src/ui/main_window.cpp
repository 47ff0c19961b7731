#include "ui/main_window.h"

#include "ui/about_box.h"
#include "ui/corr_strip.h"
#include "ui/grid_widget.h"
#include "ui/image_list.h"
#include "ui/text_boundary.h"
#include "ui/tree_popup.h"
#include "ui/tree_view.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <exception>

namespace qm_ui {

namespace {

constexpr int kLabelColumnWidth = 104;
constexpr int kCandidateBandHeight = 88;
constexpr int kConstraintBandHeight = 26;
constexpr int kToolBarHeight = 24;
constexpr int kToolButtonWidth = 33;
constexpr int kInputGridHeight = 21;
constexpr int kOutputGridHeight = 22;
constexpr int kSplitterHandleWidth = 4;
constexpr int kTreeWidths[] = {211, 225, 236}; // input, output, constraint; the violation list takes the rest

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

    status_ = new QLabel;
    status_->setObjectName("stStatus");
    status_->setTextFormat(Qt::PlainText); // saved names are shown as typed, never as markup
    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(status_, 1);

    BuildMainMenu();
    about_ = new AboutBox(this); // made once, shown when asked

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    sgInput_->setFocus();

    wb_.FormCreate();
    Refresh();
}

MainWindow::~MainWindow() = default;

void MainWindow::Run(const std::function<void()>& command)
{
    // The core reports its failures itself; this only keeps an unexpected
    // failure from ending the program, showing its own message instead.
    try {
        command();
    } catch (const std::exception& failure) {
        wb_.GetServices().ShowMessage(failure.what());
    }
    Refresh();
}

void MainWindow::Refresh()
{
    sgInput_->Sync(wb_.CorrMode);
    sgOutput_->Sync(wb_.CorrMode);
    sgConstraint_->Sync(false);
    strip_->Sync();
    for (TreeView* tree : trees_)
        tree->Sync();
    seeRelations_->setChecked(wb_.CorrMode);
    if (wb_.ExpandState != seenExpandState_) {
        seenExpandState_ = wb_.ExpandState;
        tbExpand_->setIcon(ImageListIcon(wb_.ExpandState == qm::kExpandStateExpanded ? 3 : 2));
    }
    if (wb_.Menus.revision != seenMenusRevision_)
        RebuildLibraryMenus();
    const QString status = FromBytes(wb_.StatusText);
    if (status_->text() != status)
        status_->setText(status);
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
        new ClickLabel(QStringLiteral("Correspondence"), [this] { Run([this] { wb_.stCorrespondenceClick(); }); }),
        "stCorrespondence"));
    labelColumn->addStretch();
    labelColumn->addWidget(MakeLabel(new QLabel(QStringLiteral("Output")), "stOutput"));
    row->addWidget(labels);

    sgInput_ = new GridWidget(wb_, wb_.sgInput, run_);
    sgInput_->setObjectName("sgInput");
    sgInput_->setFixedHeight(kInputGridHeight);
    sgOutput_ = new GridWidget(wb_, wb_.sgOutput, run_);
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
    sgConstraint_ = new GridWidget(wb_, wb_.sgConstraint, run_);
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

    const int arrowWidth = style()->pixelMetric(QStyle::PM_MenuButtonIndicator);
    auto addButton = [&](const char* name, int image, const char* tip, void (qm::Workbench::*command)(),
                         QMenu* menu, bool rightClickMenu) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setIcon(ImageListIcon(image));
        button->setToolTip(FromBytes(tip));
        connect(button, &QToolButton::clicked, this, [this, command] { Run([this, command] { (wb_.*command)(); }); });
        if (menu) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
            button->setFixedWidth(kToolButtonWidth + arrowWidth);
        } else {
            button->setMinimumWidth(kToolButtonWidth);
        }
        if (rightClickMenu) {
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(button, &QToolButton::customContextMenuRequested, this,
                    [button, menu](const QPoint& pos) { menu->exec(button->mapToGlobal(pos)); });
        }
        bar->addWidget(button);
        return button;
    };

    auto* pmGenerate = new QMenu(this);
    pmGenerate->setObjectName("pmGenerate");
    AddCommand(*pmGenerate, "&Constraint", "Constraint1", &qm::Workbench::Constraint1Click);
    AddCommand(*pmGenerate, "&Input and output", "Bothinputandoutput1", &qm::Workbench::Bothinputandoutput1Click);
    AddCommand(*pmGenerate, "&All (input+output+constraint)", "AllConvert", &qm::Workbench::AllConvertClick);
    addButton("ToolButton2", 7, "Convert to detailed representations", &qm::Workbench::btConvertToDetailedRepClick,
              pmGenerate, true);

    QToolButton* violations = addButton("ToolButton1", 5, "Calculate Violation Marks",
                                        &qm::Workbench::ToolButton1Click, nullptr, false);
    violations->setText(QStringLiteral("Violations"));
    violations->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* separator = new QWidget;
    separator->setObjectName("ToolButton3");
    separator->setFixedWidth(8);
    bar->addWidget(separator);

    auto* pmExpand = new QMenu(this);
    pmExpand->setObjectName("pmExpand");
    QMenu* expand = pmExpand->addMenu(QStringLiteral("&Expand"));
    expand->setObjectName("Expand1");
    AddCommand(*expand, "&All", "All2", &qm::Workbench::All2Click);
    AddCommand(*expand, "&Top", "op1", &qm::Workbench::op1Click);
    AddCommand(*expand, "&Nodes", "Nodes2", &qm::Workbench::Nodes2Click);
    AddCommand(*expand, "&Precedence", "Precedence2", &qm::Workbench::Precedence2Click);
    AddCommand(*expand, "&Dominance", "Dominance2", &qm::Workbench::Dominance2Click);
    QMenu* collapse = pmExpand->addMenu(QStringLiteral("&Collapse"));
    collapse->setObjectName("Collapse1");
    AddCommand(*collapse, "&All", "All1", &qm::Workbench::All1Click);
    AddCommand(*collapse, "&Top", "opNodes1", &qm::Workbench::opNodes1Click);
    AddCommand(*collapse, "&Nodes", "Nodes1", &qm::Workbench::Nodes1Click);
    AddCommand(*collapse, "&Precedence", "Precedence1", &qm::Workbench::Precedence1Click);
    AddCommand(*collapse, "&Dominance", "Dominance1", &qm::Workbench::Dominance1Click);
    tbExpand_ = addButton("tbExpand", 2, "Expand or collapse nodes", &qm::Workbench::tbExpandClick, pmExpand, false);

    auto* pmClear = new QMenu(this);
    pmClear->setObjectName("pmClear");
    AddCommand(*pmClear, "Clear &All", "ClearAll1", &qm::Workbench::ClearAll1Click);
    AddCommand(*pmClear, "Clear &Input", "ClearInput1", &qm::Workbench::ClearInput1Click);
    AddCommand(*pmClear, "Clear &Output", "ClearOutput1", &qm::Workbench::ClearOutput1Click);
    AddCommand(*pmClear, "Clear &Constraint", "ClearCandidate1", &qm::Workbench::ClearCandidate1Click);
    AddCommand(*pmClear, "Clear &Violations", "ClearViolations1", &qm::Workbench::ClearViolations1Click);
    QToolButton* clear = addButton("ToolButton4", 8, "", &qm::Workbench::ToolButton4Click, pmClear, true);
    clear->setToolTip(QString());
    return bar;
}

QSplitter* MainWindow::BuildTrees()
{
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName("Splitter1");
    splitter->setHandleWidth(kSplitterHandleWidth);
    splitter->setChildrenCollapsible(false);

    struct TreeSetup {
        qm::TreeModel* model;
        const char* name;
        const char* tip;
    };
    const TreeSetup setups[] = {{&wb_.tvInput, "tvInput", "The Input"},
                              {&wb_.tvOutput, "tvOutput", "The Output"},
                              {&wb_.tvConstraint, "tvConstraint", "The Constraint"},
                              {&wb_.tvVLoci, "tvVLoci", "Violation Marks"}};
    for (size_t i = 0; i < trees_.size(); ++i) {
        const bool representation = i < 3;
        TreeView::Options options;
        options.showImages = representation;
        options.deleteKey = representation;
        options.popup = representation ? pmConstraint_ : nullptr;
        auto* tree = new TreeView(wb_, *setups[i].model, run_, options);
        tree->setObjectName(setups[i].name);
        tree->setToolTip(FromBytes(setups[i].tip));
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

// ---- Menus -------------------------------------------------------------------

QAction* MainWindow::AddCommand(QMenu& menu, const char* caption, const char* objectName,
                                void (qm::Workbench::*command)())
{
    QAction* action = menu.addAction(FromBytes(caption));
    action->setObjectName(objectName);
    connect(action, &QAction::triggered, this, [this, command] { Run([this, command] { (wb_.*command)(); }); });
    return action;
}

void MainWindow::BuildMainMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("mnMenu");

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName("File1");
    AddCommand(*file, "&Load", "Fromfile1", &qm::Workbench::Fromfile1Click);
    QMenu* save = file->addMenu(QStringLiteral("&Save"));
    save->setObjectName("Save1");
    AddCommand(*save, "&Group", "All4", &qm::Workbench::All4Click);
    AddCommand(*save, "&Constraint", "Constraint2", &qm::Workbench::Constraint2Click);
    AddCommand(*save, "&Input", "Input2", &qm::Workbench::Input2Click);
    AddCommand(*save, "&Output", "Ouptut1", &qm::Workbench::Ouptut1Click);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("&Exit"));
    exit->setObjectName("Exit1");
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* clear = bar->addMenu(QStringLiteral("&Clear"));
    clear->setObjectName("Clear2");
    AddCommand(*clear, "&Input", "Input1", &qm::Workbench::Input1Click);
    AddCommand(*clear, "&Correspondence", "Correspondence2", &qm::Workbench::Correspondence2Click);
    AddCommand(*clear, "&Output", "Output1", &qm::Workbench::Output1Click);
    AddCommand(*clear, "&Constraint", "Constraint3", &qm::Workbench::Constraint3Click);

    const qm::LibraryMenus& menus = wb_.Menus;
    libraryMenus_ = {bar->addMenu(FromBytes(menus.Constraints.caption)), bar->addMenu(FromBytes(menus.Inputs.caption)),
                     bar->addMenu(FromBytes(menus.Outputs.caption)), bar->addMenu(FromBytes(menus.Groups.caption))};
    const char* libraryNames[] = {"Constraints1", "Inputs1", "Outputs1", "Groups1"};
    for (size_t i = 0; i < libraryMenus_.size(); ++i)
        libraryMenus_[i]->setObjectName(libraryNames[i]);

    QMenu* corr = bar->addMenu(QStringLiteral("Co&rrespondence"));
    corr->setObjectName("Correspondence1");
    seeRelations_ = AddCommand(*corr, "&See relations", "Seelines1", &qm::Workbench::Seelines1Click);
    seeRelations_->setCheckable(true);
    AddCommand(*corr, "&Add 1:1", "Add111", &qm::Workbench::Add111Click);
    AddCommand(*corr, "&Clear", "Clear1", &qm::Workbench::Clear1Click);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName("Help2");
    AddCommand(*help, "&Help", "Help1", &qm::Workbench::Help1Click);
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("&About"));
    about->setObjectName("About1");
    connect(about, &QAction::triggered, this, &MainWindow::ShowAbout);
}

void MainWindow::ShowAbout() { about_->exec(); }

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
    seenMenusRevision_ = wb_.Menus.revision;
    FillLibraryMenu(*libraryMenus_[0], wb_.Menus.Constraints, &qm::Workbench::p1Click);
    FillLibraryMenu(*libraryMenus_[1], wb_.Menus.Inputs, &qm::Workbench::InputsClick);
    FillLibraryMenu(*libraryMenus_[2], wb_.Menus.Outputs, &qm::Workbench::OutputsClick);
    FillLibraryMenu(*libraryMenus_[3], wb_.Menus.Groups, &qm::Workbench::GroupsClick);
}

} // namespace qm_ui
