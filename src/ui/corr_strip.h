#pragma once
// The correspondence strip between the input and the output grid: one line
// per drawn correspondence, from the middle of its input cell at the top edge
// to the middle of its output cell at the bottom edge.

#include "ui/grid_widget.h"
#include "workbench/workbench.h"

#include <QWidget>

namespace qm_ui {

class CorrStrip : public QWidget {
    Q_OBJECT
public:
    CorrStrip(const qm::Workbench& workbench, const GridWidget& input, const GridWidget& output,
              QWidget* parent = nullptr);

    // The x of a line's end for a cell rectangle: right - (right - left) / 2.
    static int LineX(const QRect& cell);
    // The lines as drawn, in this widget's coordinates: (x at the top, x at the bottom).
    QList<QPair<int, int>> LineEnds() const;

    // Redraws when the lines, the mode or the cell positions changed.
    void Sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int GridXToStrip(const GridWidget& grid, int x) const;

    const qm::Workbench& workbench_;
    const GridWidget& input_;
    const GridWidget& output_;
    uint64_t seenRevision_ = ~uint64_t{0};
    bool seenInputLines_ = false;
    bool seenOutputLines_ = false;
};

} // namespace qm_ui
