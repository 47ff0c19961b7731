#pragma once
// The records every other part of Quillmark reads and writes: nodes, relation
// pairs, G triples, representations and the candidate. Plain values: copying
// a record copies its arrays, and array order is never changed after an append.

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct TNode {
    std::string Name;
    int32_t Value = 0;
    int32_t Id = 0;
    bool operator==(const TNode&) const = default;
};

// One relation pair: what (first, second) means depends on the array holding it.
struct TPair {
    int32_t first = 0;
    int32_t second = 0;
    bool operator==(const TPair&) const = default;
};
using TPairs = std::vector<TPair>;

// One element of a G relation. FromInput true: RootId is an input ROOT and
// TargetId a node of the output; false: RootId an output ROOT, TargetId an input node.
struct TGTriple {
    bool FromInput = false;
    int32_t RootId = 0;
    int32_t TargetId = 0;
    bool operator==(const TGTriple&) const = default;
};
using TGTriples = std::vector<TGTriple>;

// The seven arrays of a representation, in their order: the nodes, and one
// array per relation.
struct TNodesAndRelations {
    std::vector<TNode> Nodes;
    TPairs PrecRs;
    TPairs iPrecRs;
    TPairs DomRs;
    TPairs iDomRs;
    TPairs KRs;
    TGTriples GRs;
    bool Empty() const
    {
        return Nodes.empty() && PrecRs.empty() && iPrecRs.empty() && DomRs.empty() && iDomRs.empty() &&
               KRs.empty() && GRs.empty();
    }
    bool operator==(const TNodesAndRelations&) const = default;
};

// What a constraint says must not be found around a mark: the nodes and
// relations under its tree's "Absent" heading. Every form a converter builds has none.
struct TAbsentPart : TNodesAndRelations {
    bool operator==(const TAbsentPart&) const = default;
};

struct TRepresentation : TNodesAndRelations {
    TAbsentPart Absent; // only a constraint edited by hand has one
    bool operator==(const TRepresentation&) const = default;
};

struct TCandidate {
    TRepresentation Input;
    TRepresentation Output;
    TPairs CorrRs;     // (input ROOT id, output ROOT id) per drawn line between segments
    TPairs CandKRs;    // emptied by conversions and clears; nothing fills it
    TGTriples CandGRs; // likewise
    bool operator==(const TCandidate&) const = default;
};

// -1 stands for "no node" wherever an id is expected.
inline constexpr int32_t kNoNode = -1;

} // namespace qm
