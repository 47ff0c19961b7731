#pragma once
// What a segment's tree item or diagram node tells on hover: its glyphs, the
// typed symbol and the grid column it was typed in.

#include "model/ipa_symbols.h"
#include "notation/form_columns.h"

#include <string>

namespace qm {

// Hover text of a segment: its glyphs (as typed when symbols is nullptr or
// does not list it), the typed symbol and the 1-based grid column, one per
// line. Empty when the position holds no character of the form.
std::string DescribeSegment(int position, const FormColumns& columns, const IpaSymbols* symbols);
// The same lines from their parts (a column below 0 gives no column line).
std::string SegmentText(const std::string& glyphs, char symbol, int column);

} // namespace qm
