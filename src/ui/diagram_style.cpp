/*
 * Maps each label style to a font of one family at a fixed pixel size, bold or italic for some
 * styles. It also builds the text measure that the layout asks for from those same fonts, so
 * measured sizes and drawn sizes agree.
 */
#include "ui/diagram_style.h"

#include "ui/text_boundary.h"

#include <QFontMetricsF>
#include <QString>

#include <array>
#include <memory>

namespace qm_ui {

QFont DiagramFont(qm::LabelStyle style)
{
    QFont font;
    font.setFamilies({QStringLiteral("Doulos SIL")});
    switch (style) {
    case qm::LabelStyle::Segment: font.setPixelSize(20); break;
    case qm::LabelStyle::Prosody: font.setPixelSize(16); break;
    case qm::LabelStyle::ProsodyHead:
        font.setPixelSize(16);
        font.setBold(true);
        break;
    case qm::LabelStyle::Feature: font.setPixelSize(11); break;
    case qm::LabelStyle::Placeholder:
        font.setPixelSize(16);
        font.setItalic(true);
        break;
    case qm::LabelStyle::Caption:
        font.setPixelSize(11);
        font.setItalic(true);
        break;
    }
    return font;
}

qm::MeasureText DiagramMeasure()
{
    // One set of metrics per style, shared by every call of the measure.
    auto metrics = std::make_shared<std::array<QFontMetricsF, 6>>(std::array<QFontMetricsF, 6>{
        QFontMetricsF(DiagramFont(qm::LabelStyle::Segment)), QFontMetricsF(DiagramFont(qm::LabelStyle::Prosody)),
        QFontMetricsF(DiagramFont(qm::LabelStyle::ProsodyHead)), QFontMetricsF(DiagramFont(qm::LabelStyle::Feature)),
        QFontMetricsF(DiagramFont(qm::LabelStyle::Placeholder)), QFontMetricsF(DiagramFont(qm::LabelStyle::Caption))});
    // The lambda holds a shared pointer, so every copy of the returned measure uses the same
    // metrics and keeps them alive.
    return [metrics](std::string_view text, qm::LabelStyle style) {
        // The array is indexed by the style's numeric value, so its order must follow the order of
        // the style enum's values.
        const QFontMetricsF& m = (*metrics)[static_cast<size_t>(style)];
        return qm::TextSize{m.horizontalAdvance(FromBytes(text)), m.height()};
    };
}

} // namespace qm_ui
