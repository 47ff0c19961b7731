#pragma once
// A diagram as a figure: an SVG file, a PDF page, or an image for the
// clipboard. Text stays text in the SVG and the PDF (selectable glyphs).

#include "diagram/diagram_layout.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace qm_ui {

// White background, then the diagram, in layout units.
void PaintDiagram(QPainter& painter, const qm::DiagramLayout& layout);
// The same for the part of the layout in the area (layout coordinates), as a
// widget repaints what is exposed.
void PaintDiagramArea(QPainter& painter, const qm::DiagramLayout& layout, const QRectF& area);

// The SVG document; every node is a <g> and every line a <line> (a precedence
// arc a <path>) with an id and classes naming its side, tier or kind, and
// "highlighted" on the parts of the chosen mark.
QByteArray DiagramSvg(const qm::DiagramLayout& layout, const QString& title);

// The PDF document: one page the size of the figure; empty when it could not be made.
QByteArray DiagramPdf(const qm::DiagramLayout& layout, const QString& title);

// False when the file could not be written. Both write atomically: a failing
// write leaves any earlier file of that name as it was.
bool WriteDiagramSvg(const QString& path, const qm::DiagramLayout& layout, const QString& title);
bool WriteDiagramPdf(const QString& path, const qm::DiagramLayout& layout, const QString& title);

// The diagram at scale (2 gives sharp pictures on most screens and slides).
QImage DiagramImage(const qm::DiagramLayout& layout, double scale);

} // namespace qm_ui
