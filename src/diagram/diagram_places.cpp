// The builder's places: the segment rows merged into places, the prosody
// over them, and the rows stacked from the prosodic word down to the input.

#include "diagram/diagram_builder.h"

#include "model/node_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <unordered_set>

namespace qm::layout {

// A row's items in the order their precedence relations give, ties (and
// items no relation orders) in node order.
std::vector<int> Builder::OrderedRow(bool inputRow, const std::vector<const Source*>& sources) const
{
    // Collects the items of one part whose tier InSegmentRow accepts, in node order. Each item's
    // position in that order is recorded for the sort.
    std::vector<int> items;
    for (size_t i = 0; i < layout_.nodes.size(); ++i) {
        const DiagramNode& node = layout_.nodes[i];
        if (node.inputRow == inputRow && InSegmentRow(node.tier))
            items.push_back(static_cast<int>(i));
    }
    std::unordered_map<int, size_t> position;
    for (size_t p = 0; p < items.size(); ++p)
        position[items[p]] = p;
    std::vector<std::vector<size_t>> after(items.size());
    std::vector<int> before(items.size(), 0);
    for (const Source* source : sources)
        for (const Relation& rel : source->prec) {
            // A pair is ignored when its ends are not both items of this row (undrawn, or in the
            // other part) or when it names one item twice. before counts each item's unplaced
            // predecessors.
            const auto a = position.find(Find(source->side, rel.pair.first));
            const auto b = position.find(Find(source->side, rel.pair.second));
            if (a == position.end() || b == position.end() || a->second == b->second)
                continue;
            after[a->second].push_back(b->second);
            ++before[b->second];
        }
    std::vector<int> ordered;
    std::vector<bool> done(items.size(), false);
    // Each pass takes the earliest item with no unplaced predecessor. E.g. for items A, B, C with
    // C before A, A waits, so B goes first, then C, then A, giving B, C, A.
    while (ordered.size() < items.size()) {
        size_t pick = items.size();
        for (size_t p = 0; p < items.size() && pick == items.size(); ++p)
            if (!done[p] && before[p] == 0)
                pick = p;
        for (size_t p = 0; p < items.size() && pick == items.size(); ++p)
            if (!done[p]) // a cycle: take the first left
                pick = p;
        done[pick] = true;
        ordered.push_back(items[pick]);
        for (size_t next : after[pick])
            --before[next];
    }
    return ordered;
}

// The two rows merged into places so that as many linked pairs as possible
// stand one above the other (a longest common subsequence); an item without
// a partner in its place gets a place of its own, input before output.
std::vector<Slot> Builder::Align(const std::vector<int>& out, const std::vector<int>& in,
                                 const std::vector<TPair>& links) const
{
    // links hold node-index pairs (output item, input item). best[i][j] is the most linked pairs
    // that can share a place among out from i on and in from j on, filled backwards from the ends.
    std::set<std::pair<int, int>> linked;
    for (TPair link : links)
        linked.insert({link.first, link.second});
    const size_t n = out.size(), m = in.size();
    std::vector<std::vector<int>> best(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            best[i][j] = linked.count({out[i], in[j]}) ? best[i + 1][j + 1] + 1
                                                      : std::max(best[i + 1][j], best[i][j + 1]);
    std::vector<Slot> slots;
    size_t i = 0, j = 0;
    // The walk takes a linked pair only when that keeps the best count. Otherwise it gives an
    // input item a place of its own when that loses nothing, and else an output item. E.g. out [a,
    // b], in [x, y] with link (b, x) gives the places a/–, b/x, –/y.
    while (i < n || j < m) {
        if (i < n && j < m && linked.count({out[i], in[j]}) && best[i][j] == best[i + 1][j + 1] + 1) {
            slots.push_back({out[i++], in[j++]});
        } else if (j < m && (i == n || best[i][j + 1] == best[i][j])) {
            slots.push_back({-1, in[j++]});
        } else {
            slots.push_back({out[i++], -1});
        }
    }
    return slots;
}

void Builder::PlaceAnchoredPlaceholders(std::vector<Slot>& slots)
{
    // anchored_ holds (placeholder, partner) pairs from AnchorPlaceholders, whose row flag already
    // puts the placeholder opposite its partner. A partner found in no place leaves its
    // placeholder without a place.
    for (const auto& anchored : anchored_) {
        const auto placeholder = anchored.first;
        const auto partner = anchored.second; // a plain copy: the lambda below may not capture a structured binding
        const bool inputRow = layout_.nodes[placeholder].inputRow;
        auto slot = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.out == partner || s.in == partner; });
        if (slot == slots.end())
            continue;
        // The placeholder takes the cell of its partner's place in its own row when that cell is
        // empty. place refers into the slot and is used before any insertion.
        int& place = inputRow ? slot->in : slot->out;
        if (place < 0) {
            place = placeholder;
        } else { // a second placeholder of one partner: a place of its own beside it
            Slot own;
            (inputRow ? own.in : own.out) = placeholder;
            slots.insert(slot + 1, own);
        }
    }
}

