/*
 * Turns a computed diagram layout into drawing calls on a DiagramCanvas, which has two back ends
 * here: PainterCanvas paints through a QPainter, and SvgCanvas writes SVG elements through a
 * QXmlStreamWriter. DrawWithin emits plain lines first, then highlighted lines, then node labels
 * on their own boxes, then captions, so labels cover lines and highlights cover plain lines. When
 * an area is given, any element whose inked extent misses it is skipped. PenOf picks each line's
 * pen from its kind and state. When the canvas keeps names, NameOfNode and NameOfLine supply an id
 * and a class list, which SvgCanvas writes as attributes.
 */
#include "ui/diagram_canvas.h"

#include "ui/text_boundary.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamWriter>

namespace qm_ui {

namespace {

// Fixed notation with two decimals, used for every SVG coordinate and width: 3.14159 becomes
// "3.14".
QString Number(double value) { return QString::number(value, 'f', 2); }

QString SideName(qm::DiagramSide side)
{
    switch (side) {
    case qm::DiagramSide::Input: return QStringLiteral("input");
    case qm::DiagramSide::Output: return QStringLiteral("output");
    case qm::DiagramSide::Constraint: return QStringLiteral("constraint");
    }
    // A value outside the listed enumerators yields an empty name.
    return {};
}

QString TierName(qm::DiagramTier tier)
{
    switch (tier) {
    case qm::DiagramTier::Word: return QStringLiteral("word");
    case qm::DiagramTier::Foot: return QStringLiteral("foot");
    case qm::DiagramTier::Syllable: return QStringLiteral("syllable");
    case qm::DiagramTier::Mora: return QStringLiteral("mora");
    case qm::DiagramTier::Segment: return QStringLiteral("segment");
    case qm::DiagramTier::Feature: return QStringLiteral("feature");
    case qm::DiagramTier::Placeholder: return QStringLiteral("placeholder");
    case qm::DiagramTier::Other: return QStringLiteral("other");
    }
    return {};
}

QString KindName(qm::DiagramLineKind kind)
{
    switch (kind) {
    case qm::DiagramLineKind::Association: return QStringLiteral("association");
    case qm::DiagramLineKind::Dominance: return QStringLiteral("dominance");
    case qm::DiagramLineKind::Correspondence: return QStringLiteral("correspondence");
    case qm::DiagramLineKind::Placeholder: return QStringLiteral("placeholder-link");
    case qm::DiagramLineKind::Precedence: return QStringLiteral("precedence");
    case qm::DiagramLineKind::GPartner: return QStringLiteral("g-partner");
    }
    return {};
}

QPen PenOf(const qm::DiagramLine& line, const qm::DiagramLayout& layout, const DiagramColours& colours)
{
    // Lines to features are thin: a segment's features hang from it in a fan
    // of a dozen or more lines that nearly meet.
    const bool toFeature = layout.nodes[static_cast<size_t>(line.to)].tier == qm::DiagramTier::Feature;
    // The base width is 2.6 for a head line, otherwise 0.7 for a line into a feature node,
    // otherwise 1.0. The head test comes first, so a head line into a feature is still 2.6.
    QPen pen(colours.line, line.head ? 2.6 : toFeature ? 0.7 : 1.0);
    pen.setCapStyle(Qt::RoundCap);
    switch (line.kind) {
    case qm::DiagramLineKind::Association: break;
    case qm::DiagramLineKind::Dominance: // "somewhere below": dotted
        pen.setStyle(Qt::DotLine);
        // Dominance uses a fixed 1.4, even for a head line, unless the highlight step below
        // replaces it.
        pen.setWidthF(1.4);
        break;
    case qm::DiagramLineKind::Correspondence:
        pen.setColor(colours.correspondence);
        pen.setStyle(Qt::DashLine);
        // Flat caps keep each dash at its set length; round caps would extend every dash into the
        // gaps.
        pen.setCapStyle(Qt::FlatCap);
        break;
    case qm::DiagramLineKind::Placeholder:
        pen.setColor(colours.placeholder);
        pen.setStyle(Qt::DotLine);
        break;
    case qm::DiagramLineKind::Precedence:
    case qm::DiagramLineKind::GPartner:
        pen.setStyle(Qt::DashLine);
        pen.setCapStyle(Qt::FlatCap);
        break;
    }
    // Highlight wins over absence. A highlighted absent line keeps its kind's style and takes the
    // highlight colour.
    if (line.absent && !line.highlighted) {
        // What must not be found: grey and dashed, whatever the relation.
        pen.setColor(colours.absent);
        pen.setStyle(Qt::DashLine);
        pen.setCapStyle(Qt::FlatCap);
    }
    if (line.highlighted) {
        pen.setColor(colours.highlight);
        // Each base width grows when highlighted: head 2.6 to 3.4, feature 0.7 to 1.4, other 1.0
        // to 2.4. Dominance's 1.4 becomes 2.4 (3.4 for a head line).
        pen.setWidthF(line.head ? 3.4 : toFeature ? 1.4 : 2.4);
    }
    return pen;
}

ElementName NameOf(const DiagramCanvas& canvas, const qm::DiagramLine& line, const qm::DiagramLayout& layout)
{
    // An empty ElementName is passed when the canvas does not keep names, so NameOfLine runs only
    // for canvases that use it.
    return canvas.KeepsNames() ? NameOfLine(line, layout) : ElementName{};
}

// How far ink may reach beyond an element's geometry: half the widest pen,
// the highlight box around a label, antialiasing, and glyphs that overhang.
constexpr double kInkMargin = 6;
QRectF ExtentOf(const qm::DiagramLine& line)
{
    // Normalising gives a positive width and height even when the line runs right to left or
    // bottom to top.
    QRectF extent = QRectF(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2)).normalized();
    // A positive bow pushes the bottom down; a negative bow pulls the top up. A flat line at y=50
    // with bow 10 spans y 50 to 60, or 44 to 66 once the margin is added.
    if (line.bow > 0)
        extent.setBottom(extent.bottom() + line.bow);
    else
        extent.setTop(extent.top() + line.bow);
    return extent.adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
}

QRectF ExtentOf(const qm::DiagramNode& node)
{
    return QRectF(node.x, node.y, node.width, node.height).adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
}

void DrawLine(DiagramCanvas& canvas, const qm::DiagramLine& line, const qm::DiagramLayout& layout,
              const DiagramColours& colours)
{
    const QPointF from(line.x1, line.y1);
    const QPointF to(line.x2, line.y2);
    if (line.kind == qm::DiagramLineKind::Precedence) {
        // A quadratic curve reaches half way to its control point: twice the bow.
        const QPointF control((line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2 + 2 * line.bow);
        canvas.Curve(from, control, to, PenOf(line, layout, colours), NameOf(canvas, line, layout));
    } else {
        canvas.Line(QLineF(from, to), PenOf(line, layout, colours), NameOf(canvas, line, layout));
    }
}

void DrawNode(DiagramCanvas& canvas, const qm::DiagramNode& node, const DiagramColours& colours)
{
    // BeginNode and EndNode bracket the box and the text, so SvgCanvas puts the two in one group.
    canvas.BeginNode(canvas.KeepsNames() ? NameOfNode(node) : ElementName{});
    const QRectF box(node.x, node.y, node.width, node.height);
    // Every label sits on a box of its own, so lines crossing it do not hide it.
    if (node.highlighted) {
        // Highlighted and absent labels get an outlined box 2 px wider and 1 px taller on each
        // side. A plain label's box is exactly its layout size, with no outline.
        canvas.Box(box.adjusted(-2, -1, 2, 1), colours.highlightFill, QPen(colours.highlight, 1.2));
    } else if (node.absent) {
        QPen dashed(colours.absent, 1.0, Qt::DashLine);
        dashed.setCapStyle(Qt::FlatCap);
        canvas.Box(box.adjusted(-2, -1, 2, 1), colours.background, dashed);
    } else {
        canvas.Box(box, colours.background, Qt::NoPen);
    }
    const QFont font = DiagramFont(node.style);
    // node.y is the top of the label box; adding the font's ascent gives the baseline that Text
    // expects.
    const QPointF baseline(node.x, node.y + QFontMetricsF(font).ascent());
    // The text colour follows the box: highlight first, then absent, then the normal text colour.
    const QColor colour = node.highlighted ? colours.highlight : node.absent ? colours.absent : colours.text;
    canvas.Text(baseline, FromBytes(node.label), font, colour);
    canvas.EndNode();
}

} // namespace

ElementName NameOfNode(const qm::DiagramNode& node)
{
    // The class list starts like "node input segment" and gains " head", " absent" and "
    // highlighted" flags as they apply.
    QString classes = QStringLiteral("node ") + SideName(node.side) + ' ' + TierName(node.tier);
    if (node.head)
        classes += QStringLiteral(" head");
    if (node.absent)
        classes += QStringLiteral(" absent");
    if (node.highlighted)
        classes += QStringLiteral(" highlighted");
    if (node.tier == qm::DiagramTier::Word)
        return {SideName(node.side) + QStringLiteral("-word"), classes};
    return {SideName(node.side) + QStringLiteral("-node-") + QString::number(node.id), classes};
}

ElementName NameOfLine(const qm::DiagramLine& line, const qm::DiagramLayout& layout)
{
    const qm::DiagramNode& from = layout.nodes[static_cast<size_t>(line.from)];
    const qm::DiagramNode& to = layout.nodes[static_cast<size_t>(line.to)];
    // The target side is added only when the line crosses sides. A correspondence from input node
    // 3 to output node 5 gets the id "correspondence-input-3-output-5" and the classes
    // "correspondence input output".
    QString classes = KindName(line.kind) + ' ' + SideName(from.side);
    if (to.side != from.side)
        classes += ' ' + SideName(to.side);
    if (line.head)
        classes += QStringLiteral(" head");
    if (line.absent)
        classes += QStringLiteral(" absent");
    if (line.highlighted)
        classes += QStringLiteral(" highlighted");
    auto end = [](const qm::DiagramNode& node) {
        return node.tier == qm::DiagramTier::Word ? QStringLiteral("word") : QString::number(node.id);
    };
    const QString id = KindName(line.kind) + '-' + SideName(from.side) + '-' + end(from) + '-' +
                       SideName(to.side) + '-' + end(to);
    return {id, classes};
}

namespace {

void DrawWithin(DiagramCanvas& canvas, const qm::DiagramLayout& layout, const QRectF* area,
                const DiagramColours& colours)
{
    // Two passes over the lines, so every highlighted line is drawn after, and on top of, every
    // plain one.
    for (bool highlighted : {false, true})
        for (const qm::DiagramLine& line : layout.lines)
            if (line.highlighted == highlighted && (!area || area->intersects(ExtentOf(line))))
                DrawLine(canvas, line, layout, colours);
    // Nodes come after all lines, so each label's filled box covers the lines passing under it.
    for (const qm::DiagramNode& node : layout.nodes)
        if (!area || area->intersects(ExtentOf(node)))
            DrawNode(canvas, node, colours);
    for (const qm::DiagramCaption& caption : layout.captions) {
        const QRectF box(caption.x, caption.y, caption.width, caption.height);
        // Captions have no ExtentOf, so the same ink margin is applied here by hand.
        if (area && !area->intersects(box.adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin)))
            continue;
        const QString text = FromBytes(caption.text);
        canvas.BeginNode(canvas.KeepsNames() ? ElementName{"caption-" + text, QStringLiteral("caption")} : ElementName{});
        const QFont font = DiagramFont(qm::LabelStyle::Caption);
        // Captions are drawn in the absent colour, with the caption label style.
        canvas.Text(QPointF(caption.x, caption.y + QFontMetricsF(font).ascent()), text, font, colours.absent);
        canvas.EndNode();
    }
}

} // namespace

