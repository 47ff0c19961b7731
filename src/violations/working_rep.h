#pragma once
// The working form of a constraint during matching, which is also the record
// of one violation locus: every constraint node and relation end carries the
// id of the output (or input) node it is bound to, -1 while unbound.

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct TtNode {
    int32_t BoundId = -1;
    int32_t Id = 0;
    int32_t Value = 0;
    std::string Name;
    bool InInput = false; // bound to an input node (only in marks of constraints that reach the input)
    bool operator==(const TtNode&) const = default;
};

struct TtRel {
    int32_t BoundFirst = -1;
    int32_t BoundSecond = -1;
    int32_t First = 0;
    int32_t Second = 0;
    bool operator==(const TtRel&) const = default;
};

struct TtGRel {
    bool FromInput = false;
    int32_t BoundFirst = -1;
    int32_t BoundSecond = -1;
    int32_t First = 0;
    int32_t Second = 0;
    bool operator==(const TtGRel&) const = default;
};

struct TtRep {
    std::vector<TtNode> Nodes;
    std::vector<TtRel> iPrecRs;
    std::vector<TtRel> iDomRs;
    std::vector<TtRel> KRs; // filled only in marks of the exact matcher
    std::vector<TtGRel> GRs;
    // Filled only in marks of the exact matcher: the constraint's precedence
    // and dominance relations that need not be immediate.
    std::vector<TtRel> PrecRs;
    std::vector<TtRel> DomRs;
    bool operator==(const TtRep&) const = default;
};

} // namespace qm
