/*
 * Builds, for each output node that matches a constraint's first node, a working copy of the
 * constraint whose nodes and immediate relations are bound to output ids step by step. Initialize
 * copies the constraint with everything unbound, and the caller binds the seed. Close then
 * alternates two propagations, relation ends from bound nodes (UpdateRels) and nodes from bound
 * relation ends (UpdateNodes), with Fill, which binds the open end of one half-bound relation from
 * the output's pairs. Complete decides whether the result is kept as a locus, and the id -1 marks
 * an unbound end throughout.
 */
#pragma once
// The closure exactly as its definition reads: every pass rescans every node
// against every relation, and every lookup is a scan of the array. This is
// the one literal closure, the definition of the general path: the fast
// matcher (violations/matcher.h) must give the same result on any data, and
// the tests and the violations fuzz target compare the two.
// Self-contained, so that it does not share a mistake with the program's code.

#include "model/representation.h"
#include "violations/working_rep.h"

#include <string>
#include <vector>

namespace qm::literal {

inline bool IsBound(int32_t id) { return id != -1; }

inline bool PairIn(const TPairs& pairs, int32_t a, int32_t b)
{
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].first == a && pairs[i].second == b)
            return true;
    return false;
}

// The output node with the id (the last if several); absent: Name "", Value 0.
inline void OutputNodeLabel(const TRepresentation& output, int32_t id, int32_t& value, std::string& name)
{
    value = 0;
    name = "";
    for (size_t i = 0; i < output.Nodes.size(); ++i) {
        if (output.Nodes[i].Id == id) {
            value = output.Nodes[i].Value;
            name = output.Nodes[i].Name;
        }
    }
}

// The working node with the constraint id (the last if several); absent: Value -1, Name "".
inline void WorkingNodeLabel(const std::vector<TtNode>& nodes, int32_t id, int32_t& value, std::string& name)
{
    value = -1;
    name = "";
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].Id == id) {
            value = nodes[i].Value;
            name = nodes[i].Name;
        }
    }
}

inline bool OutputMatchesWorking(const TRepresentation& output, int32_t outputId, const std::vector<TtNode>& nodes,
                                 int32_t constraintId)
{
    int32_t outValue, workValue;
    std::string outName, workName;
    OutputNodeLabel(output, outputId, outValue, outName);
    WorkingNodeLabel(nodes, constraintId, workValue, workName);
    // An id found on neither side never matches, because the two missing defaults differ in value:
    // 0 here against -1.
    return outValue == workValue && outName == workName;
}

inline void Initialize(const TRepresentation& constraint, TtRep& rep)
{
    // Only the nodes and the two immediate relations are copied, with every bound id at -1, so
    // only the seed set by the caller is bound before closing.
    rep = TtRep{};
    for (size_t i = 0; i < constraint.Nodes.size(); ++i)
        rep.Nodes.push_back(TtNode{-1, constraint.Nodes[i].Id, constraint.Nodes[i].Value, constraint.Nodes[i].Name});
    for (size_t i = 0; i < constraint.iPrecRs.size(); ++i)
        rep.iPrecRs.push_back(TtRel{-1, -1, constraint.iPrecRs[i].first, constraint.iPrecRs[i].second});
    for (size_t i = 0; i < constraint.iDomRs.size(); ++i)
        rep.iDomRs.push_back(TtRel{-1, -1, constraint.iDomRs[i].first, constraint.iDomRs[i].second});
}

inline bool UpdateRels(const TRepresentation& output, TtRep& rep)
{
    bool any = false;
    for (size_t n = 0; n < rep.Nodes.size(); ++n) {
        const TtNode node = rep.Nodes[n];
        if (!IsBound(node.BoundId))
            continue;
        for (int kind = 0; kind < 2; ++kind) {
            std::vector<TtRel>& rels = kind == 0 ? rep.iPrecRs : rep.iDomRs;
            const TPairs& pairs = kind == 0 ? output.iPrecRs : output.iDomRs;
            for (size_t i = 0; i < rels.size(); ++i) {
                TtRel& e = rels[i];
                // An end is bound from a node only when the other end is still open, or when the
                // two bound ids already form a pair of the same kind in the output; otherwise the
                // end stays open.
                if (e.First == node.Id && !IsBound(e.BoundFirst)) {
                    if (!IsBound(e.BoundSecond) || PairIn(pairs, node.BoundId, e.BoundSecond)) {
                        e.BoundFirst = node.BoundId;
                        any = true;
                    }
                }
                if (e.Second == node.Id && !IsBound(e.BoundSecond)) {
                    if (!IsBound(e.BoundFirst) || PairIn(pairs, e.BoundFirst, node.BoundId)) {
                        e.BoundSecond = node.BoundId;
                        any = true;
                    }
                }
            }
        }
    }
    return any;
}

// With repeated constraint ids, only the first still-unbound node takes the id, and once all are
// bound it returns false.
inline bool BindFirstUnbound(std::vector<TtNode>& nodes, int32_t id, int32_t boundId)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].Id == id && !IsBound(nodes[i].BoundId)) {
            nodes[i].BoundId = boundId;
            return true;
        }
    }
    return false;
}

