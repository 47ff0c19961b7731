#include "ui/tableau_window.h"

#include "library/atomic_file.h"
#include "library/library_menus.h"
#include "library/saved_names.h"
#include "model/text.h"
#include "tableau/ranking.h"
#include "tableau/tableau_file.h"
#include "ui/text_boundary.h"
#include "workbench/file_replace.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace qm_ui {

namespace {

// Asked before a tableau with unsaved changes is replaced or the program ends.
constexpr const char* kUnsavedTableauFormat = "The tableau \"%s\" has changes that are not saved. Save them?";
constexpr const char* kUnsavedNewTableau = "The new tableau has not been saved. Save it?";

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

TableauWindow::TableauWindow(qm::Services& services, const qm::Folders& folders, const qm::SegmentTable& segments,
                             TableauWindowHooks hooks, QWidget* parent)
    : QMainWindow(parent), services_(services), folders_(folders), segments_(segments), hooks_(std::move(hooks))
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
    handFont_ = table_->font();
    handFont_.setPixelSize(QFontInfo(handFont_).pixelSize() * 8 / 5);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(handFont_).height() + 4);
    // In the table's own font the unparsed brackets ⟨t⟩ pass for a foot's
    // (t) and the stress marks are specks; the toolkit falls back to the
    // default font where Doulos SIL is not installed.
    formFont_ = table_->font();
    formFont_.setFamilies({QStringLiteral("Doulos SIL")});
    formFont_.setPixelSize(QFontInfo(table_->font()).pixelSize() * 4 / 3);
    model_ = new TableauTableModel(tableau_, evaluation_, table_);
    table_->setModel(model_);
    layout->addWidget(ranking_);
    layout->addWidget(table_);
    setCentralWidget(central);
    progress_ = new QProgressBar(this);
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);

    connect(table_->horizontalHeader(), &QHeaderView::sectionMoved, this, &TableauWindow::ColumnDragged);
    connect(model_, &TableauTableModel::frequencyTyped, this, &TableauWindow::FrequencyEdited);
    connect(table_, &QTableView::doubleClicked, this, &TableauWindow::CellDoubleClicked);

    BuildCommands();
    resize(760, 540); // a tableau of three inputs with four candidates each, whole
    Redraw();
    UpdateTitle();
}

TableauWindow::~TableauWindow()
{
    StopEvaluation();
    // The table would outlive this part of the window while the base class
    // closes it: an open editor would still commit into a window that is
    // gone, and the model would answer from a tableau that is gone.
    model_->disconnect(this);
    table_->disconnect(this);
    table_->horizontalHeader()->disconnect(this);
    delete table_;
}

// ---- Commands -----------------------------------------------------------------------

QAction* TableauWindow::AddCommand(QMenu* menu, const QString& name, const QKeySequence& keys,
                                   void (TableauWindow::*slot)())
{
    QAction* action = menu->addAction(name);
    action->setObjectName(name);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, slot);
    commands_.push_back(action);
    return action;
}

