#include "ui/diagram_view.h"

#include "ui/diagram_export.h"
#include "ui/diagram_style.h"
#include "ui/text_boundary.h"
#include "workbench/file_replace.h"
#include "workbench/recording_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStandardPaths>
#include <QSplitter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace qm_ui {

namespace {

constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
constexpr double kZoomStep = 1.25;

QScrollArea* ScrollAround(DiagramView* view)
{
    auto* scroll = new QScrollArea;
    scroll->setWidget(view);
    scroll->setWidgetResizable(false);
    scroll->setBackgroundRole(QPalette::Base);
    return scroll;
}

} // namespace

QString DiagramTitle(int marks)
{
    if (marks == 0)
        return QObject::tr("Diagram: no marks");
    if (marks == 1)
        return QObject::tr("Diagram: 1 mark");
    return QObject::tr("Diagram: %1 marks").arg(marks);
}

// ---- DiagramView ------------------------------------------------------------------

DiagramView::DiagramView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

void DiagramView::SetDiagram(qm::DiagramLayout layout)
{
    layout_ = std::move(layout);
    resize(sizeHint());
    update();
}

void DiagramView::SetZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    resize(sizeHint());
    update();
}

QSize DiagramView::sizeHint() const
{
    return QSize(std::max(1, static_cast<int>(std::ceil(layout_.width * zoom_))),
                 std::max(1, static_cast<int>(std::ceil(layout_.height * zoom_))));
}

int DiagramView::NodeAtWidgetPoint(const QPointF& point) const
{
    return layout_.NodeAt(point.x() / zoom_, point.y() / zoom_);
}

bool DiagramView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = NodeAtWidgetPoint(help->pos());
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(),
                               QString::fromStdString(qm::DescribeNode(layout_.nodes[static_cast<size_t>(index)])), this);
        }
        return true;
    }
    return QWidget::event(event);
}

// Only the part asked for is drawn: inside the scroll area that is what is on
// screen, a small part of a long candidate with its features shown.
void DiagramView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), DiagramColours{}.background);
    painter.scale(zoom_, zoom_);
    const QRectF area(event->rect().x() / zoom_, event->rect().y() / zoom_, event->rect().width() / zoom_,
                      event->rect().height() / zoom_);
    PaintDiagramArea(painter, layout_, area);
}

void DiagramView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int index = NodeAtWidgetPoint(event->position());
    if (index >= 0)
        emit nodeClicked(index);
}

void DiagramView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return QWidget::wheelEvent(event); // the scroll area scrolls
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        emit zoomStepped(steps);
    event->accept();
}

// ---- DiagramPane ------------------------------------------------------------------

DiagramPane::DiagramPane(QWidget* parent) : QWidget(parent), measure_(DiagramMeasure())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QWidget;
    BuildToolBar(bar);
    layout->addWidget(bar);

    candidateView_ = new DiagramView;
    constraintView_ = new DiagramView;
    candidateScroll_ = ScrollAround(candidateView_);
    auto* constraintPanel = new QWidget;
    auto* constraintLayout = new QVBoxLayout(constraintPanel);
    constraintLayout->setContentsMargins(0, 0, 0, 0);
    constraintLayout->addWidget(new QLabel(tr("Constraint")));
    constraintLayout->addWidget(ScrollAround(constraintView_));
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(candidateScroll_);
    splitter->addWidget(constraintPanel);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({800, 200}); // the candidate gets most of the room, whatever the size hints say
    layout->addWidget(splitter, 1);

    connect(candidateView_, &DiagramView::nodeClicked, this, [this](int index) {
        ToggleFeatures(candidateOptions_, candidateView_->Diagram(), index);
    });
    connect(constraintView_, &DiagramView::nodeClicked, this, [this](int index) {
        ToggleFeatures(constraintOptions_, constraintView_->Diagram(), index);
    });
    for (DiagramView* view : {candidateView_, constraintView_})
        connect(view, &DiagramView::zoomStepped, this,
                [this](int steps) { SetZoom(Zoom() * std::pow(kZoomStep, steps)); });
    Relayout();
}

