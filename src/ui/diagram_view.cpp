/*
 * Shows two diagrams side by side, the candidate and the constraint, each a DiagramView inside its
 * own scroll area. DiagramPane owns the diagram state and the text measure. Every change goes
 * through that state first and then through Relayout or RelayoutCandidate, which rebuild the
 * layouts and hand them to the views. The views only draw, map pointer positions to nodes and
 * report clicks and Ctrl+wheel steps back to the pane. Exports are laid out from the state, not
 * taken from the views.
 */
#include "ui/diagram_view.h"

#include "ui/diagram_export.h"
#include "ui/diagram_style.h"
#include "ui/text_boundary.h"
#include "workbench/figure_export.h"
#include "workbench/recording_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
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

QScrollArea* ScrollAround(DiagramView* view)
{
    // The scroll area is not allowed to resize the view, so the view's own resize calls decide
    // what there is to scroll.
    auto* scroll = new QScrollArea;
    scroll->setWidget(view);
    scroll->setWidgetResizable(false);
    scroll->setBackgroundRole(QPalette::Base);
    return scroll;
}

} // namespace

// ---- DiagramView ------------------------------------------------------------------

DiagramView::DiagramView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // With this attribute the widget is not cleared before painting, so paintEvent must fill every
    // pixel of its rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

void DiagramView::SetDiagram(qm::DiagramLayout layout)
{
    layout_ = std::move(layout);
    // The scroll area does not size the view, so each new layout or zoom resizes it to its size
    // hint.
    resize(sizeHint());
    update();
}

void DiagramView::SetZoom(double zoom)
{
    zoom_ = zoom;
    resize(sizeHint());
    update();
}

QSize DiagramView::sizeHint() const
{
    // The size is at least one pixel each way, even for an empty layout; a layout 201 units wide
    // at zoom 1.5 gives ceil(301.5) = 302 pixels.
    return QSize(std::max(1, static_cast<int>(std::ceil(layout_.width * zoom_))),
                 std::max(1, static_cast<int>(std::ceil(layout_.height * zoom_))));
}

int DiagramView::NodeAtWidgetPoint(const QPointF& point) const
{
    // Widget pixels are divided by the zoom to give layout coordinates; a negative result means no
    // node is there, as the callers test.
    return layout_.NodeAt(point.x() / zoom_, point.y() / zoom_);
}

bool DiagramView::event(QEvent* event)
{
    // Tool tips name the node under the pointer. An empty spot hides any tip and ignores the
    // event, yet the event is still reported as handled.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = NodeAtWidgetPoint(help->pos());
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(),
                               FromBytes(qm::DescribeNode(layout_.nodes[static_cast<size_t>(index)])), this);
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
    // The exposed rectangle is filled in widget pixels before scaling. This covers the strip
    // beyond the layout's edge, left by rounding up the size, which PaintDiagramArea does not
    // fill.
    painter.fillRect(event->rect(), DiagramColours{}.background);
    painter.scale(zoom_, zoom_);
    // The same rectangle in layout units: at zoom 1.5, x 300 and width 150 become x 200 and width
    // 100.
    const QRectF area(event->rect().x() / zoom_, event->rect().y() / zoom_, event->rect().width() / zoom_,
                      event->rect().height() / zoom_);
    PaintDiagramArea(painter, layout_, area);
}

void DiagramView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int index = NodeAtWidgetPoint(event->position());
    // A left click on empty space does nothing.
    if (index >= 0)
        emit nodeClicked(index);
}

void DiagramView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return QWidget::wheelEvent(event); // the scroll area scrolls
    // One wheel notch reports 120. A smaller delta in one event gives zero steps and is accepted
    // without zooming.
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

    // Both views are created before the connections and the first Relayout below, which use them.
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

    for (DiagramView* view : {candidateView_, constraintView_}) {
        // The handler reads the layout of the view that was clicked, because the index points into
        // that view's nodes.
        connect(view, &DiagramView::nodeClicked, this,
                [this, view](int index) { ToggleFeatures(view->Diagram(), index); });
        connect(view, &DiagramView::zoomStepped, this, [this](int steps) {
            // Ctrl+wheel on either view changes the one shared zoom in the state, and ShowZoom
            // applies it to both views.
            qm::ZoomBySteps(state_, steps);
            ShowZoom();
        });
    }
    // Both layouts are built once, now that the views exist.
    Relayout();
}

