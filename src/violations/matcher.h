#pragma once
// Matching a constraint against the candidate's output on the general path:
// seeding working representations and closing them.
//
// What the closure does is defined by the literal closure of the tests,
// tests/support/literal_closure.h: the operations on a working representation
// one by one, each a plain scan in array order, which decides which end or
// node gets bound and which output pair is taken when several qualify. The
// closure here gives exactly what that one gives (the same bindings, the same
// first or last choices), but each step only looks at what the previous step
// changed: relations are indexed by the constraint ids of their members, the
// output's immediate pairs by their members, and a binding is propagated from
// the node or end that just got it. With a constraint typed across a whole
// grid row the plain scans rescan hundreds of nodes against hundreds of
// relations after every single binding. The tests and the violations fuzz
// target compare the two on random and typed data.

#include "model/representation.h"
#include "model/id_index.h"
#include "violations/working_rep.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

// True when Name (exact, case-sensitive) and Value are equal; Id is not compared.
bool SameNode(const TNode& a, const TNode& b);

// Nodes, iPrecRs and iDomRs copied from the constraint, everything unbound.
// KRs and GRs are not touched.
void StartWorkingRep(const TRepresentation& constraint, TtRep& rep);

// What the closure asks of the output, looked up by id instead of scanned.
// Built once per run; each id's partners are listed in the output's array order.
class OutputIndex {
public:
    explicit OutputIndex(const TRepresentation& output);

    // A node label reduced to two numbers: Value and an index of the Name.
    struct Label {
        int32_t value = 0;
        int32_t name = 0;
        bool operator==(const Label&) const = default;
    };
    // One pair of an immediate relation seen from one member: the other member.
    struct Partner {
        int32_t id = 0;
        Label label;
    };
    using Partners = std::span<const Partner>;

    // A working node's label; a Name no output node has never matches. A
    // partner's label is that of the last output node with its id, or, for an
    // id no output node has, an empty Name with Value 0, as a node lookup gives.
    Label LabelOf(int32_t value, const std::string& name) const;

    bool PrecExists(int32_t a, int32_t b) const { return Holds(PrecAfter(a), PrecBefore(b), a, b); }
    bool DomExists(int32_t a, int32_t b) const { return Holds(DomBelow(a), DomAbove(b), a, b); }

    // Pairs in the output's array order: the second members of the pairs whose
    // first member is the id, or the first members of those whose second is.
    Partners PrecAfter(int32_t id) const { return precAfter_.Of(slots_.Find(id)); }
    Partners PrecBefore(int32_t id) const { return precBefore_.Of(slots_.Find(id)); }
    Partners DomBelow(int32_t id) const { return domBelow_.Of(slots_.Find(id)); }
    Partners DomAbove(int32_t id) const { return domAbove_.Of(slots_.Find(id)); }

private:
    static bool Holds(Partners afterA, Partners beforeB, int32_t a, int32_t b);
    int32_t InternName(const std::string& name);
    Groups<Partner> ListPartners(const TPairs& pairs, bool byFirst) const;

    IdSlots slots_; // every id of a node or of a pair member
    std::unordered_map<std::string, int32_t> names_;
    std::vector<Label> labels_; // by slot
    Groups<Partner> precAfter_, precBefore_, domBelow_, domAbove_;
};

// Runs closures over working representations of one shape (the same nodes and
// relations, any bindings) against one output. Build it once, close many seeds.
class ClosureEngine {
public:
    // The shape is read from the working representation; its bindings are ignored.
    ClosureEngine(const TtRep& shape, const OutputIndex& output);

    // The closure from whatever is bound in the working representation, which
    // must have the engine's shape: UpdateRelsFromNodes once, then
    // FillPartialRel until it extends nothing. Writes the bindings back.
    void Close(TtRep& rep);

    // A fresh working representation with only Nodes[seedIndex] bound to the
    // id, closed. True when the result is complete; then WriteBindings gives it.
    bool CloseSeed(int seedIndex, int32_t boundId);
    void WriteBindings(TtRep& rep) const;

private:
    // Relation ends are numbered 2 r (first member) and 2 r + 1 (second member),
    // where r counts the iPrecRs elements and then the iDomRs elements: this is
    // the order in which UpdateNodesFromRels visits them.
    static int RelOfEnd(int end) { return end / 2; }

    void Reset();
    void LoadBindings(const TtRep& rep);
    void Run();
    bool IsPrec(int rel) const { return rel < precCount_; }
    bool HalfBound(int rel) const;
    bool PairExists(int rel, int32_t a, int32_t b) const;
    void BindEnd(int end, int32_t boundId);
    void BindEndsFromNode(int node);
    void BindNodesFromEnds();
    int FirstHalfBound(std::vector<int>& heap);
    bool ExtendHalfBound(int rel);
    bool Complete() const;

    const OutputIndex& output_;
    TtRep shape_;
    int precCount_ = 0;
    int relCount_ = 0;

    // Constraint ids numbered densely; per dense id, its nodes (Nodes order),
    // its relation ends (end order) and its relations (relation order).
    std::vector<int> nodeKey_;
    std::vector<int> endKey_;
    std::vector<OutputIndex::Label> endLabel_; // label of the working node the end names
    Groups<int> nodesOfKey_, endsOfKey_, relsOfKey_;
    size_t keyCount_ = 0;

    // Bindings of the running closure.
    std::vector<int32_t> nodeBound_;
    std::vector<int32_t> endBound_;
    std::vector<int> unboundNodesOfKey_;
    std::vector<char> pending_;           // key waits in pendingKeys_
    std::vector<int> pendingKeys_;        // keys with a bound end and an unbound node
    std::vector<int> precHalf_, domHalf_; // min-heaps of relations that were half-bound
    std::vector<int> newNodes_;
    std::vector<int> scratchKeys_;
};

// Closes one working representation against the output (see ClosureEngine::Close).
void CloseWorkingRep(const TRepresentation& output, TtRep& rep);

// Builds a working representation of the constraint, binds Nodes[index] to the
// output node x, closes it, and appends it to vloci when complete. True if appended.
bool MatchFromSeed(const TRepresentation& constraint, const TRepresentation& output, const TNode& x, int index,
             std::vector<TtRep>& vloci);

// The general path: every output node equal to the constraint's first node, in
// output order, is tried as a seed; each complete closure is appended to vloci.
// Throws std::out_of_range when the output has nodes and the constraint none.
void MatchGeneralPath(const TRepresentation& constraint, const TRepresentation& output, std::vector<TtRep>& vloci);

} // namespace qm
