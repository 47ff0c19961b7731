/*
 * Builds constraint representations out of node ids picked in a tree. ConstraintFromSelection puts
 * the wanted ids in the representation's node order, appends copies of those nodes numbered 1, 2,
 * ..., and records each old id's new id in a Renumbering map. Each relation array is then copied
 * keeping only elements whose two ends are both in that map, translated to the new ids; which K
 * pairs and G triples are kept depends on the SelectionTree. IdentConstraintFromSelection
 * validates an output ROOT, its daughters and input features against the candidate, builds the
 * output part through ConstraintFromSelection, then appends the input features under a second
 * renumbering and ties each one to node 1.
 */
#include "trees/selection_constraint.h"

#include "model/node_kinds.h"
#include "model/node_store.h"
#include "trees/tree_editing.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace qm {

namespace {

const std::string kINodeName = "I";

// Old id -> new id, for the nodes kept.
using Renumbering = std::unordered_map<int32_t, int32_t>;

bool Contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The ids of the representation's nodes that are among the wanted ids, each
// once, in node order.
std::vector<int32_t> IdsInNodeOrder(const TRepresentation& rep, const std::vector<int32_t>& wanted)
{
    // The set makes each membership test constant time, and `seen` keeps a node id that appears
    // twice in rep.Nodes at its first position only. For example, wanted {5, 2, 5} over nodes 2,
    // 3, 5 gives {2, 5}.
    const std::unordered_set<int32_t> wantedSet(wanted.begin(), wanted.end());
    std::vector<int32_t> ids;
    std::unordered_set<int32_t> seen;
    for (const TNode& node : rep.Nodes)
        if (wantedSet.count(node.Id) && seen.insert(node.Id).second)
            ids.push_back(node.Id);
    return ids;
}

// Appends the nodes of the ids (as GetNodeById names them) with new ids
// counting on from the constraint's node count, and records the new ids.
void AppendNodes(const TRepresentation& from, const std::vector<int32_t>& ids, TRepresentation& constraint,
                 Renumbering& newIds)
{
    for (const int32_t id : ids) {
        TNode node = GetNodeById(from, id);
        // The new id is one more than the count before this node is added. A constraint that
        // already holds 3 nodes gives the next one id 4, so ids stay 1, 2, ... across several
        // calls.
        node.Id = static_cast<int32_t>(constraint.Nodes.size()) + 1;
        newIds[id] = node.Id;
        AddNode(constraint, node);
    }
}

// `keep` is asked only once both ends are found, and it receives the untranslated pair, so it can
// look the ends up in the source representation. Pairs with an unselected end are dropped, and
// array order is kept.
template <typename Keep>
void CopyPairs(const TPairs& from, const Renumbering& newIds, TPairs& to, Keep keep)
{
    for (const TPair& pair : from) {
        const auto first = newIds.find(pair.first);
        const auto second = newIds.find(pair.second);
        if (first != newIds.end() && second != newIds.end() && keep(pair))
            to.push_back(TPair{first->second, second->second});
    }
}

void CopyPairs(const TPairs& from, const Renumbering& newIds, TPairs& to)
{
    CopyPairs(from, newIds, to, [](const TPair&) { return true; });
}

bool StartsAtINode(const TRepresentation& rep, const TPair& pair)
{
    return std::any_of(rep.Nodes.begin(), rep.Nodes.end(),
                       [&](const TNode& node) { return node.Id == pair.first && node.Name == kINodeName; });
}

void CopyKPairs(const TRepresentation& rep, SelectionTree tree, const Renumbering& newIds, TPairs& to)
{
    switch (tree) {
    case SelectionTree::Constraint: CopyPairs(rep.KRs, newIds, to); break;
    case SelectionTree::Output:
        CopyPairs(rep.KRs, newIds, to, [&](const TPair& pair) { return StartsAtINode(rep, pair); });
        break;
    // Input K pairs are skipped because their second end is an output node, and output ids overlap
    // input ids.
    case SelectionTree::Input: break;
    }
}

// Only in the constraint do both ends of a G triple belong to the representation.
void CopyGTriples(const TRepresentation& rep, SelectionTree tree, const Renumbering& newIds, TGTriples& to)
{
    if (tree != SelectionTree::Constraint)
        return;
    for (const TGTriple& triple : rep.GRs) {
        const auto root = newIds.find(triple.RootId);
        const auto target = newIds.find(triple.TargetId);
        if (root != newIds.end() && target != newIds.end())
            to.push_back(TGTriple{triple.FromInput, root->second, target->second});
    }
}

bool IsRoot(const TRepresentation& rep, int32_t id)
{
    return std::any_of(rep.Nodes.begin(), rep.Nodes.end(),
                       [&](const TNode& node) { return node.Id == id && node.Name == kRootNode; });
}

bool HasPair(const TPairs& pairs, int32_t first, int32_t second)
{
    return std::find(pairs.begin(), pairs.end(), TPair{first, second}) != pairs.end();
}

// CorrRs pairs run input to output, so the first ends of the pairs whose second end is the output
// ROOT are its input correspondents.
std::vector<int32_t> InputCorrespondents(const TCandidate& candidate, int32_t outputRoot)
{
    std::vector<int32_t> roots;
    for (const TPair& pair : candidate.CorrRs)
        if (pair.second == outputRoot)
            roots.push_back(pair.first);
    return roots;
}

// Dominated by one of the ROOTs, read from DomRs as the output's G triples are built.
bool DominatedByOneOf(const TRepresentation& rep, const std::vector<int32_t>& roots, int32_t id)
{
    // Only DomRs is consulted. An input feature that appears only in iDomRs under a correspondent
    // fails this test.
    return std::any_of(roots.begin(), roots.end(), [&](int32_t root) { return HasPair(rep.DomRs, root, id); });
}

// The constraint is empty and the message non-empty, so Ok() is false.
SelectionConstraint Failure(const char* message) { return SelectionConstraint{{}, message}; }

} // namespace