inline bool UpdateNodes(TtRep& rep)
{
    bool any = false;
    for (int kind = 0; kind < 2; ++kind) {
        const std::vector<TtRel>& rels = kind == 0 ? rep.iPrecRs : rep.iDomRs;
        for (size_t i = 0; i < rels.size(); ++i) {
            if (IsBound(rels[i].BoundFirst) && BindFirstUnbound(rep.Nodes, rels[i].First, rels[i].BoundFirst))
                any = true;
            if (IsBound(rels[i].BoundSecond) && BindFirstUnbound(rep.Nodes, rels[i].Second, rels[i].BoundSecond))
                any = true;
        }
    }
    return any;
}

// Index of the first relation with exactly one end bound; -1 when every relation is fully bound or
// fully open.
inline int FirstHalfBound(const std::vector<TtRel>& rels)
{
    for (size_t i = 0; i < rels.size(); ++i)
        if (IsBound(rels[i].BoundFirst) != IsBound(rels[i].BoundSecond))
            return static_cast<int>(i);
    return -1;
}

// keepLast: every qualifying pair overwrites (dominance); otherwise stop at the first (precedence).
inline bool Fill(const TRepresentation& output, const TPairs& pairs, TtRep& rep, TtRel& e, bool keepLast)
{
    bool filled = false;
    const bool firstBound = IsBound(e.BoundFirst);
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (firstBound) {
            // The other end must be an output node whose name and value equal those of the working
            // node carrying that end's constraint id.
            if (pairs[i].first == e.BoundFirst && OutputMatchesWorking(output, pairs[i].second, rep.Nodes, e.Second)) {
                e.BoundSecond = pairs[i].second;
                filled = true;
                if (!keepLast)
                    break;
            }
        } else {
            if (pairs[i].second == e.BoundSecond && OutputMatchesWorking(output, pairs[i].first, rep.Nodes, e.First)) {
                e.BoundFirst = pairs[i].first;
                filled = true;
                if (!keepLast)
                    break;
            }
        }
    }
    return filled;
}

inline bool FillPartialRel(const TRepresentation& output, TtRep& rep)
{
    // Precedence comes first: a dominance relation is filled only when no precedence relation is
    // half bound. When the chosen relation finds no pair, false ends Close even if later relations
    // are still half bound.
    const int p = FirstHalfBound(rep.iPrecRs);
    const int d = FirstHalfBound(rep.iDomRs);
    if (p == -1 && d == -1)
        return false;
    bool filled;
    if (p >= 0)
        filled = Fill(output, output.iPrecRs, rep, rep.iPrecRs[static_cast<size_t>(p)], false);
    else
        filled = Fill(output, output.iDomRs, rep, rep.iDomRs[static_cast<size_t>(d)], true);
    if (filled) {
        bool again;
        // After a fill, the node and relation propagations alternate until a full round binds
        // nothing more.
        do {
            const bool a = UpdateNodes(rep);
            const bool b = UpdateRels(output, rep);
            again = a || b;
        } while (again);
    }
    return filled;
}

inline void Close(const TRepresentation& output, TtRep& rep)
{
    // This first pass binds the relation ends that touch the seed, so FirstHalfBound has something
    // to fill. Each successful FillPartialRel binds at least one open end and no end is ever
    // unbound again, so there is at most one pass per relation end.
    UpdateRels(output, rep);
    while (FillPartialRel(output, rep)) {
    }
}

inline bool NodeIn(const TtRep& rep, int32_t id)
{
    for (size_t i = 0; i < rep.Nodes.size(); ++i)
        if (rep.Nodes[i].BoundId == id)
            return true;
    return false;
}

inline bool Complete(const TtRep& rep)
{
    for (size_t i = 0; i < rep.Nodes.size(); ++i)
        if (!IsBound(rep.Nodes[i].BoundId))
            return false;
    for (const std::vector<TtRel>* rels : {&rep.iPrecRs, &rep.iDomRs})
        for (size_t i = 0; i < rels->size(); ++i)
            if (!IsBound((*rels)[i].BoundFirst) || !IsBound((*rels)[i].BoundSecond))
                return false;
    // Relation ends are bound from output pairs, and nodes separately through BindFirstUnbound, so
    // an end can hold an id that no working node received; such a binding is rejected here.
    for (const std::vector<TtRel>* rels : {&rep.iPrecRs, &rep.iDomRs})
        for (size_t i = 0; i < rels->size(); ++i)
            if (!NodeIn(rep, (*rels)[i].BoundFirst) || !NodeIn(rep, (*rels)[i].BoundSecond))
                return false;
    return true;
}

// The general path: every output node equal to the constraint's first node is a seed.
inline std::vector<TtRep> GeneralPathLoci(const TRepresentation& constraint, const TRepresentation& output)
{
    std::vector<TtRep> loci;
    for (size_t x = 0; x < output.Nodes.size(); ++x) {
        const TNode& first = constraint.Nodes.at(0);
        // Seeds are matched on exact name and value, in output Nodes order, and that order fixes
        // the order of the loci.
        if (output.Nodes[x].Name != first.Name || output.Nodes[x].Value != first.Value)
            continue;
        TtRep rep;
        Initialize(constraint, rep);
        rep.Nodes[0].BoundId = output.Nodes[x].Id;
        Close(output, rep);
        if (Complete(rep))
            loci.push_back(rep);
    }
    return loci;
}

} // namespace qm::literal
