#pragma once
// What a diagram is drawn onto. The one drawing routine (DrawDiagram) walks the
// layout once and hands each primitive to a canvas: a QPainter for the screen,
// the clipboard image and the PDF, or an SVG writer for the SVG file. Each
// primitive carries a name (id and classes) that only the SVG keeps, so that a
// figure's parts can be found and restyled in the file.

#include "diagram/diagram_layout.h"
#include "ui/diagram_style.h"

#include <QFont>
#include <QLineF>
#include <QPen>
#include <QRectF>
#include <QString>

class QPainter;
class QXmlStreamWriter;

namespace qm_ui {

struct ElementName {
    QString id;
    QString classes;
};

class DiagramCanvas {
public:
    virtual ~DiagramCanvas() = default;
    // A node: its optional highlight box and its label belong together.
    virtual void BeginNode(const ElementName& name) = 0;
    virtual void EndNode() = 0;
    virtual void Line(const QLineF& line, const QPen& pen, const ElementName& name) = 0;
    // A quadratic curve, for precedence arcs.
    virtual void Curve(const QPointF& from, const QPointF& control, const QPointF& to, const QPen& pen,
                       const ElementName& name) = 0;
    virtual void Box(const QRectF& rect, const QColor& fill, const QPen& pen) = 0;
    virtual void Text(const QPointF& baseline, const QString& text, const QFont& font, const QColor& colour) = 0;
    // Whether the canvas keeps the names; building them is skipped when not.
    virtual bool KeepsNames() const { return true; }
};

class PainterCanvas : public DiagramCanvas {
public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}
    void BeginNode(const ElementName&) override {}
    void EndNode() override {}
    void Line(const QLineF& line, const QPen& pen, const ElementName&) override;
    void Curve(const QPointF& from, const QPointF& control, const QPointF& to, const QPen& pen,
               const ElementName&) override;
    void Box(const QRectF& rect, const QColor& fill, const QPen& pen) override;
    void Text(const QPointF& baseline, const QString& text, const QFont& font, const QColor& colour) override;
    bool KeepsNames() const override { return false; }

private:
    QPainter& painter_;
};

// Writes SVG elements into an open <svg> element; text stays text.
class SvgCanvas : public DiagramCanvas {
public:
    explicit SvgCanvas(QXmlStreamWriter& xml) : xml_(xml) {}
    void BeginNode(const ElementName& name) override;
    void EndNode() override;
    void Line(const QLineF& line, const QPen& pen, const ElementName& name) override;
    void Curve(const QPointF& from, const QPointF& control, const QPointF& to, const QPen& pen,
               const ElementName& name) override;
    void Box(const QRectF& rect, const QColor& fill, const QPen& pen) override;
    void Text(const QPointF& baseline, const QString& text, const QFont& font, const QColor& colour) override;

private:
    void Name(const ElementName& name);
    void Stroke(const QPen& pen);
    QXmlStreamWriter& xml_;
};

// Draws the layout (lines under labels, highlighted parts last).
void DrawDiagram(DiagramCanvas& canvas, const qm::DiagramLayout& layout, const DiagramColours& colours = {});
// Draws only what reaches into the area (in layout coordinates), as a repaint
// of the part of a large diagram that is on screen needs: the pixels inside
// the area come out as a whole drawing gives them.
void DrawDiagramArea(DiagramCanvas& canvas, const qm::DiagramLayout& layout, const QRectF& area,
                     const DiagramColours& colours = {});

// Names used for the parts of a diagram.
ElementName NameOfNode(const qm::DiagramNode& node);
ElementName NameOfLine(const qm::DiagramLine& line, const qm::DiagramLayout& layout);

} // namespace qm_ui
