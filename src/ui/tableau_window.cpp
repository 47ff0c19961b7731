#include "ui/tableau_window.h"

#include "library/library_menus.h"
#include "ui/row_state.h"
#include "ui/text_boundary.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStringList>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <thread>

namespace qm_ui {

namespace {

constexpr int kCandidateColumn = TableauTableModel::kCandidateColumn;
constexpr int kFirstConstraintColumn = TableauTableModel::kFirstConstraintColumn;

// Evaluates on a worker thread and hands the result back on the window's
// thread, where the document takes it; the progress bar follows the rows done.
class ThreadedEvaluationRunner : public qm::TableauEvaluationRunner {
public:
    ThreadedEvaluationRunner(QObject* receiver, QProgressBar* progress, std::function<void()> delivered)
        : receiver_(receiver), progress_(progress), delivered_(std::move(delivered))
    {
    }
    ~ThreadedEvaluationRunner() override { Join(); }

    // The thread starts once the window has drawn the table it was started
    // for: measuring a large table's columns while the evaluation takes
    // every core made opening one take twice as long.
    void Start(qm::TableauEvaluationJob job) override
    {
        Join();
        const size_t rows = qm::CandidateCount(job.tableau);
        progress_->setRange(0, static_cast<int>(rows));
        progress_->setValue(0);
        progress_->setVisible(rows > 0);
        pending_ = std::move(job);
        QMetaObject::invokeMethod(receiver_, [this] { Launch(); }, Qt::QueuedConnection);
    }

    void Join() override
    {
        pending_.reset(); // never started: it delivers nothing
        if (worker_.joinable())
            worker_.join();
        progress_->hide();
    }

private:
    void Launch()
    {
        if (!pending_)
            return;
        worker_ = std::thread([this, job = std::move(*pending_)]() mutable {
            qm::EvaluationControl control;
            control.cancel = job.cancel;
            control.progress = [progress = progress_](size_t done, size_t) {
                QMetaObject::invokeMethod(progress, "setValue", Qt::QueuedConnection,
                                          Q_ARG(int, static_cast<int>(done)));
            };
            qm::Evaluation evaluation = qm::EvaluateTableau(job.tableau, job.saveFolder, job.segments, control);
            QMetaObject::invokeMethod(
                receiver_,
                [deliver = std::move(job.deliver), evaluation = std::move(evaluation),
                 delivered = delivered_]() mutable {
                    deliver(std::move(evaluation));
                    delivered();
                },
                Qt::QueuedConnection);
        });
        pending_.reset();
    }

    QObject* receiver_;
    QProgressBar* progress_;
    std::function<void()> delivered_;
    std::optional<qm::TableauEvaluationJob> pending_; // started, its thread not yet
    std::thread worker_;
};

QList<QKeySequence> Keys(const qm::TableauMenuRow& row)
{
    QList<QKeySequence> keys;
    if (!row.shortcut.empty())
        keys << QKeySequence(FromBytes(row.shortcut));
    if (!row.alternateShortcut.empty())
        keys << QKeySequence(FromBytes(row.alternateShortcut));
    return keys;
}

} // namespace

TableauWindow::TableauWindow(qm::TableauDocument& document, const qm::Folders& folders, TableauWindowHooks hooks,
                             QWidget* parent)
    : QMainWindow(parent), document_(document), folders_(folders), hooks_(std::move(hooks))
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    ranking_ = new QLabel(central);
    ranking_->setObjectName(QStringLiteral("ranking"));
    table_ = new QTableView(central);
    table_->setObjectName(QStringLiteral("tableau"));
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setSectionsMovable(true);
    table_->verticalHeader()->hide();
    // The hand is what the eye looks for first, and at the size of the marks
    // it is hard to tell from a dot; the rows are as high as it needs and no
    // higher, so that a whole tableau fits in the window.
    QFont handFont = table_->font();
    handFont.setPixelSize(QFontInfo(handFont).pixelSize() * 8 / 5);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(handFont).height() + 4);
    // In the table's own font the unparsed brackets ⟨t⟩ pass for a foot's
    // (t) and the stress marks are specks; the toolkit falls back to the
    // default font where Doulos SIL is not installed.
    QFont formFont = table_->font();
    formFont.setFamilies({QStringLiteral("Doulos SIL")});
    formFont.setPixelSize(QFontInfo(table_->font()).pixelSize() * 4 / 3);
    model_ = new TableauTableModel(document_, {handFont, formFont}, table_);
    table_->setModel(model_);
    layout->addWidget(ranking_);
    layout->addWidget(table_);
    setCentralWidget(central);
    progress_ = new QProgressBar(this);
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);

    connect(table_->horizontalHeader(), &QHeaderView::sectionMoved, this, &TableauWindow::ColumnDragged);
    connect(model_, &TableauTableModel::frequencyTyped, this, &TableauWindow::FrequencyTyped);
    connect(table_, &QTableView::doubleClicked, this, &TableauWindow::CellDoubleClicked);
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { document_.SetCurrent(CellAt(current)); });

    BuildMenus();
    resize(760, 540); // a tableau of three inputs with four candidates each, whole
    runner_ = std::make_unique<ThreadedEvaluationRunner>(this, progress_, [this] { Refresh(); });
    document_.SetRunner(runner_.get());
    Refresh();
}