double Builder::FeatureWidth(int item) const
{
    const auto list = featuresOf_.find(item);
    if (list == featuresOf_.end())
        return 0;
    double widest = 0;
    for (int feature : list->second.features)
        widest = std::max(widest, layout_.nodes[feature].width);
    return options_.featureIndent + widest;
}

// The syllable above an item (through its mora, if any); -1 for none.
int Builder::SyllableOf(int item) const
{
    // Climbs the first parents that PlaceSegmentRows records, at most four steps. It gives -1
    // until parent_ is filled, and the step limit also ends a cycle.
    int node = item;
    for (int step = 0; step < 4; ++step) {
        const auto parent = parent_.find(node);
        if (parent == parent_.end())
            return -1;
        node = parent->second;
        if (layout_.nodes[node].tier == DiagramTier::Syllable)
            return node;
    }
    return -1;
}

void Builder::PlaceSegmentRows(const std::vector<TPair>& links, const std::vector<const Source*>& sources)
{
    // What stands above each node, for the wider gap between syllables.
    for (const Source* source : sources)
        for (const Relation& rel : source->iDom) {
            const int above = Find(source->side, rel.pair.first);
            const int below = Find(source->side, rel.pair.second);
            if (above >= 0 && below >= 0 && above != below && !parent_.count(below))
                parent_[below] = above;
        }
    // The output row is aligned against the input row by the links, then the anchored placeholders
    // take their cells.
    slots_ = Align(OrderedRow(false, sources), OrderedRow(true, sources), links);
    PlaceAnchoredPlaceholders(slots_);

    // Places are laid out left to right. Each reserves half its widest label on the left (at least
    // half of emptySlot), and on the right also its feature width. E.g. with margin 8, a first
    // label 20 wide is centred at 18 and the cursor moves to 28. A next label 6 wide in the same
    // syllable moves the cursor to 38, is centred at 44, and leaves the cursor at 50.
    double cursor = options_.margin;
    int previousOut = -1;
    for (Slot& slot : slots_) {
        double left = options_.emptySlot / 2, right = options_.emptySlot / 2;
        for (int item : {slot.out, slot.in}) {
            if (item < 0)
                continue;
            left = std::max(left, layout_.nodes[item].width / 2);
            right = std::max({right, layout_.nodes[item].width / 2, FeatureWidth(item)});
        }
        if (&slot != &slots_.front()) {
            cursor += options_.segmentGap;
            // The syllable is compared with that of the last place that had an output item, so
            // places holding only input do not break the run. An item with no syllable counts as
            // different from one with a syllable.
            if (slot.out >= 0 && previousOut >= 0 && SyllableOf(slot.out) != SyllableOf(previousOut))
                cursor += options_.syllableGap;
        }
        slot.center = cursor + left;
        cursor = slot.center + right;
        for (int item : {slot.out, slot.in})
            if (item >= 0)
                layout_.nodes[item].x = slot.center - layout_.nodes[item].width / 2;
        if (slot.out >= 0)
            previousOut = slot.out;
    }
    // rightEdge_ marks where PlaceUnits starts the units that have nothing below them.
    rightEdge_ = cursor;
}

void Builder::SpreadWithoutOverlap(std::vector<int>& row)
{
    // Keeps the left-to-right order and only pushes labels rightwards, so that each starts at
    // least segmentGap after the previous one ends. E.g. A at 0, width 20, pushes B from 25 to 30.
    std::sort(row.begin(), row.end(), [&](int a, int b) { return layout_.nodes[a].x < layout_.nodes[b].x; });
    double free = -std::numeric_limits<double>::infinity();
    for (int index : row) {
        DiagramNode& node = layout_.nodes[index];
        node.x = std::max(node.x, free);
        free = node.Right() + options_.segmentGap;
    }
}

