/*
 * Turns a form position into what a segment shows on hover: its glyphs, the typed symbol and its
 * column. DescribeSegment and SegmentGlyphsOfTreeItem both read the typed symbol from FormColumns
 * and map it through the optional IpaSymbols table, falling back to the typed character itself.
 * Tree items reach a position only through RootIdOfTreeItem, and SegmentText joins the parts into
 * lines.
 */
#include "diagram/segment_text.h"

#include "model/node_kinds.h"
#include "trees/labels.h"
#include "trees/read_back.h"

#include <optional>

namespace qm {

std::string DescribeSegment(int position, const FormColumns& columns, const IpaSymbols* symbols)
{
    const char symbol = columns.SymbolAt(position);
    // A symbol of 0 means the position holds no character of the form, so no text is given, not
    // even a column line.
    if (symbol == 0)
        return {};
    const std::string glyphs = symbols ? symbols->Glyphs(symbol) : std::string(1, symbol);
    return SegmentText(glyphs, symbol, columns.ColumnOf(position));
}

namespace {
// The id of the ROOT node a child of the top-level "Nodes" item names: the
// position of its segment in the form.
std::optional<int> RootIdOfTreeItem(const TreeItem& item)
{
    const TreeItem* heading = item.parent;
    // Only a direct child of the top-level nodes heading qualifies: a heading with a parent of its
    // own is nested deeper and is refused.
    if (!heading || heading->parent || heading->label != kHeadingNodes)
        return std::nullopt;
    TNode node;
    if (!ReadNodeLabel(item.label, node) || node.Name != kRootNode)
        return std::nullopt;
    return node.Id;
}
} // namespace

std::string SegmentTipOfTreeItem(const TreeItem& item, const FormColumns& columns, const IpaSymbols* symbols)
{
    const std::optional<int> id = RootIdOfTreeItem(item);
    return id ? DescribeSegment(*id, columns, symbols) : std::string();
}

std::string SegmentGlyphsOfTreeItem(const TreeItem& item, const FormColumns& columns, const IpaSymbols* symbols)
{
    const std::optional<int> id = RootIdOfTreeItem(item);
    const char symbol = id ? columns.SymbolAt(*id) : 0;
    if (symbol == 0)
        return {};
    return symbols ? symbols->Glyphs(symbol) : std::string(1, symbol);
}

std::string SegmentText(const std::string& glyphs, char symbol, int column)
{
    std::string text = glyphs + "  (typed " + std::string(1, symbol) + ")";
    if (column >= 0)
        text += "\ncolumn " + std::to_string(column + 1);
    return text;
}

} // namespace qm
