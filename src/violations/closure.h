#pragma once
// The operations on a working representation, one by one, exactly as the
// matcher defines them: which end or node gets bound, and which output pair is
// taken when several qualify, is decided by these scans in array order.
//
// They read only the constraint (InitializetRep) and the candidate's output
// representation; they write only the working representation handed to them.
// The closure of a seeded working representation is UpdateRelsFromNodes once,
// then FillPartialRel until it extends nothing. The matcher (matcher.h) computes
// that closure without rescanning everything after each binding; these plain
// scans are the definition it reproduces.

#include "model/representation.h"
#include "violations/working_rep.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Nodes, iPrecRs and iDomRs copied from the constraint, everything unbound.
// KRs and GRs are not touched.
void InitializetRep(const TRepresentation& constraint, TtRep& rep);

// Binds relation ends from bound nodes: for each bound node in Nodes order, each
// iPrecRs element, then each iDomRs element, whose first or second member is
// the node. An end is bound without a check while the other end is unbound;
// otherwise only when the output holds the pair. True if any end was bound.
bool UpdateRelsFromNodes(const TRepresentation& output, TtRep& rep);

// Binds nodes from bound relation ends: each bound end gives its id to the
// first unbound node (in Nodes order) with the end's constraint id. A bound
// node is never changed. True if any node was bound.
bool UpdateNodesFromRels(TtRep& rep);

// Index of the first element with exactly one end bound, or -1.
int PartialPrecExists(const TtRep& rep);
int PartialDomExists(const TtRep& rep);

// Extends the half-bound element at the index along the output's iPrecRs: the
// FIRST qualifying output pair wins. False (element unchanged) if none qualifies.
bool FillPartialPrec(const TRepresentation& output, TtRep& rep, int index);
// The same along the output's iDomRs, except that the LAST qualifying pair wins.
bool FillPartialDom(const TRepresentation& output, TtRep& rep, int index);

// Extends the first half-bound precedence element, or when there is none the
// first half-bound dominance element, then propagates until nothing changes.
// True if an element was extended.
bool FillPartialRel(const TRepresentation& output, TtRep& rep);

// Every node bound, every end bound, and every bound end the BoundId of some node.
bool CompleteStructure(const TtRep& rep);

// True if some working node is bound to the id.
bool NodeIn(const TtRep& rep, int32_t id);

// True if the output's iPrecRs / iDomRs holds the pair (a, b).
bool PrecExists(const TRepresentation& output, int32_t a, int32_t b);
bool DomExists(const TRepresentation& output, int32_t a, int32_t b);

// Value and Name of a working node found by its constraint id.
struct TtNodeLabel {
    int32_t Value = -1;
    std::string Name;
    bool operator==(const TtNodeLabel&) const = default;
};
// The last working node with the id; Value -1 and an empty Name when none has it.
TtNodeLabel gettNodeById(const std::vector<TtNode>& nodes, int32_t id);

} // namespace qm
