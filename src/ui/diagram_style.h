#pragma once
// Fonts and colours of the diagram, and the text measure the core layout asks
// for. Every label is set in Doulos SIL, which has every IPA glyph of the
// symbol table, at pixel sizes, so the screen, the SVG and the PDF agree.

#include "diagram/diagram_layout.h"

#include <QColor>
#include <QFont>

namespace qm_ui {

QFont DiagramFont(qm::LabelStyle style);

// Measures with the diagram fonts (advance width and line height).
qm::MeasureText DiagramMeasure();

struct DiagramColours {
    QColor text{0x20, 0x20, 0x20};
    QColor line{0x55, 0x55, 0x55};
    QColor correspondence{0x2f, 0x64, 0xa8};
    QColor placeholder{0x8a, 0x8a, 0x8a};
    QColor highlight{0xc8, 0x3a, 0x12};
    QColor highlightFill{0xff, 0xe0, 0xd2};
    QColor absent{0x9a, 0x9a, 0x9a};
    QColor background{Qt::white};
};

} // namespace qm_ui