void DrawDiagram(DiagramCanvas& canvas, const qm::DiagramLayout& layout, const DiagramColours& colours)
{
    // A null area disables the extent test, so every element is drawn.
    DrawWithin(canvas, layout, nullptr, colours);
}

void DrawDiagramArea(DiagramCanvas& canvas, const qm::DiagramLayout& layout, const QRectF& area,
                     const DiagramColours& colours)
{
    // Only elements whose extent, widened by kInkMargin, intersects the area are drawn.
    DrawWithin(canvas, layout, &area, colours);
}

// ---- Painter ------------------------------------------------------------------------

void PainterCanvas::Line(const QLineF& line, const QPen& pen, const ElementName&)
{
    // The painter ignores element names; only the SVG output uses them.
    painter_.setPen(pen);
    painter_.drawLine(line);
}

void PainterCanvas::Curve(const QPointF& from, const QPointF& control, const QPointF& to, const QPen& pen,
                          const ElementName&)
{
    QPainterPath path(from);
    path.quadTo(control, to);
    painter_.setPen(pen);
    // With no brush, the path is not filled, which would otherwise shade the region between the
    // curve and its chord.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
}

void PainterCanvas::Box(const QRectF& rect, const QColor& fill, const QPen& pen)
{
    painter_.setPen(pen);
    painter_.setBrush(fill);
    // Unoutlined boxes are square rectangles; outlined ones get corners of radius 3.
    if (pen.style() == Qt::NoPen)
        painter_.drawRect(rect);
    else
        painter_.drawRoundedRect(rect, 3, 3);
}

