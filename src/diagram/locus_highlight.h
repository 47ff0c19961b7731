#pragma once
// What one violation mark binds, as the diagram highlights it: the output
// nodes and relations of the locus and, for an IDENT mark, the nodes its G
// partners are bound to (the input correspondent's nodes).

#include "model/representation.h"
#include "violations/working_rep.h"

#include <cstdint>
#include <vector>

namespace qm {

struct LocusHighlight {
    std::vector<int32_t> outputNodes; // sorted, each id once
    std::vector<int32_t> inputNodes;  // sorted, each id once
    TPairs dominance;                 // bound output iDomRs pairs, each once
    TPairs precedence;                // bound output iPrecRs pairs, each once
    TPairs gPartners;                 // (output ROOT, partner node id), each once
    std::vector<bool> gPartnerInInput; // per gPartners element: the partner is an input node

    bool Empty() const { return outputNodes.empty() && inputNodes.empty(); }
    bool OutputNode(int32_t id) const;
    bool InputNode(int32_t id) const;
};

// Only bound ids count (an unbound end, -1, binds nothing). A G partner is
// looked up as the IDENT matcher looks it up: in the output first, and in the
// input when the output has no node with that id.
LocusHighlight HighlightOfLocus(const TtRep& locus, const TCandidate& candidate);

} // namespace qm
