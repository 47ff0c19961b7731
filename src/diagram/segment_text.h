#pragma once
// What a segment's tree item or diagram node tells on hover: its glyphs, the
// typed symbol and the grid column it was typed in.

#include "model/ipa_symbols.h"
#include "notation/form_columns.h"
#include "trees/tree_model.h"

#include <string>

namespace qm {

// Hover text of a segment: its glyphs (as typed when symbols is nullptr or
// does not list it), the typed symbol and the 1-based grid column, one per
// line. Empty when the position holds no character of the form.
std::string DescribeSegment(int position, const FormColumns& columns, const IpaSymbols* symbols);
// The tooltip of a representation tree's item: for the item of a ROOT node
// (a child of the top-level "Nodes" item labelled "<id>: ROOT"), the text of
// the segment at that id's position in the form; empty for every other item.
std::string SegmentTipOfTreeItem(const TreeItem& item, const FormColumns& columns, const IpaSymbols* symbols);
// The glyphs of the segment whose ROOT item this is (as typed when symbols is
// nullptr or does not list it), for the column beside the label; empty for
// every other item and for a ROOT outside the recorded form.
std::string SegmentGlyphsOfTreeItem(const TreeItem& item, const FormColumns& columns, const IpaSymbols* symbols);
// The same lines from their parts (a column below 0 gives no column line).
std::string SegmentText(const std::string& glyphs, char symbol, int column);

} // namespace qm
