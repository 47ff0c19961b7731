#include "violations/ident.h"

#include "violations/matcher.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>

namespace qm {

namespace {

const std::string kRootName = "ROOT";

// The last node of each id, as GetNodeById finds it, without a scan per lookup.
class NodesById {
public:
    explicit NodesById(const TRepresentation& rep)
    {
        for (const TNode& node : rep.Nodes)
            nodes_[node.Id] = &node;
    }
    bool Has(int32_t id) const { return nodes_.count(id) != 0; }
    TNode Get(int32_t id) const
    {
        const auto found = nodes_.find(id);
        return found == nodes_.end() ? TNode{"", 0, kNoNode} : *found->second;
    }

private:
    std::unordered_map<int32_t, const TNode*> nodes_;
};

using IdLists = std::unordered_map<int32_t, std::vector<int32_t>>;

const std::vector<int32_t>& ListOf(const IdLists& lists, int32_t id)
{
    static const std::vector<int32_t> none;
    const auto found = lists.find(id);
    return found == lists.end() ? none : found->second;
}

// What the IDENT scan looks up, indexed once per run. Lists keep the order of
// the output's arrays, so the first qualifying pair or triple is the same one
// a scan of the array would find.
struct IdentLookups {
    IdentLookups(const TRepresentation& constraint, const TCandidate& candidate)
        : constraintNodes(constraint), outputNodes(candidate.Output), inputNodes(candidate.Input)
    {
        for (const TPair& pair : candidate.Output.iDomRs)
            daughtersOf[pair.first].push_back(pair.second);
        for (const TGTriple& triple : candidate.Output.GRs)
            gTargetsOf[triple.RootId].push_back(triple.TargetId);
    }

    // A G target is looked up in the output first; only an id the output does
    // not have is looked up in the input.
    TNode GTarget(int32_t id) const { return outputNodes.Has(id) ? outputNodes.Get(id) : inputNodes.Get(id); }

    NodesById constraintNodes, outputNodes, inputNodes;
    IdLists daughtersOf; // output iDomRs: dominated ids by dominating id
    IdLists gTargetsOf;  // output GRs: target ids by root id
};

bool HasRoot(const TRepresentation& constraint)
{
    return std::any_of(constraint.Nodes.begin(), constraint.Nodes.end(),
                       [](const TNode& node) { return node.Name == kRootName; });
}

void BindDaughters(TtRep& rep, int32_t rootId, const IdentLookups& lookups)
{
    for (TtRel& daughter : rep.iDomRs) {
        daughter.BoundFirst = rootId;
        const TNode wanted = lookups.constraintNodes.Get(daughter.Second);
        for (const int32_t candidate : ListOf(lookups.daughtersOf, rootId)) {
            if (SameNode(wanted, lookups.outputNodes.Get(candidate))) {
                daughter.BoundSecond = candidate;
                break;
            }
        }
    }
}

// A G partner that is also a daughter of the constraint ROOT is the daughter found.
void ShareBoundDaughters(TtRep& rep)
{
    for (const TtRel& daughter : rep.iDomRs) {
        if (daughter.BoundSecond == kNoNode)
            continue;
        for (TtGRel& partner : rep.GRs)
            if (partner.Second == daughter.Second)
                partner.BoundSecond = daughter.BoundSecond;
    }
}

void BindGPartners(TtRep& rep, int32_t rootId, const IdentLookups& lookups)
{
    for (TtGRel& partner : rep.GRs) {
        partner.BoundFirst = rootId;
        if (partner.BoundSecond != kNoNode)
            continue;
        const TNode wanted = lookups.constraintNodes.Get(partner.Second);
        for (const int32_t target : ListOf(lookups.gTargetsOf, rootId)) {
            if (SameNode(wanted, lookups.GTarget(target))) {
                partner.BoundSecond = target;
                break;
            }
        }
    }
}

bool IsIdentLocus(const TtRep& rep)
{
    for (const TtRel& daughter : rep.iDomRs)
        if (daughter.BoundSecond == kNoNode)
            return false;
    for (const TtGRel& partner : rep.GRs)
        if (partner.BoundSecond == kNoNode)
            return false;
    for (const TtRel& daughter : rep.iDomRs)
        for (const TtGRel& partner : rep.GRs)
            if (daughter.Second == partner.Second && daughter.BoundSecond != partner.BoundSecond)
                return false;
    return true;
}

} // namespace

void BuildIdentRep(const TRepresentation& constraint, TtRep& rep)
{
    rep.Nodes.resize(1);
    TtNode& root = rep.Nodes[0];
    for (const TNode& node : constraint.Nodes) {
        if (node.Name == kRootName) {
            root.Name = node.Name;
            root.Value = node.Value;
            root.Id = node.Id;
        }
    }
    rep.iDomRs.clear();
    for (const TPair& pair : constraint.iDomRs)
        if (pair.first == root.Id)
            rep.iDomRs.push_back(TtRel{kNoNode, kNoNode, pair.first, pair.second});
    rep.GRs.clear();
    for (const TGTriple& triple : constraint.GRs)
        if (triple.RootId == root.Id)
            rep.GRs.push_back(TtGRel{triple.FromInput, kNoNode, kNoNode, root.Id, triple.TargetId});
}

bool GetIdentViolations(const TRepresentation& constraint, const TCandidate& candidate,
                        std::vector<TtRep>& vloci)
{
    try {
        if (!HasRoot(constraint))
            return true;
        const IdentLookups lookups(constraint, candidate);
        TtRep rep;
        for (const TNode& root : candidate.Output.Nodes) {
            if (root.Name != kRootName)
                continue;
            BuildIdentRep(constraint, rep);
            rep.Nodes[0].BoundId = root.Id;
            BindDaughters(rep, root.Id, lookups);
            ShareBoundDaughters(rep);
            BindGPartners(rep, root.Id, lookups);
            if (IsIdentLocus(rep))
                vloci.push_back(rep);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace qm