// A unit stands over the middle of the segment-row items it dominates; with
// none, over the middle of the units below it; with nothing below, to the
// right of everything placed so far.
void Builder::PlaceUnits(const Source& source, const Below& below, DiagramTier tier, bool inputPart)
{
    // Each unit of this side, tier and part makes a depth-first walk of below. It gathers the
    // centres of the segment-row items of its own part and of units on tiers between its own and
    // Segment, by enum order.
    std::vector<int> row, unanchored;
    for (size_t i = 0; i < layout_.nodes.size(); ++i) {
        DiagramNode& node = layout_.nodes[i];
        if (node.side != source.side || node.tier != tier || node.inputRow != inputPart)
            continue;
        double lowItem = std::numeric_limits<double>::infinity(), highItem = -lowItem;
        double lowUnit = lowItem, highUnit = -lowItem;
        std::unordered_set<int32_t> seen{node.id};
        std::vector<int32_t> pending{node.id};
        while (!pending.empty()) {
            const int32_t id = pending.back();
            pending.pop_back();
            const auto children = below.find(id);
            if (children == below.end())
                continue;
            for (int32_t child : children->second) {
                if (!seen.insert(child).second)
                    continue;
                const int index = Find(source.side, child);
                // What a ROOT dominates (its features) stands nowhere a unit is placed over.
                if (index < 0 || layout_.nodes[index].name != kRoot)
                    pending.push_back(child);
                // A child in the other part is not measured, but it was already queued, so the
                // walk still passes through it.
                if (index < 0 || layout_.nodes[index].inputRow != inputPart)
                    continue;
                const DiagramNode& under = layout_.nodes[index];
                if (InSegmentRow(under.tier)) {
                    lowItem = std::min(lowItem, under.CenterX());
                    highItem = std::max(highItem, under.CenterX());
                } else if (under.tier > tier && under.tier < DiagramTier::Segment) {
                    lowUnit = std::min(lowUnit, under.CenterX());
                    highUnit = std::max(highUnit, under.CenterX());
                }
            }
        }
        // Items take precedence over units. E.g. a syllable over segments centred at 18 and 44 is
        // centred at 31, and a width of 10 puts it at x 26.
        double center = 0;
        if (highItem >= lowItem)
            center = (lowItem + highItem) / 2;
        else if (highUnit >= lowUnit)
            center = (lowUnit + highUnit) / 2;
        else {
            unanchored.push_back(static_cast<int>(i));
            continue;
        }
        node.x = center - node.width / 2;
        row.push_back(static_cast<int>(i));
    }
    // Units with nothing below are set one after another right of everything placed so far, in
    // node order.
    for (int index : unanchored) {
        DiagramNode& node = layout_.nodes[index];
        node.x = rightEdge_ + options_.segmentGap;
        rightEdge_ = node.Right();
        row.push_back(index);
    }
    // Spreading may move units rightwards, so rightEdge_ is taken again from the final positions.
    SpreadWithoutOverlap(row);
    for (int index : row)
        rightEdge_ = std::max(rightEdge_, layout_.nodes[index].Right());
}

void Builder::PlaceProsody(const std::vector<const Source*>& sources)
{
    using enum DiagramTier;
    for (const Source* source : sources) {
        Below below;
        // A dominance pair also counts as below, so a constraint's unit over a "somewhere below"
        // node still finds its place.
        for (const std::vector<Relation>* relations : {&source->iDom, &source->dom})
            for (const Relation& rel : *relations)
                below[rel.pair.first].push_back(rel.pair.second);
        // Moras are placed before syllables and syllables before feet, so each unit measures units
        // that are already placed.
        for (bool inputPart : {false, true})
            for (DiagramTier tier : {Mora, Syllable, Foot})
                PlaceUnits(*source, below, tier, inputPart);
    }
    if (word_ < 0)
        return;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const DiagramNode& node : layout_.nodes)
        if (node.side == DiagramSide::Output && !node.inputRow &&
            (node.tier == Foot || node.tier == Syllable || node.tier == Mora || InSegmentRow(node.tier))) {
            low = std::min(low, node.CenterX());
            high = std::max(high, node.CenterX());
        }
    // A word exists only when an output foot or syllable does, so low and high are finite here.
    // The word is centred over the span of the output's prosody and segment-row items.
    layout_.nodes[word_].x = (low + high) / 2 - layout_.nodes[word_].width / 2;
}

double Builder::ListHeight(const FeatureList& list) const
{
    // The height is the sum of the labels' heights plus the spacing between them, with none after
    // the last. E.g. three labels 14 high with spacing 2 take 46.
    double height = 0;
    for (int feature : list.features)
        height += layout_.nodes[feature].height + options_.featureSpacing;
    return list.features.empty() ? 0 : height - options_.featureSpacing;
}

// Features hang to the right of their ROOT, in the order of its pairs, read
// from the top: below the ROOT from the edge down, above it up to the edge.
void Builder::PlaceFeatureList(const FeatureList& list, double edge, bool downward)
{
    const DiagramNode& root = layout_.nodes[list.root];
    // An upward list still reads top to bottom: its first feature starts at the edge minus the
    // list's height. The x comes from the ROOT's centre, so this must run after PlaceSegmentRows.
    double y = downward ? edge : edge - ListHeight(list);
    for (int feature : list.features) {
        DiagramNode& node = layout_.nodes[feature];
        node.x = root.CenterX() + options_.featureIndent;
        node.y = y;
        y += node.height + options_.featureSpacing;
    }
}

