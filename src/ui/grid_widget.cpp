#include "ui/grid_widget.h"

#include "ui/diagram_style.h"
#include "ui/ipa_text.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qm_ui {

namespace {
constexpr int kLeastSymbolPixels = 11;

const QString kSymbolFamily = QStringLiteral("Doulos SIL");

// The font for phonetic symbols, at the given size; the toolkit falls back to
// the default font where it is not installed.
QFont IpaFont(int pixelSize)
{
    QFont font;
    font.setFamilies({kSymbolFamily});
    font.setPixelSize(pixelSize);
    return font;
}

// The symbol font where it is installed, else the text font's own family
// rather than whatever the system puts in its place (often a serif with small,
// wide letters). Glyphs the family lacks still come from the toolkit's fallback.
QFont SymbolFontBeside(const QFont& textFont, int pixelSize)
{
    QFont font = IpaFont(pixelSize);
    if (QFontInfo(font).family() != kSymbolFamily)
        font.setFamilies({QFontInfo(textFont).family()});
    return font;
}

// The symbol font no smaller to the eye than the text font: the same pixel
// size can give a font with a smaller x-height much smaller letters, so the
// size grows until its small letters are as tall as the text's.
QFont SymbolFontMatching(const QFont& textFont)
{
    const int least = std::max(kLeastSymbolPixels, QFontInfo(textFont).pixelSize());
    const double textXHeight = QFontMetricsF(textFont).xHeight();
    QFont font = SymbolFontBeside(textFont, least);
    for (int pixels = least; pixels < 2 * least; ++pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).xHeight() >= textXHeight)
            break;
    }
    return font;
}

// The widest of what a cell can show in the font: a typed character or the
// glyphs of a listed symbol.
int WidestCellText(const QFont& font, const qm::IpaSymbols* symbols)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (int code = 33; code < 127; ++code)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(code)));
    if (symbols)
        for (const auto& [symbol, glyphs] : symbols->Entries())
            widest = std::max(widest, metrics.horizontalAdvance(CellDisplayText(std::string(1, symbol), symbols)));
    return static_cast<int>(std::ceil(widest));
}

const QColor kCellLineColour(192, 192, 192);
} // namespace

GridWidget::GridWidget(qm::Workbench& workbench, const qm::Grid& grid, RunCommand run, QWidget* parent)
    : QWidget(parent), workbench_(workbench), grid_(grid), run_(std::move(run))
{
    setFocusPolicy(Qt::StrongFocus);
    setFont(IpaFont(kLeastSymbolPixels));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    CollapseRange();
}

void GridWidget::FitTo(const QFont& textFont, const qm::IpaSymbols* symbols)
{
    setFont(SymbolFontMatching(textFont));
    // DrawCellText keeps half a pixel of room on each side.
    cellWidth_ = std::max(kCellWidth, WidestCellText(font(), symbols) + 1);
    updateGeometry();
    update();
}

QSize GridWidget::sizeHint() const { return QSize(qm::Grid::kColumns * (cellWidth_ + 1), kCellHeight); }

// A line may name any column (a correspondence file, the command line); one
// outside the grid is placed just beyond its edge, never where an overflowing
// product would put it.
QRect GridWidget::CellRect(int column) const
{
    const int placed = std::clamp(column, -1, static_cast<int>(qm::Grid::kColumns));
    return QRect(placed * Pitch(), 0, cellWidth_, kCellHeight);
}

int GridWidget::ColumnAt(const QPoint& point) const
{
    if (point.x() < 0 || point.y() < 0 || point.y() >= kCellHeight)
        return -1;
    const int column = point.x() / Pitch();
    return column < qm::Grid::kColumns ? column : -1;
}

void GridWidget::Sync(bool cellLines)
{
    if (grid_.CurrentColumn() != seenCurrent_)
        CollapseRange();
    if (cellLines == cellLines_ && grid_.Revision() == seenRevision_)
        return;
    cellLines_ = cellLines;
    seenRevision_ = grid_.Revision();
    update();
}

void GridWidget::SetSymbols(const qm::IpaSymbols* symbols)
{
    if (symbols == symbols_)
        return;
    symbols_ = symbols;
    update();
}

QString GridWidget::CellText(int column) const { return CellDisplayText(grid_.Cell(column), symbols_); }

void GridWidget::SetHighlightedColumns(std::vector<int> columns)
{
    if (columns == highlighted_)
        return;
    highlighted_ = std::move(columns);
    update();
}