QAction* TableauWindow::Command(const QString& name) const
{
    for (QAction* action : commands_)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void TableauWindow::BuildCommands()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    AddCommand(file, QStringLiteral("New"), QKeySequence::New, &TableauWindow::NewTableau);
    AddCommand(file, QStringLiteral("Open"), QKeySequence::Open, &TableauWindow::OpenTableau);
    AddCommand(file, QStringLiteral("Save"), QKeySequence::Save, &TableauWindow::SaveTableau);
    // Written out: the platform's standard key for Save As is empty on some desktops.
    AddCommand(file, QStringLiteral("Save As"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
               &TableauWindow::SaveTableauAs);
    QMenu* exports = file->addMenu(tr("&Export"));
    AddCommand(exports, QStringLiteral("Tab-delimited"), {}, &TableauWindow::ExportTabDelimited);
    AddCommand(exports, QStringLiteral("CSV"), {}, &TableauWindow::ExportCsv);
    AddCommand(exports, QStringLiteral("Praat OTGrammar"), {}, &TableauWindow::ExportPraat);
    AddCommand(exports, QStringLiteral("LaTeX"), {}, &TableauWindow::ExportLatex);
    AddCommand(exports, QStringLiteral("HTML"), {}, &TableauWindow::ExportHtml);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    AddCommand(edit, QStringLiteral("Copy"), QKeySequence::Copy, &TableauWindow::CopyToClipboard);
    AddCommand(edit, QStringLiteral("Add Current Candidate"), QKeySequence(Qt::CTRL | Qt::Key_K),
               &TableauWindow::AddCurrentCandidate);
    addColumnMenu_ = edit->addMenu(tr("Add &Column"));
    addColumnMenu_->setObjectName(QStringLiteral("Add Column"));
    connect(addColumnMenu_, &QMenu::aboutToShow, this, &TableauWindow::FillAddColumnMenu);
    AddCommand(edit, QStringLiteral("Remove Row"), QKeySequence::Delete, &TableauWindow::RemoveRow);
    AddCommand(edit, QStringLiteral("Remove Column"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
               &TableauWindow::RemoveColumn);
    AddCommand(edit, QStringLiteral("Move Row Up"), QKeySequence(Qt::ALT | Qt::Key_Up), &TableauWindow::MoveRowUp);
    AddCommand(edit, QStringLiteral("Move Row Down"), QKeySequence(Qt::ALT | Qt::Key_Down),
               &TableauWindow::MoveRowDown);
    AddCommand(edit, QStringLiteral("Move Column Left"), QKeySequence(Qt::ALT | Qt::Key_Left),
               &TableauWindow::MoveColumnLeft);
    AddCommand(edit, QStringLiteral("Move Column Right"), QKeySequence(Qt::ALT | Qt::Key_Right),
               &TableauWindow::MoveColumnRight);

    QMenu* tableau = menuBar()->addMenu(tr("&Tableau"));
    AddCommand(tableau, QStringLiteral("Rank"), QKeySequence(Qt::CTRL | Qt::Key_R), &TableauWindow::Rank);
    AddCommand(tableau, QStringLiteral("Evaluate Again"), QKeySequence(Qt::Key_F5), &TableauWindow::Changed);
    AddCommand(tableau, QStringLiteral("Cancel Evaluation"), QKeySequence(Qt::Key_Escape),
               &TableauWindow::CancelEvaluation);
    asterisks_ = tableau->addAction(tr("Marks as Asterisks"));
    asterisks_->setObjectName(QStringLiteral("Marks as Asterisks"));
    asterisks_->setCheckable(true);
    asterisks_->setChecked(true);
    connect(asterisks_, &QAction::toggled, this, &TableauWindow::PaintMarks);
    commands_.push_back(asterisks_);

    QToolBar* tools = addToolBar(tr("Tableau"));
    for (const char* name : {"Open", "Save", "Add Current Candidate", "Rank", "Copy"})
        tools->addAction(Command(QString::fromLatin1(name)));
}

void TableauWindow::NewTableau()
{
    if (!SaveOrDiscardChanges())
        return;
    StopEvaluation();
    tableau_ = qm::Tableau{};
    savedTableau_ = tableau_;
    path_.reset();
    ranking_->clear();
    Changed();
    UpdateTitle();
}

void TableauWindow::OpenTableau()
{
    if (!SaveOrDiscardChanges())
        return;
    const std::filesystem::path folder = qm::TableauxFolder(folders_);
    qm::MakeFolder(folder); // a folder that cannot be made simply lists nothing
    const std::optional<std::filesystem::path> chosen = services_.ChooseFileToOpen("Tableaux|*.tableau", folder);
    if (chosen && !chosen->empty())
        OpenFile(*chosen);
}

void TableauWindow::OpenFile(const std::filesystem::path& path)
{
    const qm::TableauFileRead read = qm::LoadTableauFile(path);
    if (!read.tableau) {
        Tell(Joined(qm::FaultLines(read)));
        return;
    }
    StopEvaluation();
    tableau_ = *read.tableau;
    // Lines the file leaves to the alignment are drawn now, so that the
    // window shows them and a save writes them; the file itself means them
    // already, so they are no unsaved change.
    qm::DrawAlignedPairs(tableau_, segments_);
    savedTableau_ = tableau_;
    path_ = path;
    ranking_->clear();
    Changed();
    UpdateTitle();
}

void TableauWindow::SaveTableau()
{
    if (!path_) {
        SaveTableauAs();
        return;
    }
    if (std::optional<std::string> failure = qm::SaveTableauFile(*path_, tableau_)) {
        Tell(*failure);
        return;
    }
    savedTableau_ = tableau_;
    UpdateTitle();
}

void TableauWindow::SaveTableauAs()
{
    const std::optional<std::filesystem::path> path = AskFileInTableauxFolder("Tableau name?", qm::kExtTableau);
    if (!path)
        return;
    // The file the tableau came from is written again without a question; any other is not.
    if (*path != path_ && !qm::MayWriteFile(services_, *path))
        return;
    if (std::optional<std::string> failure = qm::SaveTableauFile(*path, tableau_)) {
        Tell(*failure);
        return;
    }
    path_ = *path;
    savedTableau_ = tableau_;
    UpdateTitle();
}

bool TableauWindow::SaveOrDiscardChanges()
{
    if (!HasUnsavedChanges())
        return true;
    const std::string question =
        path_ ? qm::FormatMessage(kUnsavedTableauFormat, {path_->stem().string()}) : kUnsavedNewTableau;
    switch (services_.AskAboutUnsavedChanges(question)) {
    case qm::UnsavedChanges::Discard:
        return true;
    case qm::UnsavedChanges::Save:
        SaveTableau();
        return !HasUnsavedChanges();
    case qm::UnsavedChanges::Cancel:
        break;
    }
    return false;
}

// A name asked for, as the file of that name in the tableaux folder; nothing
// after Cancel or, with its message, for a name that cannot be used.
std::optional<std::filesystem::path> TableauWindow::AskFileInTableauxFolder(const char* title, const char* extension)
{
    const std::string name = services_.PromptName(title, "", "");
    if (name.empty())
        return std::nullopt;
    if (std::optional<std::string> refusal = qm::UnusableSavedNameMessage(name)) {
        Tell(*refusal);
        return std::nullopt;
    }
    const std::filesystem::path folder = qm::TableauxFolder(folders_);
    const std::filesystem::path file = qm::SavedFilePath(folder, name, extension);
    // A folder that cannot be made tells why, rather than the missing folder.
    if (const std::error_code error = qm::MakeFolder(folder)) {
        Tell(qm::FormatMessage(qm::kCannotCreateFileFormat, {file.string(), error.message()}));
        return std::nullopt;
    }
    return file;
}

// Every message of the window: names come from files and may hold control bytes.
void TableauWindow::Tell(const std::string& message)
{
    services_.ShowMessage(qm::EscapedControlsKeepingLineFeeds(message));
}

// A row with blank cells added up to the given column count: a line may end
// in an empty cell past the last symbol typed, and the row must hold that cell.
static std::string RowCovering(std::string row, size_t cells)
{
    if (row.size() < cells)
        row.resize(cells, ' ');
    return row;
}

void TableauWindow::AddCurrentCandidate()
{
    std::optional<CurrentCandidate> current = hooks_.currentCandidate ? hooks_.currentCandidate() : std::nullopt;
    if (!current)
        return;
    if (qm::ShownRow(current->inputRow).empty()) {
        Tell("The input grid is empty.");
        return;
    }
    if (auto oversize = qm::OversizeMessage(tableau_.constraints.size(), qm::CandidateCount(tableau_) + 1)) {
        Tell(*oversize);
        return;
    }
    size_t inputCells = 0, outputCells = 0;
    for (const qm::TPair& line : current->lines) {
        inputCells = std::max(inputCells, static_cast<size_t>(std::max(line.first, -1) + 1));
        outputCells = std::max(outputCells, static_cast<size_t>(std::max(line.second, -1) + 1));
    }
    current->outputRow = RowCovering(current->outputRow, outputCells);
    auto input = std::find_if(tableau_.inputs.begin(), tableau_.inputs.end(), [&](const qm::TableauInput& in) {
        return qm::ShownRow(in.row) == qm::ShownRow(current->inputRow);
    });
    if (input == tableau_.inputs.end())
        input = tableau_.inputs.insert(tableau_.inputs.end(), qm::TableauInput{current->inputRow, {}});
    input->row = RowCovering(input->row, inputCells);
    const qm::TableauCandidate candidate{current->outputRow, current->lines, 0};
    for (const qm::TableauCandidate& other : input->candidates)
        if (qm::ShownRow(other.row) == qm::ShownRow(candidate.row) && other.pairs == candidate.pairs) {
            Tell("This candidate is already in the tableau.");
            return;
        }
    input->candidates.push_back(candidate);
    const int inputIndex = static_cast<int>(input - tableau_.inputs.begin());
    Changed();
    SelectCandidate(inputIndex, static_cast<int>(tableau_.inputs[inputIndex].candidates.size()) - 1);
}

// The same names and sub-menus as the main window's constraints menu.
void TableauWindow::FillAddColumnMenu()
{
    addColumnMenu_->clear();
    qm::LibraryMenus menus;
    qm::BuildLibraryMenus(menus, folders_);
    auto addLeaf = [this](QMenu* menu, const qm::LibraryMenuItem& item) {
        const std::string name = item.savedName;
        QAction* action = menu->addAction(LiteralCaption(item.label));
        action->setObjectName(FromBytes(name));
        connect(action, &QAction::triggered, this, [this, name] { AddColumn(name); });
    };
    for (const qm::LibraryMenuItem& item : menus.Constraints.items) {
        if (!item.isSubmenu) {
            addLeaf(addColumnMenu_, item);
            continue;
        }
        QMenu* submenu = addColumnMenu_->addMenu(LiteralCaption(item.label));
        for (const qm::LibraryMenuItem& leaf : item.items)
            addLeaf(submenu, leaf);
    }
}

void TableauWindow::AddColumn(const std::string& name)
{
    if (std::find(tableau_.constraints.begin(), tableau_.constraints.end(), name) != tableau_.constraints.end()) {
        Tell("The constraint \"" + name + "\" is already a column.");
        return;
    }
    if (auto oversize = qm::OversizeMessage(tableau_.constraints.size() + 1, qm::CandidateCount(tableau_))) {
        Tell(*oversize);
        return;
    }
    tableau_.constraints.push_back(name);
    Changed();
}

// An input's heading row removes the input with its candidates.
void TableauWindow::RemoveRow()
{
    const std::optional<RowPlace> place = SelectedRow();
    if (!place)
        return;
    if (place->candidate < 0) {
        tableau_.inputs.erase(tableau_.inputs.begin() + place->input);
    } else {
        auto& candidates = tableau_.inputs[place->input].candidates;
        candidates.erase(candidates.begin() + place->candidate);
    }
    Changed();
}

void TableauWindow::RemoveColumn()
{
    const int column = SelectedConstraint();
    if (column < 0)
        return;
    tableau_.constraints.erase(tableau_.constraints.begin() + column);
    Changed();
}

void TableauWindow::MoveRowUp() { MoveRow(-1); }
void TableauWindow::MoveRowDown() { MoveRow(+1); }

// A candidate moves within its input; an input's heading moves the whole input.
void TableauWindow::MoveRow(int step)
{
    const std::optional<RowPlace> place = SelectedRow();
    if (!place)
        return;
    if (place->candidate < 0) {
        const int to = place->input + step;
        if (to < 0 || to >= static_cast<int>(tableau_.inputs.size()))
            return;
        std::swap(tableau_.inputs[place->input], tableau_.inputs[to]);
        if (evaluated_)
            std::swap(evaluation_.rows[place->input], evaluation_.rows[to]);
        Rearranged();
        SelectCandidate(to, -1);
        return;
    }
    auto& candidates = tableau_.inputs[place->input].candidates;
    const int to = place->candidate + step;
    if (to < 0 || to >= static_cast<int>(candidates.size()))
        return;
    std::swap(candidates[place->candidate], candidates[to]);
    if (evaluated_)
        std::swap(evaluation_.rows[place->input][place->candidate], evaluation_.rows[place->input][to]);
    Rearranged();
    SelectCandidate(place->input, to);
}

void TableauWindow::MoveColumnLeft()
{
    const int column = SelectedConstraint();
    if (column > 0)
        MoveColumn(column, column - 1);
}

void TableauWindow::MoveColumnRight()
{
    const int column = SelectedConstraint();
    if (column >= 0 && column + 1 < static_cast<int>(tableau_.constraints.size()))
        MoveColumn(column, column + 1);
}

// Reranks without evaluating again: the counts move with their column.
void TableauWindow::MoveColumn(int from, int to)
{
    std::vector<size_t> order(tableau_.constraints.size());
    for (size_t c = 0; c < order.size(); ++c)
        order[c] = c;
    const size_t moved = order[from];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);
    if (evaluated_)
        qm::ReorderColumns(tableau_, evaluation_, order);
    else
        qm::ReorderColumns(tableau_, order);
    const int row = table_->currentIndex().row();
    Rearranged();
    table_->setCurrentIndex(model_->index(std::max(row, 0), kFirstConstraintColumn + to));
}

// A dragged header: the table's own move is undone and the tableau reordered instead.
void TableauWindow::ColumnDragged(int, int oldVisual, int newVisual)
{
    if (undoingDrag_)
        return;
    QHeaderView* header = table_->horizontalHeader();
    undoingDrag_ = true;
    header->moveSection(newVisual, oldVisual);
    undoingDrag_ = false;
    const int from = oldVisual - kFirstConstraintColumn;
    const int to = std::max(newVisual - kFirstConstraintColumn, 0);
    if (from < 0 || from == to)
        return;
    MoveColumn(from, std::min(to, static_cast<int>(tableau_.constraints.size()) - 1));
}

void TableauWindow::Rank()
{
    if (!evaluated_) {
        Tell("The tableau is still being evaluated.");
        return;
    }
    const qm::ConstraintDemotion demotion = qm::RecursiveConstraintDemotion(tableau_, evaluation_);
    const std::vector<std::string> report = qm::DemotionReport(tableau_, demotion, Naming());
    if (demotion.result != qm::ConstraintDemotion::Result::Ranked) {
        Tell(Joined(report));
        return;
    }
    qm::ReorderColumns(tableau_, evaluation_, demotion.ColumnOrder());
    strata_ = demotion.StrataInColumnOrder();
    rankedColumns_ = tableau_.constraints;
    ranking_->setText(FromBytes(Joined(report)).replace(QLatin1Char('\n'), QStringLiteral("   ")));
    Redraw();
}

void TableauWindow::ExportTabDelimited() { Export(qm::ExportFormat::Tsv, ".txt"); }
void TableauWindow::ExportCsv() { Export(qm::ExportFormat::Csv, ".csv"); }
void TableauWindow::ExportPraat() { Export(qm::ExportFormat::Praat, ".OTGrammar"); }
void TableauWindow::ExportLatex() { Export(qm::ExportFormat::Latex, ".tex"); }
void TableauWindow::ExportHtml() { Export(qm::ExportFormat::Html, ".html"); }

// Exports go beside the tableaux, under a name asked for.
void TableauWindow::Export(qm::ExportFormat format, const char* extension)
{
    if (!evaluated_) {
        Tell("The tableau is still being evaluated.");
        return;
    }
    const qm::ExportResult result = qm::ExportTableau(format, tableau_, evaluation_, CurrentExportOptions());
    if (!result.Written()) {
        Tell(Joined(result.failures));
        return;
    }
    const std::optional<std::filesystem::path> path = AskFileInTableauxFolder("Export name?", extension);
    if (!path || !qm::MayWriteFile(services_, *path))
        return;
    if (std::optional<std::string> failure = qm::WriteFileAtomically(*path, result.text))
        Tell(*failure);
}

// Tab-separated text for plain pastes, an HTML table for word processors.
void TableauWindow::CopyToClipboard()
{
    if (!evaluated_) {
        Tell("The tableau is still being evaluated.");
        return;
    }
    const qm::ExportResult text = qm::ExportRankingToolText(tableau_, evaluation_, CurrentExportOptions());
    const qm::ExportResult html = qm::ExportHtml(tableau_, evaluation_, CurrentExportOptions());
    if (!text.Written() || !html.Written()) {
        Tell(Joined(text.Written() ? html.failures : text.failures));
        return;
    }
    auto* data = new QMimeData;
    data->setText(FromBytes(text.text));
    data->setHtml(FromBytes(html.text));
    QApplication::clipboard()->setMimeData(data);
}

void TableauWindow::CancelEvaluation() { cancel_ = true; }

void TableauWindow::FrequencyEdited(int input, int candidate, const QString& text)
{
    bool ok = false;
    const int frequency = text.trimmed().toInt(&ok);
    if (ok && frequency >= 0)
        tableau_.inputs[input].candidates[candidate].frequency = frequency;
    else
        Tell("A frequency is a whole number from 0 up.");
    // Only the ranking marks depend on it: no new evaluation.
    PaintMarks();
}

void TableauWindow::CellDoubleClicked(const QModelIndex& index)
{
    const std::optional<RowPlace> place = model_->Place(index.row());
    if (!place || place->candidate < 0 || index.column() < kFirstConstraintColumn || !hooks_.showCell)
        return;
    const qm::TableauInput& input = tableau_.inputs[place->input];
    hooks_.showCell(input.row, input.candidates[place->candidate],
                    tableau_.constraints[static_cast<size_t>(index.column() - kFirstConstraintColumn)]);
}

// ---- Evaluation ---------------------------------------------------------------------

void TableauWindow::Changed()
{
    StopEvaluation();
    evaluated_ = false;
    Redraw();
    StartEvaluation();
}

// Counts that moved with their rows or columns stay valid; an evaluation
// still running was started on the old order, so it starts again.
void TableauWindow::Rearranged()
{
    if (evaluated_)
        Redraw();
    else
        Changed();
}

void TableauWindow::StartEvaluation()
{
    const unsigned generation = ++generation_;
    cancel_ = false;
    evaluating_ = true;
    size_t rows = 0;
    for (const qm::TableauInput& input : tableau_.inputs)
        rows += input.candidates.size();
    progress_->setRange(0, static_cast<int>(rows));
    progress_->setValue(0);
    progress_->setVisible(rows > 0);
    // The worker works on copies: the window may change its tableau meanwhile,
    // and a result of an earlier generation is then thrown away.
    worker_ = std::thread([this, generation, tableau = tableau_, folder = folders_.save, segments = segments_] {
        qm::EvaluationControl control;
        control.cancel = &cancel_;
        control.progress = [this](size_t done, size_t) {
            QMetaObject::invokeMethod(progress_, "setValue", Qt::QueuedConnection, Q_ARG(int, static_cast<int>(done)));
        };
        qm::Evaluation evaluation = qm::EvaluateTableau(tableau, folder, segments, control);
        QMetaObject::invokeMethod(
            this, [this, generation, evaluation = std::move(evaluation)]() mutable {
                EvaluationFinished(generation, std::move(evaluation));
            },
            Qt::QueuedConnection);
    });
}

void TableauWindow::StopEvaluation()
{
    if (!worker_.joinable())
        return;
    cancel_ = true;
    worker_.join();
    evaluating_ = false;
    ++generation_; // its result, still queued, is stale
    progress_->hide();
}

void TableauWindow::EvaluationFinished(unsigned generation, qm::Evaluation evaluation)
{
    if (generation != generation_)
        return;
    if (worker_.joinable())
        worker_.join();
    evaluating_ = false;
    progress_->hide();
    evaluation_ = std::move(evaluation);
    evaluated_ = true;
    Redraw();
}

// ---- Drawing ------------------------------------------------------------------------

void TableauWindow::SetSymbols(const qm::IpaSymbols* symbols)
{
    if (symbols == symbols_)
        return;
    symbols_ = symbols;
    Redraw();
}

qm::FormNaming TableauWindow::Naming() const { return {qm::FormWriting::Transcription, symbols_}; }

qm::ExportOptions TableauWindow::CurrentExportOptions() const
{
    qm::ExportOptions options;
    options.forms = Naming();
    if (rankedColumns_ == tableau_.constraints)
        options.strata = strata_;
    return options;
}

// Every change to the tableau ends here or in PaintMarks (a new frequency
// changes only the marks), so the unsaved-changes mark is kept here too.
void TableauWindow::Redraw()
{
    setWindowModified(HasUnsavedChanges());
    model_->Rebuild(Display());
    FitColumnsToContents();
}

// What the cells say anew, without touching the rows, the columns, the
// current cell or an editor that is open.
void TableauWindow::PaintMarks()
{
    setWindowModified(HasUnsavedChanges());
    model_->Repaint(Display());
}

TableauDisplay TableauWindow::Display() const
{
    return {evaluated_, asterisks_->isChecked(), Naming(), handFont_, formFont_};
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

// The usual mark of a document with unsaved changes: an asterisk after the name.
void TableauWindow::UpdateTitle()
{
    const QString name = path_ ? FromPath(path_->stem()) : tr("untitled");
    setWindowTitle(tr("Tableau - %1[*]").arg(name));
    setWindowModified(HasUnsavedChanges());
}

std::optional<TableauWindow::RowPlace> TableauWindow::SelectedRow() const
{
    return model_->Place(table_->currentIndex().row());
}

int TableauWindow::SelectedConstraint() const
{
    const int column = table_->currentIndex().column() - kFirstConstraintColumn;
    return column >= 0 && column < static_cast<int>(tableau_.constraints.size()) ? column : -1;
}

void TableauWindow::SelectCandidate(int input, int candidate)
{
    const int row = model_->RowOf(input, candidate);
    if (row >= 0)
        table_->setCurrentIndex(model_->index(row, kCandidateColumn));
}

} // namespace qm_ui