void Builder::PlaceRows()
{
    using enum DiagramTier;
    // rowOf does not filter by side, and its Segment row also takes placeholders. place centres
    // each label vertically against the row's tallest label and returns the row's bottom.
    auto rowOf = [&](bool inputPart, DiagramTier tier) {
        std::vector<int> row;
        for (size_t i = 0; i < layout_.nodes.size(); ++i) {
            const DiagramNode& node = layout_.nodes[i];
            const bool segmentRow = tier == Segment && (InSegmentRow(node.tier) || node.tier == Placeholder);
            if (node.inputRow == inputPart && (node.tier == tier || segmentRow))
                row.push_back(static_cast<int>(i));
        }
        return row;
    };
    auto heightOf = [&](const std::vector<int>& row) {
        double height = 0;
        for (int index : row)
            height = std::max(height, layout_.nodes[index].height);
        return height;
    };
    auto place = [&](const std::vector<int>& row, double top) {
        const double height = heightOf(row);
        for (int index : row)
            layout_.nodes[index].y = top + (height - layout_.nodes[index].height) / 2;
        return top + height;
    };

    // The output's part, from the prosodic word down to its segments.
    double y = options_.margin;
    bool first = true;
    // Empty tiers are skipped with no gap, so missing tiers leave no empty band.
    for (DiagramTier tier : {Word, Foot, Syllable, Mora, Segment}) {
        const std::vector<int> row = rowOf(false, tier);
        if (row.empty())
            continue;
        if (!first)
            y += options_.tierGap;
        first = false;
        y = place(row, y);
    }
    const double outputBottom = y;

    const std::vector<int> inputRow = rowOf(true, Segment);
    bool inputProsody = false;
    for (DiagramTier tier : {Mora, Syllable, Foot})
        inputProsody |= !rowOf(true, tier).empty();
    // The input's features share the band above its row when prosody hangs
    // below it; otherwise they hang below it, as the output's do.
    const bool inputFeaturesAbove = inputProsody;

    // band is the deepest feature stack in any one place between the rows. It holds the output's
    // features hanging down, plus the input's hanging up when input prosody sends them above their
    // row, with featureGap between. E.g. lists of 46 and 30 need 84, so the gap becomes 84 plus
    // two featureGaps.
    double band = 0;
    for (const Slot& slot : slots_) {
        const auto out = featuresOf_.find(slot.out);
        const auto in = featuresOf_.find(slot.in);
        const double outHeight = out != featuresOf_.end() && !layout_.nodes[slot.out].inputRow ? ListHeight(out->second) : 0;
        const double inHeight = in != featuresOf_.end() && inputFeaturesAbove ? ListHeight(in->second) : 0;
        const double need = outHeight + inHeight + (outHeight > 0 && inHeight > 0 ? options_.featureGap : 0);
        band = std::max(band, need);
    }
    for (const auto& [root, list] : featuresOf_)
        if (!layout_.nodes[root].inputRow)
            PlaceFeatureList(list, outputBottom + options_.featureGap, true);
    // Without an input segment row, nothing of the input's part is placed.
    if (inputRow.empty())
        return;
    const double gap = band > 0 ? band + 2 * options_.featureGap : options_.corridor;
    // If first is still true, the output's part has no rows and the input starts at the margin.
    // Otherwise the gap between the rows is never less than corridor.
    const double inputTop = (first ? options_.margin : outputBottom + std::max(gap, options_.corridor));
    y = place(inputRow, inputTop);
    double below = 0;
    for (const auto& [root, list] : featuresOf_) {
        if (!layout_.nodes[root].inputRow)
            continue;
        // Above the row, each list ends featureGap over the input row. Below it, each list starts
        // featureGap under the row, and the deepest list pushes the input's prosody down.
        if (inputFeaturesAbove) {
            PlaceFeatureList(list, inputTop - options_.featureGap, false);
        } else {
            PlaceFeatureList(list, y + options_.featureGap, true);
            below = std::max(below, ListHeight(list));
        }
    }
    if (below > 0)
        y += options_.featureGap + below;
    // The input's prosody hangs below its row in the output's order turned over, moras first and
    // feet last, each tier after a tierGap.
    for (DiagramTier tier : {Mora, Syllable, Foot}) {
        const std::vector<int> row = rowOf(true, tier);
        if (row.empty())
            continue;
        y = place(row, y + options_.tierGap);
    }
}

} // namespace qm::layout