bool GridWidget::Highlighted(int column) const
{
    return std::find(highlighted_.begin(), highlighted_.end(), column) != highlighted_.end();
}

void GridWidget::CollapseRange()
{
    seenCurrent_ = grid_.CurrentColumn();
    rangeAnchor_ = rangeEnd_ = seenCurrent_;
    update();
}

bool GridWidget::InRange(int column) const
{
    return column >= std::min(rangeAnchor_, rangeEnd_) && column <= std::max(rangeAnchor_, rangeEnd_);
}

void GridWidget::SelectColumn(int column)
{
    run_([&] { workbench_.SelectGridCell(grid_, column); });
    CollapseRange();
}

// A navigation key: a move of the current cell is a cell selection; with
// Shift the range grows from its anchor to the new current cell.
void GridWidget::MoveCurrent(int column, bool extendRange)
{
    column = std::clamp(column, 0, qm::Grid::kColumns - 1);
    if (column == grid_.CurrentColumn())
        return;
    const int anchor = rangeAnchor_;
    SelectColumn(column);
    if (extendRange) {
        rangeAnchor_ = anchor;
        rangeEnd_ = column;
    }
    update();
}

void GridWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const bool hasRange = rangeAnchor_ != rangeEnd_;
    for (int column = 0; column < qm::Grid::kColumns; ++column) {
        const QRect cell = CellRect(column);
        const bool current = column == grid_.CurrentColumn();
        QColor textColour = palette().color(QPalette::Text);
        if (Highlighted(column)) {
            // The diagram's own colours, so the eye pairs the cell with its node.
            const DiagramColours colours;
            p.fillRect(cell, colours.highlightFill);
            p.setPen(colours.highlight);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            textColour = colours.highlight;
        }
        if (hasRange && InRange(column) && !current) {
            p.fillRect(cell, palette().highlight());
            textColour = palette().color(QPalette::HighlightedText);
        }
        if (current) {
            QColor fill = palette().color(QPalette::Highlight);
            fill.setAlpha(hasFocus() ? 90 : 35);
            p.fillRect(cell, fill);
            p.setPen(palette().color(QPalette::Highlight));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        if (cellLines_) {
            p.setPen(kCellLineColour);
            p.drawLine(cell.right() + 1, 0, cell.right() + 1, kCellHeight - 1);
        }
        const QString text = CellText(column);
        if (!text.isEmpty()) {
            p.setPen(textColour);
            DrawCellText(p, cell, text);
        }
    }
}

bool GridWidget::event(QEvent* event)
{
    // Delete with any modifier empties a cell here; the window's Shift+Delete
    // (delete nodes with their relations, in a tree) must not take it from
    // the grid that has the focus.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void GridWidget::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Delete:
        run_([&] { workbench_.DeleteInGrid(grid_); });
        return;
    case Qt::Key_Backspace:
        run_([&] { workbench_.TypeInGrid(grid_, 8); });
        CollapseRange();
        return;
    case Qt::Key_Left: MoveCurrent(grid_.CurrentColumn() - 1, shift); return;
    case Qt::Key_Right: MoveCurrent(grid_.CurrentColumn() + 1, shift); return;
    case Qt::Key_Home: MoveCurrent(0, shift); return;
    case Qt::Key_End: MoveCurrent(qm::Grid::kColumns - 1, shift); return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return; // one row: nowhere to go
    default: break;
    }
    // With Control or Alt held a key is a shortcut, not a typed character.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = event->text();
    if (shortcut || text.isEmpty() || text[0].unicode() > 255) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Which codes change a cell is the grid's rule: every typed byte goes to it.
    const int code = text[0].unicode();
    run_([&] { workbench_.TypeInGrid(grid_, code); });
    CollapseRange();
}

void GridWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int column = ColumnAt(event->position().toPoint());
    if (column < 0)
        return;
    if (event->modifiers() & Qt::ShiftModifier) {
        rangeEnd_ = column; // only extends the range
        update();
        return;
    }
    dragging_ = true;
    SelectColumn(column);
}

void GridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const int column = ColumnAt(QPoint(event->position().toPoint().x(), 0));
    if (column >= 0 && column != rangeEnd_) {
        rangeEnd_ = column;
        update();
    }
}

void GridWidget::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void GridWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void GridWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace qm_ui
