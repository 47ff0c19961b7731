/*
 * Turns a laid-out diagram into a screen paint, an SVG document, a one-page PDF or a raster image.
 * Every path ends in the shared drawing routine: the painter paths go through PaintDiagramArea
 * with a PainterCanvas, and the SVG goes through an SvgCanvas inside an svg element written here.
 * The file writers build the bytes in memory first and then hand them to one atomic write.
 */
#include "ui/diagram_export.h"

#include "library/atomic_file.h"
#include "ui/diagram_canvas.h"
#include "ui/text_boundary.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QXmlStreamWriter>

#include <cmath>

namespace qm_ui {

void PaintDiagram(QPainter& painter, const qm::DiagramLayout& layout)
{
    PaintDiagramArea(painter, layout, QRectF(0, 0, layout.width, layout.height));
}

void PaintDiagramArea(QPainter& painter, const qm::DiagramLayout& layout, const QRectF& area)
{
    // The background is filled only where the area overlaps the layout; a caller that must cover
    // more, such as a widget's exposed rectangle, fills the rest itself.
    painter.fillRect(area.intersected(QRectF(0, 0, layout.width, layout.height)), DiagramColours{}.background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PainterCanvas canvas(painter);
    DrawDiagramArea(canvas, layout, area);
}

QByteArray DiagramSvg(const qm::DiagramLayout& layout, const QString& title)
{
    QByteArray svg;
    QXmlStreamWriter xml(&svg);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    // The size is rounded up to whole units and reused for the viewBox, so one user unit is one
    // layout unit; a layout 300.2 wide gets width 301.
    const QString width = QString::number(std::ceil(layout.width));
    const QString height = QString::number(std::ceil(layout.height));
    xml.writeAttribute(QStringLiteral("width"), width);
    xml.writeAttribute(QStringLiteral("height"), height);
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(width, height));
    xml.writeTextElement(QStringLiteral("title"), title);
    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("background"));
    xml.writeAttribute(QStringLiteral("width"), width);
    xml.writeAttribute(QStringLiteral("height"), height);
    xml.writeAttribute(QStringLiteral("fill"), DiagramColours{}.background.name());
    SvgCanvas canvas(xml);
    DrawDiagram(canvas, layout);
    xml.writeEndElement();
    xml.writeEndDocument();
    return svg;
}

namespace {

// Through the one atomic write of the program: a failing export never leaves
// a figure of that name half-written.
bool WriteAtomically(const QString& path, const QByteArray& bytes)
{
    // The core write's result is inverted, so this returns true exactly when that result converts
    // to false.
    return !qm::WriteFileAtomically(ToPath(path), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace

bool WriteDiagramSvg(const QString& path, const qm::DiagramLayout& layout, const QString& title)
{
    return WriteAtomically(path, DiagramSvg(layout, title));
}

QByteArray DiagramPdf(const qm::DiagramLayout& layout, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in this block, so both are gone before the buffer's bytes
        // are returned.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Quillmark"));
        // One page the size of the figure; at 96 dots per inch a layout unit is a pixel.
        pdf.setResolution(96);
        // A point is 1/72 inch and a layout unit is 1/96 inch, so sizes are scaled by 0.75; an 800
        // by 400 layout becomes a 600 by 300 point page.
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(layout.width * 0.75, layout.height * 0.75), QPageSize::Point),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        // A failure to start or to finish painting yields an empty array, which is how callers
        // tell that the PDF could not be made.
        if (!painter.begin(&pdf))
            return {};
        PaintDiagram(painter, layout);
        if (!painter.end())
            return {};
    }
    return bytes;
}

bool WriteDiagramPdf(const QString& path, const qm::DiagramLayout& layout, const QString& title)
{
    const QByteArray pdf = DiagramPdf(layout, title);
    // An empty PDF counts as failure, and then no file is touched.
    return !pdf.isEmpty() && WriteAtomically(path, pdf);
}

QImage DiagramImage(const qm::DiagramLayout& layout, double scale)
{
    // The size is rounded up after scaling; 300.4 units at scale 2 give 601 pixels.
    QImage image(QSize(static_cast<int>(std::ceil(layout.width * scale)), static_cast<int>(std::ceil(layout.height * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Scaling the painter lets PaintDiagram draw in layout units.
    painter.scale(scale, scale);
    PaintDiagram(painter, layout);
    return image;
}

} // namespace qm_ui
