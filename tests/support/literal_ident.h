#pragma once
// The IDENT rules applied literally, scan by scan over the arrays, with no
// index: the reference that the fast matcher (violations/ident.cpp) must equal
// on every candidate. Tests and fuzz targets compare against this one copy.

#include "model/node_store.h"
#include "model/representation.h"
#include "violations/working_rep.h"

#include <vector>

namespace qm::literal {

inline bool SameNameAndValue(const TNode& a, const TNode& b) { return a.Name == b.Name && a.Value == b.Value; }

inline void BuildIdentRepLiterally(const TRepresentation& constraint, TtRep& rep)
{
    rep.Nodes.resize(1);
    for (const TNode& node : constraint.Nodes)
        if (node.Name == "ROOT")
            rep.Nodes[0] = TtNode{rep.Nodes[0].BoundId, node.Id, node.Value, node.Name};
    const int32_t rootId = rep.Nodes[0].Id;
    rep.iDomRs.clear();
    for (const TPair& pair : constraint.iDomRs)
        if (pair.first == rootId)
            rep.iDomRs.push_back(TtRel{-1, -1, pair.first, pair.second});
    rep.GRs.clear();
    for (const TGTriple& triple : constraint.GRs)
        if (triple.RootId == rootId)
            rep.GRs.push_back(TtGRel{triple.FromInput, -1, -1, rootId, triple.TargetId});
}

inline bool IsIdentLocusLiterally(const TtRep& rep)
{
    for (const TtRel& e : rep.iDomRs)
        if (e.BoundSecond == -1)
            return false;
    for (const TtGRel& g : rep.GRs)
        if (g.BoundSecond == -1)
            return false;
    for (const TtRel& e : rep.iDomRs)
        for (const TtGRel& g : rep.GRs)
            if (e.Second == g.Second && e.BoundSecond != g.BoundSecond)
                return false;
    return true;
}

inline std::vector<TtRep> LiteralIdentPath(const TRepresentation& constraint, const TCandidate& candidate)
{
    std::vector<TtRep> loci;
    const TRepresentation& output = candidate.Output;
    bool hasRoot = false;
    for (const TNode& node : constraint.Nodes)
        hasRoot = hasRoot || node.Name == "ROOT";
    if (!hasRoot)
        return loci;
    TtRep rep;
    for (const TNode& r : output.Nodes) {
        if (r.Name != "ROOT")
            continue;
        BuildIdentRepLiterally(constraint, rep);
        rep.Nodes[0].BoundId = r.Id;

        // Daughters: the first output pair (r, x) whose x matches.
        for (TtRel& e : rep.iDomRs) {
            e.BoundFirst = r.Id;
            for (const TPair& pair : output.iDomRs) {
                if (pair.first == r.Id &&
                    SameNameAndValue(GetNodeById(constraint, e.Second), GetNodeById(output, pair.second))) {
                    e.BoundSecond = pair.second;
                    break;
                }
            }
        }
        // Shared partners take the daughter found.
        for (const TtRel& e : rep.iDomRs)
            if (e.BoundSecond != -1)
                for (TtGRel& g : rep.GRs)
                    if (g.Second == e.Second)
                        g.BoundSecond = e.BoundSecond;
        // G partners: only triples from this output ROOT, their targets in the input.
        for (TtGRel& g : rep.GRs) {
            g.BoundFirst = r.Id;
            if (g.BoundSecond != -1)
                continue;
            for (const TGTriple& t : output.GRs) {
                if (t.FromInput || t.RootId != r.Id)
                    continue;
                if (SameNameAndValue(GetNodeById(constraint, g.Second), GetNodeById(candidate.Input, t.TargetId))) {
                    g.BoundSecond = t.TargetId;
                    break;
                }
            }
        }
        if (IsIdentLocusLiterally(rep))
            loci.push_back(rep);
    }
    return loci;
}

} // namespace qm::literal