TableauWindow::~TableauWindow()
{
    // The document outlives the window: from now on it evaluates at once.
    document_.SetRunner(nullptr);
    // The table would outlive this part of the window while the base class
    // closes it: an open editor would still commit into a window that is
    // gone, and the model would answer from a document the window no longer draws.
    model_->disconnect(this);
    table_->disconnect(this);
    table_->selectionModel()->disconnect(this);
    table_->horizontalHeader()->disconnect(this);
    delete table_;
}

// ---- Commands -----------------------------------------------------------------------

void TableauWindow::Run(const std::function<void()>& command)
{
    document_.Run(command);
    Refresh();
}

void TableauWindow::Run(void (qm::TableauDocument::*command)())
{
    Run([this, command] { (document_.*command)(); });
}

void TableauWindow::OpenFile(const std::filesystem::path& path)
{
    Run([this, &path] { document_.OpenFile(path); });
}

QAction* TableauWindow::Command(const QString& objectName) const
{
    for (const RowAction& item : rowActions_)
        if (item.action->objectName() == objectName)
            return item.action;
    return nullptr;
}

void TableauWindow::BuildMenus()
{
    for (const qm::TableauMenuRow& row : qm::TableauMenuRows()) {
        QMenu* menu = menuBar()->addMenu(FromBytes(row.caption));
        for (const qm::TableauMenuRow& item : row.items)
            AddMenuRow(*menu, item);
    }
    QToolBar* tools = addToolBar(FromBytes(qm::kTableauToolBarTitle));
    for (const std::string& name : qm::TableauToolBarRows())
        tools->addAction(Command(FromBytes(name)));
}

void TableauWindow::AddMenuRow(QMenu& menu, const qm::TableauMenuRow& row)
{
    switch (row.kind) {
    case qm::TableauRowKind::Separator:
        menu.addSeparator();
        return;
    case qm::TableauRowKind::Submenu: {
        QMenu* submenu = menu.addMenu(FromBytes(row.caption));
        submenu->setObjectName(FromBytes(row.objectName));
        for (const qm::TableauMenuRow& item : row.items)
            AddMenuRow(*submenu, item);
        return;
    }
    case qm::TableauRowKind::ConstraintColumns: {
        QMenu* submenu = menu.addMenu(FromBytes(row.caption));
        submenu->setObjectName(FromBytes(row.objectName));
        connect(submenu, &QMenu::aboutToShow, this, [this, submenu, &row] { FillConstraintColumns(*submenu, row); });
        addColumnMenu_ = submenu;
        return;
    }
    case qm::TableauRowKind::Command:
        break;
    }
    QAction* action = menu.addAction(FromBytes(row.caption));
    action->setObjectName(FromBytes(row.objectName));
    action->setShortcuts(Keys(row));
    action->setCheckable(row.Checkable());
    connect(action, &QAction::triggered, this, [this, &row] { Run(row.run); });
    rowActions_.push_back({action, &row});
}

// The same names and sub-menus as the main window's constraints menu.
void TableauWindow::FillConstraintColumns(QMenu& menu, const qm::TableauMenuRow& row)
{
    menu.clear();
    qm::LibraryMenus menus;
    qm::BuildLibraryMenus(menus, folders_);
    auto addLeaf = [this, &row](QMenu& into, const qm::LibraryMenuItem& item) {
        const std::string name = item.savedName;
        QAction* action = into.addAction(LiteralCaption(item.label));
        action->setObjectName(FromBytes(name));
        connect(action, &QAction::triggered, this, [this, &row, name] { Run([&] { (document_.*row.addColumn)(name); }); });
    };
    for (const qm::LibraryMenuItem& item : menus.Constraints.items) {
        if (!item.isSubmenu) {
            addLeaf(menu, item);
            continue;
        }
        QMenu* submenu = menu.addMenu(LiteralCaption(item.label));
        for (const qm::LibraryMenuItem& leaf : item.items)
            addLeaf(*submenu, leaf);
    }
}

void TableauWindow::RefreshCommandRows()
{
    for (const RowAction& item : rowActions_)
        ShowRowState(*item.action, *item.row, document_);
}

// ---- Drawing ------------------------------------------------------------------------

