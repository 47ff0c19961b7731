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

// Only bound ids count (an unbound end, -1, binds nothing). A G partner is an
// input node, found through the output ROOT's G triples, unless it is also a
// daughter of the constraint ROOT: then it is the output daughter found.
LocusHighlight HighlightOfLocus(const TtRep& locus);

} // namespace qm