std::vector<int32_t> SelectedNodeIds(const TreeModel& tree)
{
    const TreeItem* nodes = FindNodesItem(tree);
    std::vector<int32_t> ids;
    if (!nodes)
        return ids;
    // Only direct children of the Nodes item count. Labels without a readable id are skipped
    // silently, and their bad text is thrown away.
    for (const TreeItem* item : tree.SelectedItems()) {
        if (item->parent != nodes)
            continue;
        std::string badText;
        if (const std::optional<int32_t> id = ReadItemId(*item, badText))
            ids.push_back(*id);
    }
    return ids;
}

SelectionConstraint ConstraintFromSelection(const TRepresentation& rep, const std::vector<int32_t>& selectedIds,
                                            SelectionTree tree)
{
    const std::vector<int32_t> ids = IdsInNodeOrder(rep, selectedIds);
    // This also fails when every selected id is unknown to the representation.
    if (ids.empty())
        return Failure(kNoNodesSelectedMessage);
    SelectionConstraint made;
    TRepresentation& constraint = made.constraint;
    Renumbering newIds;
    AppendNodes(rep, ids, constraint, newIds);
    CopyPairs(rep.PrecRs, newIds, constraint.PrecRs);
    CopyPairs(rep.iPrecRs, newIds, constraint.iPrecRs);
    CopyPairs(rep.DomRs, newIds, constraint.DomRs);
    CopyPairs(rep.iDomRs, newIds, constraint.iDomRs);
    CopyKPairs(rep, tree, newIds, constraint.KRs);
    CopyGTriples(rep, tree, newIds, constraint.GRs);
    return made;
}

SelectionConstraint IdentConstraintFromSelection(const TCandidate& candidate, int32_t outputRoot,
                                                 const std::vector<int32_t>& outputFeatures,
                                                 const std::vector<int32_t>& inputFeatures)
{
    // The checks run in order, and the first one that fails picks the message.
    if (!IsRoot(candidate.Output, outputRoot))
        return Failure(kIdentNeedsOneOutputRootMessage);
    std::vector<int32_t> daughters;
    for (const int32_t id : outputFeatures) {
        // The ROOT among the features is skipped. Repeated features pass through here and are
        // dropped later by IdsInNodeOrder.
        if (id == outputRoot)
            continue;
        if (!HasPair(candidate.Output.iDomRs, outputRoot, id))
            return Failure(kIdentFeatureNotOfRootMessage);
        daughters.push_back(id);
    }
    if (inputFeatures.empty())
        return Failure(kIdentNeedsInputFeatureMessage);
    const std::vector<int32_t> correspondents = InputCorrespondents(candidate, outputRoot);
    if (correspondents.empty())
        return Failure(kIdentNoCorrespondentMessage);
    for (const int32_t id : inputFeatures)
        if (!DominatedByOneOf(candidate.Input, correspondents, id))
            return Failure(kIdentFeatureNotOfCorrespondentMessage);

    // The ROOT with its daughters is a selection of the output like any other
    // (ROOTs come before features in node order, so the ROOT becomes node 1).
    daughters.push_back(outputRoot);
    SelectionConstraint made = ConstraintFromSelection(candidate.Output, daughters, SelectionTree::Output);
    TRepresentation& constraint = made.constraint;
    // This index is where the input partners will start. A ROOT with two daughters gives 3 nodes,
    // so the input features get ids 4 and 5, and the triples (true, 1, 4) and (true, 1, 5).
    const size_t firstPartner = constraint.Nodes.size();
    Renumbering partnerIds;
    // A separate map is used because input ids overlap output ids. No input relations are copied,
    // so the G triples are the only link to these nodes.
    AppendNodes(candidate.Input, IdsInNodeOrder(candidate.Input, inputFeatures), constraint, partnerIds);
    for (size_t i = firstPartner; i < constraint.Nodes.size(); ++i)
        constraint.GRs.push_back(TGTriple{true, 1, constraint.Nodes[i].Id});
    return made;
}

SelectionConstraint IdentConstraintFromSelectedIds(const TCandidate& candidate,
                                                   const std::vector<int32_t>& outputIds,
                                                   const std::vector<int32_t>& inputIds)
{
    std::vector<int32_t> roots;
    std::vector<int32_t> features;
    for (const int32_t id : outputIds) {
        // ROOTs are deduplicated so that selecting the same ROOT twice still counts as one. Ids
        // that are not ROOTs, including unknown ids, become features and are rejected later by the
        // iDomRs check.
        if (IsRoot(candidate.Output, id)) {
            if (!Contains(roots, id))
                roots.push_back(id);
        } else {
            features.push_back(id);
        }
    }
    if (roots.size() != 1)
        return Failure(kIdentNeedsOneOutputRootMessage);
    return IdentConstraintFromSelection(candidate, roots.front(), features, inputIds);
}

} // namespace qm
