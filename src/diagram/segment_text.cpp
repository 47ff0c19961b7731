#include "diagram/segment_text.h"

#include "trees/labels.h"
#include "trees/read_back.h"

namespace qm {

std::string DescribeSegment(int position, const FormColumns& columns, const IpaSymbols* symbols)
{
    const char symbol = columns.SymbolAt(position);
    if (symbol == 0)
        return {};
    const std::string glyphs = symbols ? symbols->Glyphs(symbol) : std::string(1, symbol);
    return SegmentText(glyphs, symbol, columns.ColumnOf(position));
}

std::string SegmentTipOfTreeItem(const TreeItem& item, const FormColumns& columns, const IpaSymbols* symbols)
{
    const TreeItem* heading = item.parent;
    if (!heading || heading->parent || heading->label != kHeadingNodes)
        return {};
    TNode node;
    if (!ReadNodeLabel(item.label, node) || node.Name != "ROOT")
        return {};
    return DescribeSegment(node.Id, columns, symbols);
}

std::string SegmentText(const std::string& glyphs, char symbol, int column)
{
    std::string text = glyphs + "  (typed " + std::string(1, symbol) + ")";
    if (column >= 0)
        text += "\ncolumn " + std::to_string(column + 1);
    return text;
}

} // namespace qm
