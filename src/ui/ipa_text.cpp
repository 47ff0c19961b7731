#include "ui/ipa_text.h"

#include "ui/text_boundary.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qm_ui {

QString CellDisplayText(const std::string& cell, const qm::IpaSymbols* symbols)
{
    if (symbols && cell.size() == 1)
        return FromBytes(symbols->Glyphs(cell[0]));
    return FromBytes(cell);
}

void DrawCellText(QPainter& painter, const QRect& cell, const QString& text)
{
    // Half a pixel of room on each side, beside the glyphs' own side bearings,
    // keeps neighbouring glyphs apart.
    const double room = cell.width() - 1.0;
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(text);
    if (width <= room || width <= 0) {
        painter.drawText(cell, Qt::AlignCenter, text);
        return;
    }
    const double squeeze = room / width;
    painter.save();
    painter.translate(cell.left() + cell.width() / 2.0, 0);
    painter.scale(squeeze, 1.0);
    const QRectF wide(-width / 2, cell.top(), width, cell.height());
    painter.drawText(wide, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace qm_ui
