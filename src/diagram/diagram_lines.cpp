// The builder's lines: association, dominance, correspondence, placeholder
// and G lines, the highlight's arcs and chains, and the figure's bounds.

#include "diagram/diagram_builder.h"

#include "model/node_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <unordered_set>

namespace qm::layout {

// Builds one line between two drawn nodes, given by index, with its ends on the label boxes as the
// lambda below picks them. The line counts as absent when the relation is absent or when either
// end node is. It is a head line only when it is an association line down to a head node.
void Builder::AddLine(DiagramLineKind kind, int from, int to, bool highlighted, bool absent)
{
    const DiagramNode& a = layout_.nodes[from];
    const DiagramNode& b = layout_.nodes[to];
    DiagramLine line{kind, from, to, 0, 0, 0, 0, b.head && kind == DiagramLineKind::Association, highlighted,
                     absent || a.absent || b.absent, 0};
    // A feature is reached at its left edge, so that lines to the lower
    // features of a list pass left of the labels above them; any other
    // label at the middle of its edge facing the other end.
    auto end = [](const DiagramNode& node, const DiagramNode& other, double& x, double& y) {
        // The feature rule holds only when the other end is not a feature, so a line between two
        // features falls to the row rule or the tier rule below.
        if (node.tier == DiagramTier::Feature && other.tier != DiagramTier::Feature) {
            x = node.x;
            y = node.CenterY();
        } else if (std::abs(node.CenterY() - other.CenterY()) < 1) {
            // Labels whose centres lie within one unit of each other vertically share a row, so
            // the line runs sideways. E.g. a node at x 10, width 20 (centre 20), facing a centre
            // at 50, is reached at its right edge, 30.
            x = node.CenterX() < other.CenterX() ? node.Right() : node.x;
            y = node.CenterY();
        } else {
            // Otherwise the upper label is left from its bottom edge and the lower one entered at
            // its top edge, both at the horizontal centre.
            x = node.CenterX();
            y = node.CenterY() < other.CenterY() ? node.Bottom() : node.y;
        }
    };
    // The same rule with the roles swapped gives the other end.
    end(a, b, line.x1, line.y1);
    end(b, a, line.x2, line.y2);
    layout_.lines.push_back(line);
}

// A precedence arc from the top of one label to the top of the other, rising
// into the room above an output row; below an input row, sinking.
void Builder::AddArc(int from, int to)
{
    const DiagramNode& a = layout_.nodes[from];
    const DiagramNode& b = layout_.nodes[to];
    // The first node's row decides the direction for both ends. A positive bow of arcRise sinks
    // the arc below an input row; a negative one lifts it over an output row. Arcs are always made
    // highlighted, since only highlighted precedence pairs get one.
    const bool down = a.inputRow;
    DiagramLine line{DiagramLineKind::Precedence, from, to, a.CenterX(), down ? a.Bottom() : a.y,
                     b.CenterX(), down ? b.Bottom() : b.y, false, true, false, down ? options_.arcRise : -options_.arcRise};
    layout_.lines.push_back(line);
}

void Builder::AddAssociationLines(const Source& source)
{
    std::set<std::pair<int32_t, int32_t>> drawn;
    // Only the output and input sides have a highlight, so a constraint's association lines are
    // never lit here.
    const SideHighlight* side = !highlight_ ? nullptr
                                : source.side == DiagramSide::Output ? &highlight_->output
                                : source.side == DiagramSide::Input  ? &highlight_->input
                                                                     : nullptr;
    // Highlighted pairs are kept as node indices. A pair with an undrawn end may hold -1, which
    // never matches, because such lines are skipped below.
    std::set<std::pair<int, int>> highlighted;
    if (side) {
        for (TPair pair : side->dominance)
            highlighted.insert({Find(source.side, pair.first), Find(source.side, pair.second)});
        // A far dominance pair of the mark lights every immediate pair on a chain that joins its
        // two nodes.
        for (TPair far : side->farDominance)
            for (const auto& line : ChainLines(source, far))
                highlighted.insert(line);
    }
    for (const Relation& rel : source.iDom) {
        const int above = Find(source.side, rel.pair.first);
        const int below = Find(source.side, rel.pair.second);
        // A pair is skipped when either end is not drawn (a hidden feature, say), when it joins a
        // node to itself, or when the same id pair came earlier.
        if (above < 0 || below < 0 || above == below || !drawn.insert({rel.pair.first, rel.pair.second}).second)
            continue;
        AddLine(DiagramLineKind::Association, above, below, highlighted.count({above, below}) > 0, rel.absent);
    }
}

// The immediate-dominance pairs on the chains from far.first down to far.second.
std::vector<std::pair<int, int>> Builder::ChainLines(const Source& source, TPair far) const
{
    // Pairs are indexed both ways, and reach walks one map depth-first, returning the start plus
    // everything it reaches. The map is taken by non-const reference because operator[] adds empty
    // entries for ids that have no pairs.
    std::unordered_map<int32_t, std::vector<int32_t>> down, up;
    for (const Relation& rel : source.iDom) {
        down[rel.pair.first].push_back(rel.pair.second);
        up[rel.pair.second].push_back(rel.pair.first);
    }
    auto reach = [](std::unordered_map<int32_t, std::vector<int32_t>>& next, int32_t start) {
        std::unordered_set<int32_t> seen{start};
        std::vector<int32_t> pending{start};
        while (!pending.empty()) {
            const int32_t id = pending.back();
            pending.pop_back();
            for (int32_t n : next[id])
                if (seen.insert(n).second)
                    pending.push_back(n);
        }
        return seen;
    };
    // A pair lies on a chain when its upper member is reachable from the top and its lower member
    // reaches the bottom. E.g. with W→F, F→S, F→X and far (W, S), fromTop is {W, F, S, X} and
    // toBottom is {S, F, W}, so W→F and F→S are kept and F→X is not.
    const std::unordered_set<int32_t> fromTop = reach(down, far.first);
    const std::unordered_set<int32_t> toBottom = reach(up, far.second);
    std::vector<std::pair<int, int>> lines;
    for (const Relation& rel : source.iDom)
        if (fromTop.count(rel.pair.first) && toBottom.count(rel.pair.second))
            lines.push_back({Find(source.side, rel.pair.first), Find(source.side, rel.pair.second)});
    return lines;
}

void Builder::AddWordLines()
{
    // word_ is -1 when AddWord found no output foot or syllable to hang the word over.
    if (word_ < 0)
        return;
    // This reads the association lines already added, so it has to run after the output's
    // AddAssociationLines. footed holds every node that a foot's line reaches.
    std::unordered_set<int> footed;
    for (const DiagramLine& line : layout_.lines)
        if (line.kind == DiagramLineKind::Association && layout_.nodes[line.from].tier == DiagramTier::Foot)
            footed.insert(line.to);
    for (size_t i = 0; i < layout_.nodes.size(); ++i) {
        const DiagramNode& node = layout_.nodes[i];
        if (node.side != DiagramSide::Output || node.inputRow)
            continue;
        // The word joins each output foot and each output syllable that no foot dominates, so a
        // footed syllable gets its line from its foot only.
        if (node.tier == DiagramTier::Foot || (node.tier == DiagramTier::Syllable && !footed.count(static_cast<int>(i))))
            AddLine(DiagramLineKind::Association, word_, static_cast<int>(i), false, false);
    }
}

// A constraint's dominance pair is drawn when no chain of its immediate pairs
// already joins the two nodes: it says "somewhere below".
void Builder::AddDominanceLines(const Source& source)
{
    std::unordered_map<int32_t, std::vector<int32_t>> down;
    for (const Relation& rel : source.iDom)
        down[rel.pair.first].push_back(rel.pair.second);
    std::set<std::pair<int32_t, int32_t>> drawn;
    for (const Relation& rel : source.dom) {
        const int above = Find(source.side, rel.pair.first);
        const int below = Find(source.side, rel.pair.second);
        if (above < 0 || below < 0 || above == below || !drawn.insert({rel.pair.first, rel.pair.second}).second)
            continue;
        // A depth-first walk down the immediate pairs from the upper node, stopping as soon as the
        // lower node turns up. E.g. with S→μ and μ→R, the pair "S dominates R" is chained and gets
        // no line.
        std::unordered_set<int32_t> seen{rel.pair.first};
        std::vector<int32_t> pending{rel.pair.first};
        bool chained = false;
        while (!pending.empty() && !chained) {
            const int32_t id = pending.back();
            pending.pop_back();
            for (int32_t next : down[id]) {
                chained |= next == rel.pair.second;
                if (seen.insert(next).second)
                    pending.push_back(next);
            }
        }
        if (!chained)
            AddLine(DiagramLineKind::Dominance, above, below, false, rel.absent);
    }
}

// Draws lines between nodes of two sides from (pair, absent) entries, and ends chooses which
// pairs. Segments wants both ends in segment rows; PlaceholderFirst or PlaceholderSecond wants an
// anchored placeholder at that end; any other value takes either.
void Builder::AddCrossLines(const std::vector<std::pair<TPair, bool>>& pairs, DiagramSide firstSide,
                            DiagramSide secondSide, Ends ends)
{
    std::set<std::pair<int, int>> drawn;
    for (const auto& [pair, absent] : pairs) {
        const int a = Find(firstSide, pair.first);
        const int b = Find(secondSide, pair.second);
        if (a < 0 || b < 0 || a == b)
            continue;
        // A node has the Placeholder tier only once AnchorPlaceholders has given it a partner, so
        // this must run after anchoring.
        const bool firstHolds = layout_.nodes[a].tier == DiagramTier::Placeholder;
        const bool secondHolds = layout_.nodes[b].tier == DiagramTier::Placeholder;
        const bool segments = InSegmentRow(layout_.nodes[a].tier) && InSegmentRow(layout_.nodes[b].tier);
        const bool wanted = ends == Ends::Segments          ? segments
                            : ends == Ends::PlaceholderFirst  ? firstHolds
                            : ends == Ends::PlaceholderSecond ? secondHolds
                                                              : segments || firstHolds || secondHolds;
        // Duplicates are judged by the ordered index pair, so (a, b) and (b, a) each draw a line.
        if (!wanted || !drawn.insert({a, b}).second)
            continue;
        bool highlighted = false;
        if (highlight_) {
            auto sideOf = [](bool inInput) { return inInput ? DiagramSide::Input : DiagramSide::Output; };
            // A correspondence link of the mark lights the line in either direction. Each of the
            // link's ends is looked up on the side its own flag names.
            for (const CrossLink& link : highlight_->correspondence) {
                const int c = Find(sideOf(link.firstInInput), link.first);
                const int d = Find(sideOf(link.secondInInput), link.second);
                highlighted |= (c == a && d == b) || (c == b && d == a);
            }
        }
        const bool placeholder = firstHolds || secondHolds;
        AddLine(placeholder ? DiagramLineKind::Placeholder : DiagramLineKind::Correspondence, a, b, highlighted, absent);
    }
}

void Builder::AddGLines(const Source& source)
{
    // Each G triple joins its root to its target on the source's own side. These lines are never
    // highlighted here; a mark's G partners are added lit by AddHighlightLines.
    for (const GRelation& rel : source.g) {
        const int root = Find(source.side, rel.triple.RootId);
        const int target = Find(source.side, rel.triple.TargetId);
        if (root >= 0 && target >= 0 && root != target)
            AddLine(DiagramLineKind::GPartner, root, target, false, rel.absent);
    }
}

void Builder::AddHighlightLines(const Source& input, const Source& output)
{
    if (!highlight_)
        return;
    // The output's precedence pairs come first, then the input's. A pair gets an arc only when
    // both nodes are drawn and distinct.
    for (const auto& [source, side] : {std::pair{&output, &highlight_->output}, std::pair{&input, &highlight_->input}})
        for (TPair pair : side->precedence) {
            const int a = Find(source->side, pair.first);
            const int b = Find(source->side, pair.second);
            if (a >= 0 && b >= 0 && a != b)
                AddArc(a, b);
        }
    // A G partner may lie on the other side from its root, so each end is found on the side its
    // own flag names.
    for (const CrossLink& link : highlight_->gPartners) {
        const int root = Find(link.firstInInput ? DiagramSide::Input : DiagramSide::Output, link.first);
        const int partner = Find(link.secondInInput ? DiagramSide::Input : DiagramSide::Output, link.second);
        if (root >= 0 && partner >= 0 && root != partner)
            AddLine(DiagramLineKind::GPartner, root, partner, true, false);
    }
}

// Left of the two segment rows, once the constraint has anything in the input's.
void Builder::AddRowCaptions()
{
    // Index 0 is the output row and 1 the input row. Each row's caption is centred on the tallest
    // of its segment-row or placeholder labels.
    double left = std::numeric_limits<double>::infinity();
    double rowOf[2] = {-1, -1}, heightOf[2] = {0, 0};
    bool input = false;
    for (const DiagramNode& node : layout_.nodes) {
        left = std::min(left, node.x);
        input |= node.inputRow;
        if (InSegmentRow(node.tier) || node.tier == DiagramTier::Placeholder) {
            const int row = node.inputRow ? 1 : 0;
            if (node.height > heightOf[row]) {
                heightOf[row] = node.height;
                rowOf[row] = node.CenterY();
            }
        }
    }
    // Without any node in the input's part there are no captions at all.
    if (!input)
        return;
    for (int row : {0, 1}) {
        if (heightOf[row] <= 0)
            continue;
        DiagramCaption caption{row == 0 ? "output" : "input"};
        const TextSize size = measure_.Of(caption.text, LabelStyle::Caption);
        caption.width = size.width;
        caption.height = size.height;
        // The caption ends two segment gaps left of the leftmost node of either row. Finish later
        // shifts everything so that it starts at the margin.
        caption.x = left - options_.segmentGap * 2 - size.width;
        caption.y = rowOf[row] - size.height / 2;
        layout_.captions.push_back(caption);
    }
}

DiagramLayout Builder::Finish()
{
    // Everything starts at the margin, whatever reached left or up of it.
    double left = std::numeric_limits<double>::infinity(), top = left;
    for (const DiagramNode& node : layout_.nodes) {
        left = std::min(left, node.x);
        top = std::min(top, node.y);
    }
    // A rising arc (negative bow) reaches above its ends, so its top counts here; a sinking arc
    // counts toward the height instead.
    for (const DiagramLine& line : layout_.lines)
        top = std::min(top, std::min(line.y1, line.y2) + std::min(0.0, line.bow));
    for (const DiagramCaption& caption : layout_.captions) {
        left = std::min(left, caption.x);
        top = std::min(top, caption.y);
    }
    // With no nodes the shift is zero.
    if (layout_.nodes.empty())
        left = top = options_.margin;
    // E.g. a caption at x -30 with a margin of 8 gives dx 38.
    const double dx = options_.margin - left, dy = options_.margin - top;
    for (DiagramNode& node : layout_.nodes) {
        node.x += dx;
        node.y += dy;
        // The width comes from the node boxes alone. The height comes from the nodes and from line
        // ends plus any sinking bow.
        layout_.width = std::max(layout_.width, node.Right() + options_.margin);
        layout_.height = std::max(layout_.height, node.Bottom() + options_.margin);
    }
    for (DiagramCaption& caption : layout_.captions) {
        caption.x += dx;
        caption.y += dy;
    }
    for (DiagramLine& line : layout_.lines) {
        line.x1 += dx, line.x2 += dx, line.y1 += dy, line.y2 += dy;
        layout_.height = std::max(layout_.height, std::max(line.y1, line.y2) + std::max(0.0, line.bow) + options_.margin);
    }
    // The layout is moved out, leaving the builder's copy in an unspecified state, so Finish ends
    // the builder's use.
    return std::move(layout_);
}

} // namespace qm::layout
