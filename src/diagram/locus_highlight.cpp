#include "diagram/locus_highlight.h"

#include <algorithm>

namespace qm {

namespace {

void SortUnique(std::vector<int32_t>& ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

void AddPairOnce(TPairs& pairs, TPair pair)
{
    if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end())
        pairs.push_back(pair);
}

bool Bound(int32_t id) { return id != kNoNode; }

// A G partner that is also a daughter of the constraint ROOT takes the output
// daughter found for it; every other G partner is a node of the input.
bool SharesADaughtersBinding(const TtRep& locus, const TtGRel& partner)
{
    return std::any_of(locus.iDomRs.begin(), locus.iDomRs.end(), [&](const TtRel& daughter) {
        return daughter.Second == partner.Second && daughter.BoundSecond == partner.BoundSecond;
    });
}

// The bound ends of complete pairs become highlighted pairs; every bound end a node.
void AddRelations(const std::vector<TtRel>& relations, TPairs& pairs, std::vector<int32_t>& nodes)
{
    for (const TtRel& rel : relations) {
        if (Bound(rel.BoundFirst))
            nodes.push_back(rel.BoundFirst);
        if (Bound(rel.BoundSecond))
            nodes.push_back(rel.BoundSecond);
        if (Bound(rel.BoundFirst) && Bound(rel.BoundSecond))
            AddPairOnce(pairs, {rel.BoundFirst, rel.BoundSecond});
    }
}

} // namespace

bool LocusHighlight::OutputNode(int32_t id) const
{
    return std::binary_search(outputNodes.begin(), outputNodes.end(), id);
}

bool LocusHighlight::InputNode(int32_t id) const
{
    return std::binary_search(inputNodes.begin(), inputNodes.end(), id);
}

LocusHighlight HighlightOfLocus(const TtRep& locus)
{
    LocusHighlight highlight;
    for (const TtNode& node : locus.Nodes)
        if (Bound(node.BoundId))
            highlight.outputNodes.push_back(node.BoundId);
    AddRelations(locus.iDomRs, highlight.dominance, highlight.outputNodes);
    AddRelations(locus.iPrecRs, highlight.precedence, highlight.outputNodes);
    for (const TtGRel& partner : locus.GRs) {
        if (Bound(partner.BoundFirst))
            highlight.outputNodes.push_back(partner.BoundFirst);
        if (!Bound(partner.BoundSecond))
            continue;
        const bool inInput = !SharesADaughtersBinding(locus, partner);
        (inInput ? highlight.inputNodes : highlight.outputNodes).push_back(partner.BoundSecond);
        const TPair pair{partner.BoundFirst, partner.BoundSecond};
        if (Bound(partner.BoundFirst) &&
            std::find(highlight.gPartners.begin(), highlight.gPartners.end(), pair) == highlight.gPartners.end()) {
            highlight.gPartners.push_back(pair);
            highlight.gPartnerInInput.push_back(inInput);
        }
    }
    SortUnique(highlight.outputNodes);
    SortUnique(highlight.inputNodes);
    return highlight;
}

} // namespace qm