void TableauWindow::Refresh()
{
    // A new table has no current cell: the document's is shown again.
    const bool newTable = model_->Sync() == TableauTableModel::Change::Shape;
    if (newTable)
        FitColumnsToContents();
    ShowCurrentCell(newTable);
    // The usual mark of a document with unsaved changes: an asterisk after the name.
    setWindowTitle(tr("Tableau - %1[*]").arg(FromBytes(document_.DocumentName())));
    setWindowModified(document_.HasUnsavedChanges());
    QStringList report;
    for (const std::string& line : document_.RankingReport())
        report << FromBytes(line);
    if (const std::string hidden = document_.HiddenCandidatesNote(); !hidden.empty())
        report << FromBytes(hidden);
    ranking_->setText(report.join(QLatin1Char('\n')).replace(QLatin1Char('\n'), QStringLiteral("   ")));
    RefreshCommandRows();
    if (std::optional<qm::TableauClipboard> texts = document_.TakeClipboard())
        PutOnClipboard(*texts);
}

void TableauWindow::SetSymbols(const qm::IpaSymbols* symbols)
{
    if (document_.Naming().symbols == symbols)
        return;
    document_.SetSymbols(symbols);
    Refresh();
}

// The cell a command moved to, once per move, and after the table was made anew.
void TableauWindow::ShowCurrentCell(bool always)
{
    if (!always && document_.CurrentRevision() == seenCurrent_)
        return;
    seenCurrent_ = document_.CurrentRevision();
    const qm::TableauCell& cell = document_.Current();
    const int row = cell.HasRow() ? model_->RowOf(cell.input, cell.candidate) : -1;
    if (row < 0) {
        table_->setCurrentIndex({});
        return;
    }
    table_->setCurrentIndex(
        model_->index(row, cell.constraint >= 0 ? kFirstConstraintColumn + cell.constraint : kCandidateColumn));
}

void TableauWindow::PutOnClipboard(const qm::TableauClipboard& texts)
{
    auto* data = new QMimeData;
    data->setText(FromBytes(texts.text));
    data->setHtml(FromBytes(texts.html));
    QApplication::clipboard()->setMimeData(data);
}

qm::TableauCell TableauWindow::CellAt(const QModelIndex& index) const
{
    const std::optional<TableauRowPlace> place = model_->Place(index.row());
    if (!index.isValid() || !place)
        return {};
    const int constraint = index.column() - kFirstConstraintColumn;
    return {place->input, place->candidate, constraint >= 0 ? constraint : -1};
}

// A dragged header: the table's own move is taken back and the tableau reordered instead.
void TableauWindow::ColumnDragged(int, int oldVisual, int newVisual)
{
    QHeaderView* header = table_->horizontalHeader();
    {
        const QSignalBlocker quiet(header);
        header->moveSection(newVisual, oldVisual);
    }
    const int from = oldVisual - kFirstConstraintColumn;
    const int to = std::max(newVisual - kFirstConstraintColumn, 0);
    if (from < 0 || from == to)
        return;
    const int last = static_cast<int>(document_.CurrentTableau().constraints.size()) - 1;
    Run([this, from, to, last] { document_.MoveColumn(from, std::min(to, last)); });
}

void TableauWindow::FrequencyTyped(int input, int candidate, const QString& text)
{
    Run([this, input, candidate, typed = ToBytes(text)] { document_.SetFrequency(input, candidate, typed); });
}

void TableauWindow::CellDoubleClicked(const QModelIndex& index)
{
    const std::optional<TableauRowPlace> place = model_->Place(index.row());
    if (!place || place->candidate < 0 || index.column() < kFirstConstraintColumn || !hooks_.showCell)
        return;
    const qm::Tableau& tableau = document_.CurrentTableau();
    const qm::TableauInput& input = tableau.inputs[static_cast<size_t>(place->input)];
    hooks_.showCell(input.row, input.candidates[static_cast<size_t>(place->candidate)],
                    tableau.constraints[static_cast<size_t>(index.column() - kFirstConstraintColumn)]);
}

// Each column as wide as its widest text among the rows measured. The view
// measures the rows shown and those next to them, 1,000 rows in all; in a
// tableau of 2,000 columns that was two million cells and the window stood
// still for seconds, so the rows measured shrink as the columns grow. A
// tableau of up to 40 columns is measured as before.
void TableauWindow::FitColumnsToContents()
{
    constexpr int kCellsMeasured = 40000;
    constexpr int kRowsMeasured = 1000;
    QHeaderView* header = table_->horizontalHeader();
    const int rows = std::clamp(kCellsMeasured / std::max(model_->columnCount(), 1), 1, kRowsMeasured);
    header->setResizeContentsPrecision(rows);
    table_->resizeColumnsToContents();
    // The forms differ in length from row to row, and they are one column:
    // that one is measured over as many rows as in a small tableau.
    if (rows < kRowsMeasured) {
        header->setResizeContentsPrecision(kRowsMeasured);
        table_->resizeColumnToContents(kCandidateColumn);
    }
}

} // namespace qm_ui