void PainterCanvas::Text(const QPointF& baseline, const QString& text, const QFont& font, const QColor& colour)
{
    painter_.setFont(font);
    // Setting the pen from a colour sets the text colour; the text is drawn with its baseline at
    // the given point.
    painter_.setPen(colour);
    painter_.drawText(baseline, text);
}

// ---- SVG ----------------------------------------------------------------------------

void SvgCanvas::Name(const ElementName& name)
{
    // QXmlStreamWriter attaches attributes to the element most recently started, so this must run
    // before any child or characters are written.
    xml_.writeAttribute(QStringLiteral("id"), name.id);
    xml_.writeAttribute(QStringLiteral("class"), name.classes);
}

void SvgCanvas::Stroke(const QPen& pen)
{
    // With no pen, the stroke is "none", and no width or dash pattern is written.
    if (pen.style() == Qt::NoPen) {
        xml_.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
        return;
    }
    xml_.writeAttribute(QStringLiteral("stroke"), pen.color().name());
    xml_.writeAttribute(QStringLiteral("stroke-width"), Number(pen.widthF()));
    if (pen.style() == Qt::DashLine)
        xml_.writeAttribute(QStringLiteral("stroke-dasharray"), Number(4 * pen.widthF()) + ' ' + Number(2 * pen.widthF()));
    else if (pen.style() == Qt::DotLine)
        xml_.writeAttribute(QStringLiteral("stroke-dasharray"), Number(pen.widthF()) + ' ' + Number(2 * pen.widthF()));
    // Only round caps are written, because SVG's default linecap is butt, which matches flat caps.
    if (pen.capStyle() == Qt::RoundCap)
        xml_.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
}

