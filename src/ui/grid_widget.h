#pragma once
// One grid row of 50 cells drawn over a qm::Grid. Typed characters, Delete,
// clicks and navigation keys become workbench commands; the widget keeps only
// what is its own: the selected range, which no command uses.

#include "model/ipa_symbols.h"
#include "ui/command.h"
#include "workbench/grid.h"
#include "workbench/workbench.h"

#include <QWidget>

#include <vector>

namespace qm_ui {

class GridWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 12; // the narrowest a cell is drawn
    static constexpr int kCellHeight = 20;

    GridWidget(qm::Workbench& workbench, const qm::Grid& grid, RunCommand run, QWidget* parent = nullptr);

    // The rectangle of a cell in this widget's coordinates. With cell lines
    // shown a 1-pixel line follows every cell, so the columns move right.
    QRect CellRect(int column) const;
    // The column under a point, -1 when the point is on no cell.
    int ColumnAt(const QPoint& point) const;

    // Draws the symbols no smaller than the given text font, and widens the
    // cells so that every printable character and every glyph of the table
    // (tʃ and dʒ too) fits its cell without being condensed.
    void FitTo(const QFont& textFont, const qm::IpaSymbols* symbols);
    int CellWidth() const { return cellWidth_; }

    bool CellLines() const { return cellLines_; }
    // Redraws when the grid's contents or the cell lines changed.
    void Sync(bool cellLines);

    // The glyphs typed symbols are drawn as; nullptr draws every cell as typed.
    // The cells keep the typed bytes whatever is drawn.
    void SetSymbols(const qm::IpaSymbols* symbols);
    // What a cell shows now.
    QString CellText(int column) const;

    // Columns drawn marked: the segments of the violation mark chosen.
    void SetHighlightedColumns(std::vector<int> columns);
    const std::vector<int>& HighlightedColumns() const { return highlighted_; }

    // The selected range (first, last column, in either order).
    int RangeAnchor() const { return rangeAnchor_; }
    int RangeEnd() const { return rangeEnd_; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int Pitch() const { return cellLines_ ? cellWidth_ + 1 : cellWidth_; }
    void SelectColumn(int column);
    void MoveCurrent(int column, bool extendRange);
    void CollapseRange();
    bool InRange(int column) const;
    bool Highlighted(int column) const;

    qm::Workbench& workbench_;
    const qm::Grid& grid_;
    RunCommand run_;
    bool cellLines_ = false;
    int cellWidth_ = kCellWidth;
    const qm::IpaSymbols* symbols_ = nullptr;
    std::vector<int> highlighted_;
    uint64_t seenRevision_ = ~uint64_t{0};
    int seenCurrent_ = 0;
    int rangeAnchor_ = 0;
    int rangeEnd_ = 0;
    bool dragging_ = false;
};

} // namespace qm_ui
