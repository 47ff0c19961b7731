#pragma once
// Typed symbols shown as IPA. The core keeps the typed byte everywhere; only
// what is drawn changes.

#include "model/ipa_symbols.h"

#include <QRect>
#include <QString>

class QPainter;

#include <string>

namespace qm_ui {

// What a grid cell shows: a cell of one listed symbol as its glyphs when
// symbols are given, anything else as typed.
QString CellDisplayText(const std::string& cell, const qm::IpaSymbols* symbols);

// Draws a cell's text centred in the cell with the painter's font, condensed
// sideways when it is wider than the cell (tʃ and dʒ in a cell not widened
// for them).
void DrawCellText(QPainter& painter, const QRect& cell, const QString& text);

} // namespace qm_ui