void DiagramPane::BuildToolBar(QWidget* bar)
{
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(DiagramTitle(0));
    row->addWidget(title_);
    row->addStretch(1);

    allFeatures_ = new QToolButton;
    allFeatures_->setText(tr("All &features"));
    allFeatures_->setCheckable(true);
    allFeatures_->setToolTip(tr("Show the features of every segment (click a segment to show only its own)"));
    connect(allFeatures_, &QToolButton::toggled, this, &DiagramPane::SetAllFeatures);
    row->addWidget(allFeatures_);

    auto addButton = [&](const QString& text, const QString& tip, auto slot) {
        auto* button = new QToolButton;
        button->setText(text);
        button->setToolTip(tip);
        connect(button, &QToolButton::clicked, this, slot);
        row->addWidget(button);
        return button;
    };
    addButton(tr("\u2212"), tr("Zoom out (Ctrl+wheel)"), [this] { SetZoom(Zoom() / kZoomStep); });
    addButton(tr("100%"), tr("Actual size"), [this] { SetZoom(1.0); });
    addButton(tr("+"), tr("Zoom in (Ctrl+wheel)"), [this] { SetZoom(Zoom() * kZoomStep); });

    auto* exportButton = new QToolButton;
    exportButton->setText(tr("&Export"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exportButton);
    menu->addAction(tr("Export as &SVG..."), this, [this] { ChooseAndExport(false); });
    menu->addAction(tr("Export as &PDF..."), this, [this] { ChooseAndExport(true); });
    menu->addAction(tr("&Copy as Image"), this, [this] { CopyImage(); });
    menu->addSeparator();
    QAction* withHighlight = menu->addAction(tr("Include the &Highlight"));
    withHighlight->setCheckable(true);
    withHighlight->setChecked(exportHighlight_);
    connect(withHighlight, &QAction::toggled, this, &DiagramPane::SetExportHighlight);
    exportButton->setMenu(menu);
    row->addWidget(exportButton);
}

void DiagramPane::SetSymbols(const qm::IpaSymbols* symbols)
{
    symbols_ = symbols;
    Relayout();
}

void DiagramPane::SetCandidate(const qm::TCandidate& candidate, const qm::FormColumns& input,
                               const qm::FormColumns& output)
{
    candidate_ = candidate;
    input_ = input;
    output_ = output;
    // The marks found for the previous candidate bind ids of that candidate.
    highlight_.reset();
    candidateOptions_.featuresToggled.clear();
    Relayout();
}

void DiagramPane::SetConstraint(const qm::TRepresentation& constraint, const qm::FormColumns& columns)
{
    constraint_ = constraint;
    constraintColumns_ = columns;
    constraintOptions_.featuresToggled.clear();
    Relayout();
}

bool DiagramPane::ShowsCandidate(const qm::TCandidate& candidate, const qm::FormColumns& input,
                                 const qm::FormColumns& output) const
{
    return candidate == candidate_ && input == input_ && output == output_;
}

bool DiagramPane::ShowsConstraint(const qm::TRepresentation& constraint, const qm::FormColumns& columns) const
{
    return constraint == constraint_ && columns == constraintColumns_;
}

void DiagramPane::SetMarkCount(int marks)
{
    marks_ = marks;
    title_->setText(Title());
    emit titleChanged(Title());
}

void DiagramPane::ShowMark(const qm::TtRep* locus)
{
    if (locus)
        highlight_ = qm::HighlightOfLocus(*locus);
    else
        highlight_.reset();
    RelayoutCandidate();
    ScrollToHighlight();
    emit highlightChanged();
}

void DiagramPane::ScrollToHighlight()
{
    // The first highlighted node in the layout's order (input before output) is brought into view.
    for (const qm::DiagramNode& node : candidateView_->Diagram().nodes) {
        if (!node.highlighted)
            continue;
        const double zoom = candidateView_->Zoom();
        candidateScroll_->ensureVisible(static_cast<int>(node.CenterX() * zoom), static_cast<int>(node.CenterY() * zoom),
                                        static_cast<int>(120 * zoom), static_cast<int>(80 * zoom));
        return;
    }
}

QString DiagramPane::Title() const { return DiagramTitle(marks_); }

void DiagramPane::SetTitleLineShown(bool shown) { title_->setVisible(shown); }

std::vector<int> DiagramPane::HighlightedColumns(qm::DiagramSide side) const
{
    return candidateView_->Diagram().HighlightedColumns(side);
}

void DiagramPane::SetAllFeatures(bool all)
{
    candidateOptions_.allFeatures = all;
    constraintOptions_.allFeatures = all;
    if (allFeatures_->isChecked() != all)
        allFeatures_->setChecked(all);
    Relayout();
}

void DiagramPane::SetZoom(double zoom)
{
    candidateView_->SetZoom(zoom);
    constraintView_->SetZoom(zoom);
}

double DiagramPane::Zoom() const { return candidateView_->Zoom(); }

void DiagramPane::SetExportHighlight(bool on) { exportHighlight_ = on; }

void DiagramPane::RelayoutCandidate()
{
    candidateView_->SetDiagram(qm::LayoutCandidate(candidate_, input_, output_, symbols_, candidateOptions_, measure_,
                                                   highlight_ ? &*highlight_ : nullptr));
}

void DiagramPane::Relayout()
{
    RelayoutCandidate();
    constraintView_->SetDiagram(
        qm::LayoutConstraint(constraint_, constraintColumns_, symbols_, constraintOptions_, measure_));
}

void DiagramPane::ToggleFeatures(qm::DiagramOptions& options, const qm::DiagramLayout& layout, int index)
{
    const qm::DiagramNode& node = layout.nodes[static_cast<size_t>(index)];
    if (node.tier != qm::DiagramTier::Segment)
        return;
    const std::pair<qm::DiagramSide, int32_t> key{node.side, node.id};
    if (!options.featuresToggled.erase(key))
        options.featuresToggled.insert(key);
    Relayout();
}

qm::DiagramLayout DiagramPane::ExportLayout() const
{
    const qm::LocusHighlight* highlight = exportHighlight_ && highlight_ ? &*highlight_ : nullptr;
    return qm::LayoutCandidate(candidate_, input_, output_, symbols_, candidateOptions_, measure_, highlight);
}

bool DiagramPane::ExportSvg(const QString& path) const { return WriteDiagramSvg(path, ExportLayout(), Title()); }

bool DiagramPane::ExportPdf(const QString& path) const { return WriteDiagramPdf(path, ExportLayout(), Title()); }

void DiagramPane::CopyImage() const { QApplication::clipboard()->setImage(DiagramImage(ExportLayout(), 2.0)); }

// Figures go where the last one went; the first of a session to the user's
// documents folder (or home), never to whatever folder the program was started in.
QString DiagramPane::ExportFolder() const
{
    if (!exportFolder_.isEmpty() && QFileInfo(exportFolder_).isDir())
        return exportFolder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void DiagramPane::ChooseAndExport(bool pdf)
{
    const QString filter = pdf ? tr("PDF files (*.pdf)") : tr("SVG files (*.svg)");
    const QString suffix = pdf ? QStringLiteral(".pdf") : QStringLiteral(".svg");
    const QString suggested = QDir(ExportFolder()).filePath(QStringLiteral("diagram") + suffix);
    // The dialog checks the name typed, which may still lack the extension;
    // the question is asked below of the name that is written.
    const QString chosen = QFileDialog::getSaveFileName(this, pdf ? tr("Export as PDF") : tr("Export as SVG"), suggested,
                                                        filter, nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return;
    exportFolder_ = QFileInfo(chosen).absolutePath();
    qm::RecordingServices neverReplace;
    const std::optional<std::filesystem::path> file =
        qm::FinalFileToWrite(services_ ? *services_ : neverReplace, ToPath(chosen), ToBytes(suffix));
    if (!file)
        return;
    const QString path = FromPath(*file);
    if (!(pdf ? ExportPdf(path) : ExportSvg(path)))
        QMessageBox::warning(this, tr("Export"), tr("The diagram could not be written to %1.").arg(path));
}

} // namespace qm_ui
