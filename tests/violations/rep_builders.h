#pragma once
// Short ways to write representations and working records in tests.

#include "model/representation.h"
#include "violations/working_rep.h"

#include <string>
#include <vector>

namespace qm::testing {

inline TNode Root(int32_t id) { return TNode{"ROOT", 0, id}; }
inline TNode Feature(const std::string& name, int32_t value, int32_t id) { return TNode{name, value, id}; }

inline TRepresentation Rep(std::vector<TNode> nodes, TPairs iPrecRs, TPairs iDomRs, TGTriples gRs = {})
{
    TRepresentation rep;
    rep.Nodes = std::move(nodes);
    rep.iPrecRs = std::move(iPrecRs);
    rep.iDomRs = std::move(iDomRs);
    rep.GRs = std::move(gRs);
    return rep;
}

// A working node / relation written as bound id first, then the constraint fields.
inline TtNode Bound(int32_t boundId, const TNode& node) { return TtNode{boundId, node.Id, node.Value, node.Name}; }
inline TtRel Rel(int32_t boundFirst, int32_t boundSecond, int32_t first, int32_t second)
{
    return TtRel{boundFirst, boundSecond, first, second};
}

inline TtRep Working(std::vector<TtNode> nodes, std::vector<TtRel> iPrecRs, std::vector<TtRel> iDomRs,
                     std::vector<TtGRel> gRs = {})
{
    TtRep rep;
    rep.Nodes = std::move(nodes);
    rep.iPrecRs = std::move(iPrecRs);
    rep.iDomRs = std::move(iDomRs);
    rep.GRs = std::move(gRs);
    return rep;
}

} // namespace qm::testing
