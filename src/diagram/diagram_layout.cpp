/*
 * Lays out the diagram of a candidate (input and output) or of a constraint through a Builder, and
 * answers lookups on a finished layout. Both layout functions keep the same order. Nodes are
 * added, placeholders anchored, segment rows placed around the linked pairs, prosody placed and
 * rows fixed, and only then are lines drawn, since lines need the places. The query methods scan
 * the finished nodes by index.
 */
#include "diagram/diagram_layout.h"

#include "diagram/constraint_sides.h"
#include "diagram/diagram_builder.h"
#include "trees/labels.h"

#include <algorithm>
#include <unordered_set>

namespace qm {

using namespace qm::layout;

int DiagramLayout::FindNode(DiagramSide side, int32_t id) const
{
    // Word-tier nodes are never returned; otherwise the first node in order with this side and id
    // is found, or -1.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].side == side && nodes[i].id == id && nodes[i].tier != DiagramTier::Word)
            return static_cast<int>(i);
    return -1;
}

int DiagramLayout::NodeAt(double x, double y) const
{
    // Scans from the last node to the first, so where boxes overlap the node added last is found;
    // both edges count as inside.
    for (size_t i = nodes.size(); i-- > 0;) {
        const DiagramNode& node = nodes[i];
        if (x >= node.x && x <= node.Right() && y >= node.y && y <= node.Bottom())
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> DiagramLayout::HighlightedColumns(DiagramSide side) const
{
    std::vector<int> columns;
    for (const DiagramNode& node : nodes) {
        if (node.side != side || !node.highlighted)
            continue;
        int column = -1;
        // Only segment and feature nodes lead to a column; highlighted prosody and word nodes add
        // nothing to the result.
        if (node.tier == DiagramTier::Segment) {
            column = node.column;
        } else if (node.tier == DiagramTier::Feature) {
            // A feature alone (an IDENT mark's input partner) still points at its segment's cell.
            const int root = FindNode(side, node.root);
            column = root >= 0 ? nodes[static_cast<size_t>(root)].column : -1;
        }
        if (column >= 0)
            columns.push_back(column);
    }
    // Sorted and deduplicated, so two highlighted features of one segment give its column only
    // once.
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

int DiagramLayout::HighlightCount() const
{
    int count = 0;
    // Highlighted nodes and highlighted lines are counted together into one total.
    for (const DiagramNode& node : nodes)
        count += node.highlighted ? 1 : 0;
    for (const DiagramLine& line : lines)
        count += line.highlighted ? 1 : 0;
    return count;
}

DiagramLayout LayoutCandidate(const TCandidate& candidate, const FormColumns& input, const FormColumns& output,
                              const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure,
                              const LocusHighlight* highlight)
{
    Builder builder(symbols, options, measure, highlight);
    const Source in = ReadSource(DiagramSide::Input, candidate.Input, input);
    const Source out = ReadSource(DiagramSide::Output, candidate.Output, output);
    // Every input node is drawn in the input part and no output node is; only constraints need
    // InputSideNodes to split their nodes.
    builder.AddNodes(in, [](int32_t) { return true; }, false);
    builder.AddNodes(out, [](int32_t) { return false; }, false);
    builder.AnchorPlaceholders(out, DiagramSide::Input, true);   // O
    builder.AnchorPlaceholders(out, DiagramSide::Output, false); // I
    builder.AddWord();
    // Correspondence as the drawn lines give it and as the output's K pairs
    // hold it: a candidate read back from saved trees has only the K pairs.
    std::vector<std::pair<TPair, bool>> corr;
    for (const TPairs* pairs : {&candidate.CorrRs, &candidate.Output.KRs})
        for (const TPair& pair : *pairs)
            corr.push_back({pair, false});
    std::vector<TPair> links;
    // pair.first is looked up on the input side and pair.second on the output side; a pair is
    // linked only when both nodes exist, stored as (output index, input index).
    for (const auto& [pair, absent] : corr) {
        const int a = builder.Find(DiagramSide::Output, pair.second);
        const int b = builder.Find(DiagramSide::Input, pair.first);
        if (a >= 0 && b >= 0)
            links.push_back({a, b});
    }
    // The output's row is passed first and the input's second, the same order the links use.
    builder.PlaceSegmentRows(links, {&out, &in});
    builder.PlaceProsody({&out, &in});
    builder.PlaceRows();
    builder.AddAssociationLines(out);
    builder.AddAssociationLines(in);
    builder.AddWordLines();
    // Correspondence lines are drawn only between segment ends.
    builder.AddCrossLines(corr, DiagramSide::Input, DiagramSide::Output, Builder::Ends::Segments);
    std::vector<std::pair<TPair, bool>> k;
    for (const TPair& pair : candidate.Output.KRs)
        k.push_back({pair, false});
    // K pairs run from the input (to an O) or from an I (to the output).
    builder.AddCrossLines(k, DiagramSide::Input, DiagramSide::Output, Builder::Ends::PlaceholderSecond);
    builder.AddCrossLines(k, DiagramSide::Output, DiagramSide::Output, Builder::Ends::PlaceholderFirst);
    builder.AddHighlightLines(in, out);
    return builder.Finish();
}

DiagramLayout LayoutConstraint(const TRepresentation& constraint, const FormColumns& columns,
                               const IpaSymbols* symbols, const DiagramOptions& options, const MeasureText& measure)
{
    Builder builder(symbols, options, measure, nullptr);
    const Source source = ReadSource(DiagramSide::Constraint, constraint, columns);
    const std::unordered_set<int32_t> inputSide = InputSideNodes(constraint);
    // The last argument marks the nodes as a constraint's, unlike the candidate's two calls.
    builder.AddNodes(source, [&](int32_t id) { return inputSide.count(id) > 0; }, true);
    builder.AnchorPlaceholders(source, DiagramSide::Constraint, true);
    builder.AnchorPlaceholders(source, DiagramSide::Constraint, false);
    // Places are shared by the pairs that join the two sides: K pairs and G
    // triples, an end that is a feature standing in for its ROOT.
    std::vector<TPair> links;
    // Each link is stored both ways, since either end may land in the row placed first; ItemOf
    // puts a feature's ROOT in place of the feature.
    auto link = [&](int32_t a, int32_t b) {
        const int x = builder.ItemOf(DiagramSide::Constraint, a), y = builder.ItemOf(DiagramSide::Constraint, b);
        if (x >= 0 && y >= 0) {
            links.push_back({x, y});
            links.push_back({y, x});
        }
    };
    for (const Relation& rel : source.k)
        link(rel.pair.first, rel.pair.second);
    for (const GRelation& rel : source.g)
        link(rel.triple.RootId, rel.triple.TargetId);
    builder.PlaceSegmentRows(links, {&source});
    builder.PlaceProsody({&source});
    builder.PlaceRows();
    builder.AddAssociationLines(source);
    builder.AddDominanceLines(source);
    std::vector<std::pair<TPair, bool>> k;
    // Unlike a candidate's K pairs, which are never absent, these keep the absent flag of their
    // part.
    for (const Relation& rel : source.k)
        k.push_back({rel.pair, rel.absent});
    // Both ends are on the constraint side and any kind of end is accepted.
    builder.AddCrossLines(k, DiagramSide::Constraint, DiagramSide::Constraint, Builder::Ends::Any);
    builder.AddGLines(source);
    // Row captions are added only to constraint diagrams.
    builder.AddRowCaptions();
    return builder.Finish();
}

// Word nodes get fixed text. A segment adds its symbol's text when it has a symbol, or else its
// column counted from 1 (column 0 shows as 1). With no symbol and column -1 it adds neither, and
// absent nodes get a last line.
std::string DescribeNode(const DiagramNode& node)
{
    if (node.tier == DiagramTier::Word)
        return "prosodic word";
    std::string text = NodeLabel(TNode{node.name, node.value, node.id});
    if (node.tier == DiagramTier::Segment && node.symbol != 0)
        text += "\n" + SegmentText(node.label, node.symbol, node.column);
    else if (node.tier == DiagramTier::Segment && node.column >= 0)
        text += "\ncolumn " + std::to_string(node.column + 1);
    if (node.absent)
        text += "\nabsent: must not be found";
    return text;
}

} // namespace qm