void SvgCanvas::BeginNode(const ElementName& name)
{
    // The <g> stays open until EndNode, so the box and text written in between fall inside it.
    xml_.writeStartElement(QStringLiteral("g"));
    Name(name);
}

void SvgCanvas::EndNode() { xml_.writeEndElement(); }

void SvgCanvas::Line(const QLineF& line, const QPen& pen, const ElementName& name)
{
    // An empty element still takes the attributes written straight after it.
    xml_.writeEmptyElement(QStringLiteral("line"));
    Name(name);
    xml_.writeAttribute(QStringLiteral("x1"), Number(line.x1()));
    xml_.writeAttribute(QStringLiteral("y1"), Number(line.y1()));
    xml_.writeAttribute(QStringLiteral("x2"), Number(line.x2()));
    xml_.writeAttribute(QStringLiteral("y2"), Number(line.y2()));
    Stroke(pen);
}

void SvgCanvas::Curve(const QPointF& from, const QPointF& control, const QPointF& to, const QPen& pen,
                      const ElementName& name)
{
    xml_.writeEmptyElement(QStringLiteral("path"));
    Name(name);
    // A moveto to the start point, then one quadratic segment through the control point to the end
    // point.
    xml_.writeAttribute(QStringLiteral("d"), QStringLiteral("M %1 %2 Q %3 %4 %5 %6")
                                                 .arg(Number(from.x()), Number(from.y()), Number(control.x()),
                                                      Number(control.y()), Number(to.x()), Number(to.y())));
    xml_.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    Stroke(pen);
}

void SvgCanvas::Box(const QRectF& rect, const QColor& fill, const QPen& pen)
{
    xml_.writeEmptyElement(QStringLiteral("rect"));
    xml_.writeAttribute(QStringLiteral("x"), Number(rect.x()));
    xml_.writeAttribute(QStringLiteral("y"), Number(rect.y()));
    xml_.writeAttribute(QStringLiteral("width"), Number(rect.width()));
    xml_.writeAttribute(QStringLiteral("height"), Number(rect.height()));
    // Every SVG box gets corner radius 3, whether or not it has an outline.
    xml_.writeAttribute(QStringLiteral("rx"), QStringLiteral("3"));
    xml_.writeAttribute(QStringLiteral("fill"), fill.name());
    Stroke(pen);
}

void SvgCanvas::Text(const QPointF& baseline, const QString& text, const QFont& font, const QColor& colour)
{
    xml_.writeStartElement(QStringLiteral("text"));
    xml_.writeAttribute(QStringLiteral("x"), Number(baseline.x()));
    xml_.writeAttribute(QStringLiteral("y"), Number(baseline.y()));
    // The first entry in the font's family list is used if there is one; otherwise its single
    // family name.
    xml_.writeAttribute(QStringLiteral("font-family"), font.families().value(0, font.family()));
    xml_.writeAttribute(QStringLiteral("font-size"), QString::number(font.pixelSize()) + QStringLiteral("px"));
    if (font.bold())
        xml_.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    if (font.italic())
        xml_.writeAttribute(QStringLiteral("font-style"), QStringLiteral("italic"));
    xml_.writeAttribute(QStringLiteral("fill"), colour.name());
    // writeCharacters escapes markup characters in the label text.
    xml_.writeCharacters(text);
    xml_.writeEndElement();
}

} // namespace qm_ui
