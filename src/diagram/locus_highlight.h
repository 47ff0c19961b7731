#pragma once
// What one violation mark binds, as the diagram highlights it: the nodes and
// relations of each side of the candidate the mark binds, the K pairs between
// the sides, and the G partners.
//
// A mark names the side of each bound node through its TtNode::InInput; a
// relation end takes the side of the constraint node it names (a node the mark
// does not list is an output node). Marks of the general path bind only the
// output; an IDENT mark binds the output ROOT and its daughters, and its G
// partners are input nodes reached through the output ROOT's G triples.

#include "model/representation.h"
#include "violations/working_rep.h"

#include <cstdint>
#include <vector>

namespace qm {

struct SideHighlight {
    std::vector<int32_t> nodes; // sorted, each id once
    TPairs dominance;           // immediate pairs, each once
    TPairs farDominance;        // pairs not necessarily immediate: drawn along their chains of immediate ones
    TPairs precedence;          // immediate or not, each once: an arc each

    bool Has(int32_t id) const;
};

// A pair joining the two sides (a K pair, a G partner), each end with its side.
struct CrossLink {
    int32_t first = kNoNode;
    bool firstInInput = false;
    int32_t second = kNoNode;
    bool secondInInput = false;
    bool operator==(const CrossLink&) const = default;
};

struct LocusHighlight {
    SideHighlight output;
    SideHighlight input;
    std::vector<CrossLink> correspondence; // K pairs of the mark, each once
    std::vector<CrossLink> gPartners;      // (ROOT, partner), each once

    bool Empty() const { return output.nodes.empty() && input.nodes.empty(); }
    bool OutputNode(int32_t id) const { return output.Has(id); }
    bool InputNode(int32_t id) const { return input.Has(id); }
};

// Only bound ids count (an unbound end, -1, binds nothing).
LocusHighlight HighlightOfLocus(const TtRep& locus);

} // namespace qm
