/*
 * Draws the window's small pictures in code, one per supported index, and hands each out as a
 * pixmap or an icon. ImageListPixmap looks the index up in a cache and, on a miss, calls Draw.
 * Draw paints onto a transparent kImageSize square with antialiasing through one of the Draw
 * helpers. An unsupported index gives a null pixmap, and ImageListIcon turns that into an empty
 * icon.
 */
#include "ui/image_list.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace qm_ui {

namespace {

// A small node: a filled circle, the picture beside every tree item.
void DrawTreeItem(QPainter& p)
{
    p.setPen(QPen(QColor(40, 80, 140), 1));
    p.setBrush(QColor(120, 170, 230));
    p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
}

// A little tree with a sign box: minus while the next click collapses, plus
// while it expands.
void DrawExpandButton(QPainter& p, bool plus)
{
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.drawLine(QPointF(4.5, 8), QPointF(4.5, 14.5));
    p.drawLine(QPointF(4.5, 14.5), QPointF(9, 14.5));
    p.setBrush(Qt::white);
    // Coordinates ending in .5 put one-pixel pen lines on pixel centres, so antialiasing keeps
    // them sharp instead of smearing them over two pixels.
    p.drawRect(QRectF(0.5, 0.5, 8, 8));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(2.5, 4.5), QPointF(6.5, 4.5));
    if (plus)
        p.drawLine(QPointF(4.5, 2.5), QPointF(4.5, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 170, 230));
    // Two child squares, joined to the tree's stem by the lines at heights 7.5 and 14.5.
    p.drawRect(QRectF(10, 12, 5, 5));
    p.drawRect(QRectF(10, 5, 5, 5));
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.drawLine(QPointF(4.5, 7.5), QPointF(9, 7.5));
}

// A red disc with a white cross.
void DrawError(QPainter& p)
{
    p.setPen(QPen(QColor(150, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
}

// A yellow triangle with an exclamation mark.
void DrawWarning(QPainter& p)
{
    p.setPen(QPen(QColor(140, 100, 0), 1));
    p.setBrush(QColor(250, 205, 40));
    p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
    p.drawPoint(QPointF(8, 12.5));
}

// A form turning into a tree: three letters' worth of lines and an arrow.
void DrawConvert(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(QPointF(1, 3.5), QPointF(5, 3.5));
    p.drawLine(QPointF(1, 7.5), QPointF(5, 7.5));
    p.drawLine(QPointF(1, 11.5), QPointF(5, 11.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 120, 40));
    QPainterPath arrow;
    arrow.moveTo(6, 6);
    arrow.lineTo(10, 6);
    arrow.lineTo(10, 3);
    arrow.lineTo(15, 7.5);
    arrow.lineTo(10, 12);
    arrow.lineTo(10, 9);
    arrow.lineTo(6, 9);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

// An eraser.
void DrawClear(QPainter& p)
{
    p.setPen(QPen(QColor(120, 60, 60), 1));
    p.setBrush(QColor(240, 150, 160));
    p.drawPolygon(QPolygonF({QPointF(7, 2), QPointF(14.5, 9.5), QPointF(9, 15), QPointF(1.5, 7.5)}));
    p.setBrush(QColor(90, 110, 200));
    p.drawPolygon(QPolygonF({QPointF(4.3, 10.3), QPointF(9, 15), QPointF(11.8, 12.2), QPointF(7.1, 7.5)}));
}

QPixmap Draw(int index)
{
    QPixmap pixmap(kImageSize, kImageSize);
    // A new QPixmap's contents are undefined, so it is cleared before painting to leave the
    // unpainted corners see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: DrawTreeItem(p); break;
    case 2: DrawExpandButton(p, /*plus=*/false); break;
    case 3: DrawExpandButton(p, /*plus=*/true); break;
    case 5: DrawError(p); break;
    case 6: DrawWarning(p); break;
    case 7: DrawConvert(p); break;
    case 8: DrawClear(p); break;
    // Indexes 1 and 4, and any outside 0 to 8, land here and get a null pixmap.
    default: return QPixmap();
    }
    return pixmap;
}

} // namespace

QPixmap ImageListPixmap(int index)
{
    // Each index is drawn at most once; a null result is stored too, so an unknown index is not
    // redrawn on every call.
    static QHash<int, QPixmap> cache;
    auto it = cache.find(index);
    if (it == cache.end())
        it = cache.insert(index, Draw(index));
    return *it;
}

QIcon ImageListIcon(int index)
{
    const QPixmap pixmap = ImageListPixmap(index);
    // A null pixmap becomes an empty icon, so a button shows no picture for an index without one.
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace qm_ui
