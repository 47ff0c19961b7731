#include "diagram/locus_highlight.h"

#include <algorithm>

namespace qm {

namespace {

void SortUnique(std::vector<int32_t>& ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

template <typename T>
void AddOnce(std::vector<T>& list, const T& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

bool Bound(int32_t id) { return id != kNoNode; }

const TtNode* NodeOf(const TtRep& locus, int32_t constraintId)
{
    const auto found = std::find_if(locus.Nodes.begin(), locus.Nodes.end(),
                                    [&](const TtNode& node) { return node.Id == constraintId; });
    return found == locus.Nodes.end() ? nullptr : &*found;
}

// The side of a relation end: that of the constraint node it names.
bool InInput(const TtRep& locus, int32_t constraintId)
{
    const TtNode* node = NodeOf(locus, constraintId);
    return node && node->InInput;
}

SideHighlight& SideOf(LocusHighlight& highlight, bool inInput) { return inInput ? highlight.input : highlight.output; }

void AddNode(LocusHighlight& highlight, int32_t id, bool inInput)
{
    if (Bound(id))
        SideOf(highlight, inInput).nodes.push_back(id);
}

// Every bound end becomes a node of its side; a pair bound at both ends on
// one side becomes a highlighted pair of that side.
void AddRelations(LocusHighlight& highlight, const TtRep& locus, const std::vector<TtRel>& relations,
                  TPairs SideHighlight::*pairs)
{
    for (const TtRel& rel : relations) {
        const bool firstInInput = InInput(locus, rel.First);
        const bool secondInInput = InInput(locus, rel.Second);
        AddNode(highlight, rel.BoundFirst, firstInInput);
        AddNode(highlight, rel.BoundSecond, secondInInput);
        if (Bound(rel.BoundFirst) && Bound(rel.BoundSecond) && firstInInput == secondInInput)
            AddOnce(SideOf(highlight, firstInInput).*pairs, TPair{rel.BoundFirst, rel.BoundSecond});
    }
}

void AddCorrespondence(LocusHighlight& highlight, const TtRep& locus)
{
    for (const TtRel& rel : locus.KRs) {
        const CrossLink link{rel.BoundFirst, InInput(locus, rel.First), rel.BoundSecond, InInput(locus, rel.Second)};
        AddNode(highlight, link.first, link.firstInInput);
        AddNode(highlight, link.second, link.secondInInput);
        if (Bound(link.first) && Bound(link.second))
            AddOnce(highlight.correspondence, link);
    }
}

// An IDENT mark's G partner that is also a daughter of the constraint ROOT
// takes the output daughter found for it.
bool SharesADaughtersBinding(const TtRep& locus, const TtGRel& partner)
{
    return std::any_of(locus.iDomRs.begin(), locus.iDomRs.end(), [&](const TtRel& daughter) {
        return daughter.Second == partner.Second && daughter.BoundSecond == partner.BoundSecond;
    });
}

// A mark that lists the partner among its nodes binds every node of the
// constraint, each on its side: the triple's direction says which end is the
// input's. An IDENT mark lists only its ROOT, an output node.
void AddGPartners(LocusHighlight& highlight, const TtRep& locus)
{
    for (const TtGRel& partner : locus.GRs) {
        const bool listed = NodeOf(locus, partner.Second) != nullptr;
        const bool rootInInput = listed && partner.FromInput;
        const bool partnerInInput = listed ? !partner.FromInput : !SharesADaughtersBinding(locus, partner);
        AddNode(highlight, partner.BoundFirst, rootInInput);
        AddNode(highlight, partner.BoundSecond, partnerInInput);
        if (Bound(partner.BoundFirst) && Bound(partner.BoundSecond))
            AddOnce(highlight.gPartners, CrossLink{partner.BoundFirst, rootInInput, partner.BoundSecond, partnerInInput});
    }
}

} // namespace

bool SideHighlight::Has(int32_t id) const { return std::binary_search(nodes.begin(), nodes.end(), id); }

LocusHighlight HighlightOfLocus(const TtRep& locus)
{
    LocusHighlight highlight;
    for (const TtNode& node : locus.Nodes)
        AddNode(highlight, node.BoundId, node.InInput);
    AddRelations(highlight, locus, locus.iDomRs, &SideHighlight::dominance);
    AddRelations(highlight, locus, locus.DomRs, &SideHighlight::farDominance);
    AddRelations(highlight, locus, locus.iPrecRs, &SideHighlight::precedence);
    AddRelations(highlight, locus, locus.PrecRs, &SideHighlight::precedence);
    AddCorrespondence(highlight, locus);
    AddGPartners(highlight, locus);
    SortUnique(highlight.output.nodes);
    SortUnique(highlight.input.nodes);
    return highlight;
}

} // namespace qm