void DiagramPane::BuildToolBar(QWidget* bar)
{
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(Title());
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
    addButton(tr("\u2212"), tr("Zoom out (Ctrl+wheel)"), [this] {
        qm::ZoomOut(state_);
        ShowZoom();
    });
    addButton(tr("100%"), tr("Actual size"), [this] { SetZoom(1.0); });
    addButton(tr("+"), tr("Zoom in (Ctrl+wheel)"), [this] {
        qm::ZoomIn(state_);
        ShowZoom();
    });

    auto* exportButton = new QToolButton;
    exportButton->setText(tr("&Export"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exportButton);
    menu->addAction(tr("Export as &SVG..."), this, [this] { ChooseAndExport(qm::FigureFormat::Svg); });
    menu->addAction(tr("Export as &PDF..."), this, [this] { ChooseAndExport(qm::FigureFormat::Pdf); });
    menu->addAction(tr("&Copy as Image"), this, [this] { CopyImage(); });
    menu->addSeparator();
    QAction* withHighlight = menu->addAction(tr("Include the &Highlight"));
    withHighlight->setCheckable(true);
    // The check is set from the state before it is connected, so building the bar does not call
    // SetExportHighlight.
    withHighlight->setChecked(state_.exportHighlight);
    connect(withHighlight, &QAction::toggled, this, &DiagramPane::SetExportHighlight);
    exportButton->setMenu(menu);
    row->addWidget(exportButton);
}

void DiagramPane::SetSymbols(const qm::IpaSymbols* symbols)
{
    symbols_ = symbols;
    // The glyphs appear in both diagrams, so both are laid out again.
    Relayout();
}

void DiagramPane::SetCandidate(const qm::TCandidate& candidate, const qm::FormColumns& input,
                               const qm::FormColumns& output)
{
    qm::ShowCandidate(state_, candidate, input, output);
    Relayout();
}

void DiagramPane::SetConstraint(const qm::TRepresentation& constraint, const qm::FormColumns& columns)
{
    qm::ShowConstraint(state_, constraint, columns);
    Relayout();
}

void DiagramPane::SetMarkCount(int marks)
{
    state_.marks = marks;
    title_->setText(Title());
    // The title is sent out as well, so a dock can show the same text.
    emit titleChanged(Title());
}

void DiagramPane::ShowMark(const qm::TtRep* locus)
{
    qm::ShowMark(state_, locus);
    // Only the candidate is laid out again. The scroll comes after it so that it reads the
    // highlighted flags of the new layout.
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
        // The centre and the margins are scaled to widget pixels; a centre at (400, 50) at zoom 2
        // is shown at (800, 100) with margins of 240 by 160. With no highlighted node nothing
        // scrolls.
        candidateScroll_->ensureVisible(static_cast<int>(node.CenterX() * zoom), static_cast<int>(node.CenterY() * zoom),
                                        static_cast<int>(120 * zoom), static_cast<int>(80 * zoom));
        return;
    }
}

QString DiagramPane::Title() const { return FromBytes(qm::DiagramTitle(state_.marks)); }

void DiagramPane::SetTitleLineShown(bool shown) { title_->setVisible(shown); }

std::vector<int> DiagramPane::HighlightedColumns(qm::DiagramSide side) const
{
    return candidateView_->Diagram().HighlightedColumns(side);
}

void DiagramPane::SetAllFeatures(bool all)
{
    qm::ShowAllFeatures(state_, all);
    // setChecked emits toggled, which calls this method again; by then the button matches, so the
    // nesting stops there.
    if (allFeatures_->isChecked() != all)
        allFeatures_->setChecked(all);
    Relayout();
}

void DiagramPane::SetZoom(double zoom)
{
    qm::ZoomTo(state_, zoom);
    ShowZoom();
}

void DiagramPane::ShowZoom()
{
    // Both views always share the state's zoom.
    candidateView_->SetZoom(state_.zoom);
    constraintView_->SetZoom(state_.zoom);
}

double DiagramPane::Zoom() const { return state_.zoom; }

void DiagramPane::SetExportHighlight(bool on) { state_.exportHighlight = on; }

void DiagramPane::RelayoutCandidate() { candidateView_->SetDiagram(qm::CandidateLayout(state_, symbols_, measure_)); }

void DiagramPane::Relayout()
{
    RelayoutCandidate();
    constraintView_->SetDiagram(qm::ConstraintLayout(state_, symbols_, measure_));
}

void DiagramPane::ToggleFeatures(const qm::DiagramLayout& layout, int index)
{
    // The layouts are rebuilt only when the state reports that the click changed something.
    if (qm::ToggleFeaturesOf(state_, layout.nodes[static_cast<size_t>(index)]))
        Relayout();
}

// Exports are laid out from the state rather than taken from the views, so the on-screen zoom
// never enters them.
qm::DiagramLayout DiagramPane::ExportLayout() const { return qm::FigureLayout(state_, symbols_, measure_); }

bool DiagramPane::ExportSvg(const QString& path) const { return WriteDiagramSvg(path, ExportLayout(), Title()); }

bool DiagramPane::ExportPdf(const QString& path) const { return WriteDiagramPdf(path, ExportLayout(), Title()); }

// The image is made at twice the layout size.
void DiagramPane::CopyImage() const { QApplication::clipboard()->setImage(DiagramImage(ExportLayout(), 2.0)); }

void DiagramPane::ChooseAndExport(qm::FigureFormat format)
{
    qm::RecordingServices none; // chooses no file
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const qm::PersonalFolders folders{ToPath(documents), ToPath(QDir::homePath())};
    // The callback converts the chosen path and writes PDF for the PDF format, SVG for any other,
    // and returns whether the write succeeded.
    const auto write = [this, format](const std::filesystem::path& file) {
        const QString path = FromPath(file);
        return format == qm::FigureFormat::Pdf ? ExportPdf(path) : ExportSvg(path);
    };
    // Without services set, the local RecordingServices object is passed instead.
    qm::ExportFigure(state_, services_ ? *services_ : none, format, folders, write);
}

} // namespace qm_ui
