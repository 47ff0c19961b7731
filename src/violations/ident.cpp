#include "violations/ident.h"

#include "model/node_kinds.h"
#include "model/id_index.h"
#include "violations/matcher.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace qm {

namespace {


// The last node of each id, as GetNodeById finds it, without a scan per lookup.
class NodesById {
public:
    explicit NodesById(const TRepresentation& rep) : slots_(IdsOf(rep.Nodes)), last_(slots_.Count(), nullptr)
    {
        for (const TNode& node : rep.Nodes)
            last_[static_cast<size_t>(slots_.Find(node.Id))] = &node;
    }
    TNode Get(int32_t id) const
    {
        const int slot = slots_.Find(id);
        return slot < 0 ? TNode{"", 0, kNoNode} : *last_[static_cast<size_t>(slot)];
    }

private:
    static std::vector<int32_t> IdsOf(const std::vector<TNode>& nodes)
    {
        std::vector<int32_t> ids;
        for (const TNode& node : nodes)
            ids.push_back(node.Id);
        return ids;
    }

    IdSlots slots_;
    std::vector<const TNode*> last_;
};

// Ids listed by the id they belong to, in the order they were given.
class IdLists {
public:
    explicit IdLists(const std::vector<std::pair<int32_t, int32_t>>& pairs) : owners_(OwnersOf(pairs))
    {
        std::vector<std::pair<int, int32_t>> numbered;
        for (const auto& [owner, id] : pairs)
            numbered.emplace_back(owners_.Find(owner), id);
        lists_ = Groups<int32_t>(owners_.Count(), numbered);
    }
    std::span<const int32_t> Of(int32_t owner) const { return lists_.Of(owners_.Find(owner)); }

private:
    static std::vector<int32_t> OwnersOf(const std::vector<std::pair<int32_t, int32_t>>& pairs)
    {
        std::vector<int32_t> owners;
        for (const auto& pair : pairs)
            owners.push_back(pair.first);
        return owners;
    }

    IdSlots owners_;
    Groups<int32_t> lists_;
};

std::vector<std::pair<int32_t, int32_t>> DaughtersByParent(const TRepresentation& output)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const TPair& pair : output.iDomRs)
        pairs.emplace_back(pair.first, pair.second);
    return pairs;
}

// Only the triples that start at an output ROOT: their targets are input nodes.
// The other direction (FromInput) starts at an input ROOT, whose id may equal
// an output ROOT's, since the two sides are numbered from the same start.
std::vector<std::pair<int32_t, int32_t>> InputTargetsByOutputRoot(const TRepresentation& output)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const TGTriple& triple : output.GRs)
        if (!triple.FromInput)
            pairs.emplace_back(triple.RootId, triple.TargetId);
    return pairs;
}

// What the IDENT scan looks up, indexed once per run. Lists keep the order of
// the output's arrays, so the first qualifying pair or triple is the same one
// a scan of the array would find.
struct IdentLookups {
    IdentLookups(const TRepresentation& constraint, const TCandidate& candidate)
        : constraintNodes(constraint), outputNodes(candidate.Output), inputNodes(candidate.Input),
          daughtersOf(DaughtersByParent(candidate.Output)),
          gTargetsOf(InputTargetsByOutputRoot(candidate.Output))
    {
    }

    NodesById constraintNodes, outputNodes, inputNodes;
    IdLists daughtersOf; // output iDomRs: dominated ids by dominating id
    IdLists gTargetsOf;  // output GRs from output ROOTs: input target ids by output root id
};

bool HasRoot(const TRepresentation& constraint)
{
    return std::any_of(constraint.Nodes.begin(), constraint.Nodes.end(),
                       [](const TNode& node) { return node.Name == kRootNode; });
}

void BindDaughters(TtRep& rep, int32_t rootId, const IdentLookups& lookups)
{
    for (TtRel& daughter : rep.iDomRs) {
        daughter.BoundFirst = rootId;
        const TNode wanted = lookups.constraintNodes.Get(daughter.Second);
        for (const int32_t candidate : lookups.daughtersOf.Of(rootId)) {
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
        for (const int32_t target : lookups.gTargetsOf.Of(rootId)) {
            if (SameNode(wanted, lookups.inputNodes.Get(target))) {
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
        if (node.Name == kRootNode) {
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

bool GetIdentViolations(const TRepresentation& constraint, const TCandidate& candidate, std::vector<TtRep>& vloci)
{
    try {
        if (!HasRoot(constraint))
            return true;
        const IdentLookups lookups(constraint, candidate);
        TtRep rep;
        for (const TNode& root : candidate.Output.Nodes) {
            if (root.Name != kRootNode)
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
