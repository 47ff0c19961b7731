/*
 * Matches a constraint against one candidate's output by binding a working copy of it.
 * InitializetRep copies the constraint's nodes and immediate precedence and dominance pairs, every
 * binding kNoNode, and the other functions fill those bindings with output ids by linear scans in
 * array order. Binding runs both ways, bound nodes binding relation ends and bound ends binding
 * nodes; FillPartialRel extends one half-bound element along an output pair, then alternates the
 * two until neither binds more. Each step only replaces kNoNode, so these loops end;
 * CompleteStructure then tests whether the copy is fully bound.
 */
#include "violations/closure.h"

#include "model/node_store.h"

namespace qm {

namespace {

// kNoNode marks an unbound node or relation end; no function here sets a bound one back to it.
bool Bound(int32_t id) { return id != kNoNode; }

bool HalfBound(const TtRel& rel) { return Bound(rel.BoundFirst) != Bound(rel.BoundSecond); }

bool PairIn(const TPairs& pairs, int32_t a, int32_t b)
{
    for (const TPair& pair : pairs)
        if (pair.first == a && pair.second == b)
            return true;
    return false;
}

bool OutputNodeMatches(const TRepresentation& output, int32_t outputId, const TtNodeLabel& label)
{
    const TNode node = GetNodeById(output, outputId);
    return node.Value == label.Value && node.Name == label.Name;
}

using PairExists = bool (*)(const TRepresentation&, int32_t, int32_t);

// Binds the ends of the relations from one bound node. The check of the
// second end sees the first end as this very step may just have bound it.
bool BindEndsFromNode(const TRepresentation& output, const TtNode& node, std::vector<TtRel>& rels, PairExists exists)
{
    bool bound = false;
    for (TtRel& rel : rels) {
        // Ends match by constraint id while the output id bound is node.BoundId. Example: a
        // self-relation 5→5 with node 5 bound to 12 gets BoundFirst 12 unchecked, then BoundSecond
        // 12 only if the output holds (12, 12).
        if (rel.First == node.Id && !Bound(rel.BoundFirst) &&
            (!Bound(rel.BoundSecond) || exists(output, node.BoundId, rel.BoundSecond))) {
            rel.BoundFirst = node.BoundId;
            bound = true;
        }
        if (rel.Second == node.Id && !Bound(rel.BoundSecond) &&
            (!Bound(rel.BoundFirst) || exists(output, rel.BoundFirst, node.BoundId))) {
            rel.BoundSecond = node.BoundId;
            bound = true;
        }
    }
    return bound;
}

// Gives the id to the first unbound node with the constraint id.
bool BindFirstUnboundNode(std::vector<TtNode>& nodes, int32_t constraintId, int32_t boundId)
{
    // A node already bound is passed over, not compared, so when several working nodes share a
    // constraint id each bound end fills the next free one in Nodes order.
    for (TtNode& node : nodes) {
        if (node.Id == constraintId && !Bound(node.BoundId)) {
            node.BoundId = boundId;
            return true;
        }
    }
    return false;
}

bool BindNodesFromRels(std::vector<TtNode>& nodes, const std::vector<TtRel>& rels)
{
    bool bound = false;
    for (const TtRel& rel : rels) {
        if (Bound(rel.BoundFirst))
            bound |= BindFirstUnboundNode(nodes, rel.First, rel.BoundFirst);
        if (Bound(rel.BoundSecond))
            bound |= BindFirstUnboundNode(nodes, rel.Second, rel.BoundSecond);
    }
    return bound;
}

int FirstHalfBound(const std::vector<TtRel>& rels)
{
    for (size_t i = 0; i < rels.size(); ++i)
        if (HalfBound(rels[i]))
            return static_cast<int>(i);
    return -1;
}

// Looks for output pairs that extend a half-bound element. With keepFirst the
// scan stops at the first qualifying pair; otherwise every qualifying pair
// overwrites the end, so the last one stays.
bool ExtendAlong(const TRepresentation& output, const TPairs& outputPairs, const std::vector<TtNode>& nodes, TtRel& rel,
                 bool keepFirst)
{
    bool filled = false;
    // Searched from the bound end: with BoundFirst 7, each output pair (7, x) whose node x has the
    // Name and Value of the constraint node rel.Second qualifies for BoundSecond; the else branch
    // mirrors this on pair.second.
    if (Bound(rel.BoundFirst)) {
        const TtNodeLabel wanted = gettNodeById(nodes, rel.Second);
        const int32_t from = rel.BoundFirst;
        for (const TPair& pair : outputPairs) {
            if (pair.first == from && OutputNodeMatches(output, pair.second, wanted)) {
                rel.BoundSecond = pair.second;
                filled = true;
                if (keepFirst)
                    break;
            }
        }
    } else {
        const TtNodeLabel wanted = gettNodeById(nodes, rel.First);
        const int32_t to = rel.BoundSecond;
        for (const TPair& pair : outputPairs) {
            if (pair.second == to && OutputNodeMatches(output, pair.first, wanted)) {
                rel.BoundFirst = pair.first;
                filled = true;
                if (keepFirst)
                    break;
            }
        }
    }
    return filled;
}

bool BothEndsBound(const std::vector<TtRel>& rels)
{
    for (const TtRel& rel : rels)
        if (!Bound(rel.BoundFirst) || !Bound(rel.BoundSecond))
            return false;
    return true;
}

// CompleteStructure calls this only after BothEndsBound, so no kNoNode end reaches NodeIn here.
bool EndsAreBoundNodes(const TtRep& rep, const std::vector<TtRel>& rels)
{
    for (const TtRel& rel : rels)
        if (!NodeIn(rep, rel.BoundFirst) || !NodeIn(rep, rel.BoundSecond))
            return false;
    return true;
}

} // namespace

// The three lists are cleared first, so bindings left in a reused rep are dropped; each element
// keeps the constraint's pair as First and Second with both bound ends kNoNode.
void InitializetRep(const TRepresentation& constraint, TtRep& rep)
{
    rep.Nodes.clear();
    rep.iPrecRs.clear();
    rep.iDomRs.clear();
    for (const TNode& node : constraint.Nodes)
        rep.Nodes.push_back(TtNode{kNoNode, node.Id, node.Value, node.Name});
    for (const TPair& pair : constraint.iPrecRs)
        rep.iPrecRs.push_back(TtRel{kNoNode, kNoNode, pair.first, pair.second});
    for (const TPair& pair : constraint.iDomRs)
        rep.iDomRs.push_back(TtRel{kNoNode, kNoNode, pair.first, pair.second});
}

bool UpdateRelsFromNodes(const TRepresentation& output, TtRep& rep)
{
    bool bound = false;
    for (const TtNode& node : rep.Nodes) {
        if (!Bound(node.BoundId))
            continue;
        bound |= BindEndsFromNode(output, node, rep.iPrecRs, PrecExists);
        bound |= BindEndsFromNode(output, node, rep.iDomRs, DomExists);
    }
    return bound;
}

bool UpdateNodesFromRels(TtRep& rep)
{
    bool bound = BindNodesFromRels(rep.Nodes, rep.iPrecRs);
    bound |= BindNodesFromRels(rep.Nodes, rep.iDomRs);
    return bound;
}

int PartialPrecExists(const TtRep& rep) { return FirstHalfBound(rep.iPrecRs); }
int PartialDomExists(const TtRep& rep) { return FirstHalfBound(rep.iDomRs); }

bool FillPartialPrec(const TRepresentation& output, TtRep& rep, int index)
{
    // The index must be a valid one from PartialPrecExists: at() throws std::out_of_range
    // otherwise, and -1 converts to a huge size_t.
    return ExtendAlong(output, output.iPrecRs, rep.Nodes, rep.iPrecRs.at(static_cast<size_t>(index)), true);
}

bool FillPartialDom(const TRepresentation& output, TtRep& rep, int index)
{
    return ExtendAlong(output, output.iDomRs, rep.Nodes, rep.iDomRs.at(static_cast<size_t>(index)), false);
}

bool FillPartialRel(const TRepresentation& output, TtRep& rep)
{
    const int prec = PartialPrecExists(rep);
    const int dom = PartialDomExists(rep);
    if (prec < 0 && dom < 0)
        return false;
    // A half-bound precedence element takes priority; when no output pair extends it, false is
    // returned without trying a dominance element.
    const bool filled = prec >= 0 ? FillPartialPrec(output, rep, prec) : FillPartialDom(output, rep, dom);
    if (filled) {
        bool changed = true;
        // New ends bind nodes, those nodes bind further ends, and so on until a pass binds
        // nothing; a pass that continues has bound at least one of finitely many kNoNode slots.
        while (changed) {
            const bool nodesBound = UpdateNodesFromRels(rep);
            const bool endsBound = UpdateRelsFromNodes(output, rep);
            changed = nodesBound || endsBound;
        }
    }
    return filled;
}

bool CompleteStructure(const TtRep& rep)
{
    for (const TtNode& node : rep.Nodes)
        if (!Bound(node.BoundId))
            return false;
    return BothEndsBound(rep.iPrecRs) && BothEndsBound(rep.iDomRs) && EndsAreBoundNodes(rep, rep.iPrecRs) &&
           EndsAreBoundNodes(rep, rep.iDomRs);
}

bool NodeIn(const TtRep& rep, int32_t id)
{
    for (const TtNode& node : rep.Nodes)
        if (node.BoundId == id)
            return true;
    return false;
}

bool PrecExists(const TRepresentation& output, int32_t a, int32_t b) { return PairIn(output.iPrecRs, a, b); }
bool DomExists(const TRepresentation& output, int32_t a, int32_t b) { return PairIn(output.iDomRs, a, b); }

TtNodeLabel gettNodeById(const std::vector<TtNode>& nodes, int32_t id)
{
    // Scanned from the back, so of several working nodes with one constraint id the last one gives
    // the label.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->Id == id)
            return TtNodeLabel{it->Value, it->Name};
    return TtNodeLabel{};
}

} // namespace qm
