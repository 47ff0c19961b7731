#include "ui/corr_strip.h"

#include <QPainter>

namespace qm_ui {

CorrStrip::CorrStrip(const qm::Workbench& workbench, const GridWidget& input, const GridWidget& output,
                     QWidget* parent)
    : QWidget(parent), workbench_(workbench), input_(input), output_(output)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

int CorrStrip::LineX(const QRect& cell)
{
    const int left = cell.left();
    const int right = cell.left() + cell.width();
    return right - (right - left) / 2;
}

// The grids and the strip share their left edge; mapping through the window
// keeps the lines right even if a layout ever moved one of them.
int CorrStrip::GridXToStrip(const GridWidget& grid, int x) const
{
    return grid.mapTo(window(), QPoint(x, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
}

QList<QPair<int, int>> CorrStrip::LineEnds() const
{
    QList<QPair<int, int>> ends;
    for (const qm::TPair& line : workbench_.VisibleCorrLines()) {
        const int top = GridXToStrip(input_, LineX(input_.CellRect(line.first)));
        const int bottom = GridXToStrip(output_, LineX(output_.CellRect(line.second)));
        ends.append({top, bottom});
    }
    return ends;
}

void CorrStrip::Sync()
{
    if (workbench_.CorrRevision() == seenRevision_ && input_.CellLines() == seenInputLines_ &&
        output_.CellLines() == seenOutputLines_)
        return;
    seenRevision_ = workbench_.CorrRevision();
    seenInputLines_ = input_.CellLines();
    seenOutputLines_ = output_.CellLines();
    update();
}

void CorrStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Every drawing starts from the background, so removed lines disappear.
    p.fillRect(rect(), palette().window());
    p.setPen(QPen(Qt::black, 1));
    for (const auto& [top, bottom] : LineEnds())
        p.drawLine(top, 0, bottom, height());
}

} // namespace qm_ui
