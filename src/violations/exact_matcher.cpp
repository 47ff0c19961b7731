#include "violations/exact_matcher.h"

#include "model/node_values.h"

#include <algorithm>

namespace qm {

// ---- PairIndex ----------------------------------------------------------------

bool PairIndex::Holds(int32_t a, int32_t b) const
{
    // Either listing tells; one not made yet is made only when neither is.
    if (after_ && before_) {
        const std::span<const int32_t> afterA = After(a);
        const std::span<const int32_t> beforeB = Before(b);
        if (afterA.size() <= beforeB.size())
            return std::find(afterA.begin(), afterA.end(), b) != afterA.end();
        return std::find(beforeB.begin(), beforeB.end(), a) != beforeB.end();
    }
    if (before_) {
        const std::span<const int32_t> beforeB = Before(b);
        return std::find(beforeB.begin(), beforeB.end(), a) != beforeB.end();
    }
    const std::span<const int32_t> afterA = After(a);
    return std::find(afterA.begin(), afterA.end(), b) != afterA.end();
}

// ---- CandidateIndex ----------------------------------------------------------------

namespace {
constexpr size_t kSameSideKinds = 4;

size_t SlotOf(NodeSide side, RelationKind kind)
{
    const auto k = static_cast<size_t>(kind);
    return k < kSameSideKinds ? static_cast<size_t>(side) * kSameSideKinds + k : 2 * kSameSideKinds + (k - kSameSideKinds);
}

const TPairs& SameSidePairs(const TRepresentation& rep, RelationKind kind)
{
    switch (kind) {
    case RelationKind::Precedence:
        return rep.PrecRs;
    case RelationKind::ImmediatePrecedence:
        return rep.iPrecRs;
    case RelationKind::Dominance:
        return rep.DomRs;
    default:
        return rep.iDomRs;
    }
}

TPairs GPairs(const TGTriples& triples, bool fromInput)
{
    TPairs pairs;
    for (const TGTriple& triple : triples)
        if (triple.FromInput == fromInput)
            pairs.push_back({triple.RootId, triple.TargetId});
    return pairs;
}
} // namespace

CandidateIndex::CandidateIndex(const TCandidate& candidate) : candidate_(candidate) {}

const TRepresentation& CandidateIndex::Side(NodeSide side) const
{
    return side == NodeSide::Input ? candidate_.Input : candidate_.Output;
}

CandidateIndex::SideNodes& CandidateIndex::BuildNodes(NodeSide side)
{
    const std::vector<TNode>& nodes = Side(side).Nodes;
    std::vector<int32_t> ids;
    ids.reserve(nodes.size());
    for (const TNode& node : nodes)
        ids.push_back(node.Id);
    auto built = std::make_unique<SideNodes>();
    built->ids = IdSlots(ids);
    std::vector<std::pair<int, int>> byId;
    byId.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        byId.emplace_back(built->ids.Find(nodes[i].Id), static_cast<int>(i));
    built->byId = Groups<int>(built->ids.Count(), byId);
    nodes_[static_cast<size_t>(side)] = std::move(built);
    return *nodes_[static_cast<size_t>(side)];
}

std::span<const int> CandidateIndex::NodesNamed(NodeSide side, const std::string& name)
{
    return Named(side, name).positions;
}

const std::vector<char>& CandidateIndex::NameMask(NodeSide side, const std::string& name)
{
    return Named(side, name).mask;
}

CandidateIndex::NamedNodes& CandidateIndex::Named(NodeSide side, const std::string& name)
{
    // A name is listed the first time it is asked for: constraints ask for
    // few of the many names a candidate has.
    SideNodes& nodes = NodesOf(side);
    const auto [found, added] = nodes.byName.try_emplace(name);
    if (added) {
        const std::vector<TNode>& sideNodes = Side(side).Nodes;
        found->second.mask.assign(sideNodes.size(), 0);
        for (size_t i = 0; i < sideNodes.size(); ++i) {
            if (sideNodes[i].Name == name) {
                found->second.positions.push_back(static_cast<int>(i));
                found->second.mask[i] = 1;
            }
        }
    }
    return found->second;
}

const OutputIndex& CandidateIndex::ClosureIndex()
{
    if (!closureIndex_)
        closureIndex_ = std::make_unique<OutputIndex>(candidate_.Output);
    return *closureIndex_;
}

const PairIndex& CandidateIndex::Pairs(NodeSide side, RelationKind kind)
{
    std::unique_ptr<PairIndex>& built = pairs_[SlotOf(side, kind)];
    if (!built) {
        switch (kind) {
        case RelationKind::K:
            built = std::make_unique<PairIndex>(candidate_.Output.KRs);
            break;
        case RelationKind::GFromOutput:
            built = std::make_unique<PairIndex>(GPairs(candidate_.Output.GRs, false));
            break;
        case RelationKind::GFromInput:
            built = std::make_unique<PairIndex>(GPairs(candidate_.Output.GRs, true));
            break;
        default:
            built = std::make_unique<PairIndex>(SameSidePairs(Side(side), kind));
            break;
        }
    }
    return *built;
}

// ---- The search ----------------------------------------------------------------

namespace {

// A group number standing for the present part.
constexpr int kPresent = -1;

class BindingSearch {
public:
    BindingSearch(const ConstraintShape& shape, CandidateIndex& index, SearchBudget& budget)
        : shape_(shape), index_(index), budget_(budget), position_(shape.nodes.size(), -1),
          boundId_(shape.nodes.size(), kNoNode), tried_(shape.nodes.size()),
          named_(shape.nodes.size())
    {
        for (NodeSide side : {NodeSide::Output, NodeSide::Input})
            uses_[static_cast<size_t>(side)].assign(index.IdCount(side), 0);
    }

    std::optional<Binding> FirstUnblocked(int seedPosition)
    {
        for (int node = 0; node < static_cast<int>(position_.size()); ++node)
            if (Assigned(node))
                Unassign(node);
        if (shape_.presentCount == 0 || !Fits(0, seedPosition, kPresent))
            return std::nullopt;
        Assign(0, seedPosition);
        if (!SearchPresent(1) || budget_.Exhausted())
            return std::nullopt;
        return Binding(position_.begin(), position_.begin() + shape_.presentCount);
    }

private:
    NodeSide SideOf(int node) const { return shape_.sides[static_cast<size_t>(node)]; }
    const TNode& CandidateNode(int node, int position) const
    {
        return index_.Side(SideOf(node)).Nodes[static_cast<size_t>(position)];
    }
    bool Assigned(int node) const { return position_[static_cast<size_t>(node)] >= 0; }

    int& UsesOf(int node, int32_t id)
    {
        const NodeSide side = SideOf(node);
        return uses_[static_cast<size_t>(side)][static_cast<size_t>(index_.IdNumber(side, id))];
    }

    void Assign(int node, int position)
    {
        position_[static_cast<size_t>(node)] = position;
        boundId_[static_cast<size_t>(node)] = CandidateNode(node, position).Id;
        ++UsesOf(node, boundId_[static_cast<size_t>(node)]);
    }
    void Unassign(int node)
    {
        --UsesOf(node, boundId_[static_cast<size_t>(node)]);
        position_[static_cast<size_t>(node)] = -1;
        boundId_[static_cast<size_t>(node)] = kNoNode;
    }

    // Both members of a K or G relation are looked up by id in the output's
    // arrays; the side only tells precedence and dominance where to look.
    bool Holds(const ShapeRelation& relation) const
    {
        const PairIndex& pairs = index_.Pairs(SideOf(relation.first), relation.kind);
        return pairs.Holds(boundId_[static_cast<size_t>(relation.first)], boundId_[static_cast<size_t>(relation.second)]);
    }

    // A variable has one value for its plain nodes and another for its negated ones.
    bool VariableFits(int node, int32_t value) const
    {
        const std::optional<VariableValue> mine = VariableOfValue(shape_.nodes[static_cast<size_t>(node)].Value);
        if (!mine)
            return true;
        for (size_t other = 0; other < shape_.nodes.size(); ++other) {
            if (!Assigned(static_cast<int>(other)))
                continue;
            const std::optional<VariableValue> theirs = VariableOfValue(shape_.nodes[other].Value);
            if (!theirs || theirs->letter != mine->letter || (theirs->negated && mine->negated))
                continue;
            const int32_t otherValue = CandidateNode(static_cast<int>(other), position_[other]).Value;
            if ((theirs->negated == mine->negated) != (otherValue == value))
                return false;
        }
        return true;
    }

    bool LabelFits(int node, const TNode& candidate) const
    {
        const TNode& wanted = shape_.nodes[static_cast<size_t>(node)];
        if (candidate.Name != wanted.Name)
            return false;
        if (wanted.Value == kAnyValue)
            return true;
        if (VariableOfValue(wanted.Value))
            return VariableFits(node, candidate.Value);
        return candidate.Value == wanted.Value;
    }

    // Asked before the node is assigned: whether another node of its side has the id.
    bool UsedElsewhere(int node, int32_t id) { return UsesOf(node, id) > 0; }

    // Whether the node can take the candidate node at the position, given what
    // is assigned: label, a node no other constraint node has, and every
    // relation of the scope to an assigned node (or to itself).
    bool Fits(int node, int position, int scope)
    {
        --budget_.stepsLeft;
        const TNode& candidate = CandidateNode(node, position);
        if (candidate.Id == kNoNode || !LabelFits(node, candidate) || UsedElsewhere(node, candidate.Id))
            return false;
        auto idOf = [&](int member) { return member == node ? candidate.Id : boundId_[static_cast<size_t>(member)]; };
        for (int r : shape_.relationsOf[static_cast<size_t>(node)]) {
            const ShapeRelation& relation = shape_.relations[static_cast<size_t>(r)];
            if (relation.group != scope)
                continue;
            const int other = relation.first == node ? relation.second : relation.first;
            if (other != node && !Assigned(other))
                continue;
            if (!index_.Pairs(SideOf(relation.first), relation.kind).Holds(idOf(relation.first), idOf(relation.second)))
                return false;
        }
        return true;
    }

    // Candidate positions for the node, in Nodes order: the partners of an
    // assigned node through the scope's relation with the fewest of them, or
    // every node of the name when no relation reaches an assigned node. A few
    // partners are sorted out again each time, into the node's own list (a
    // node is tried at one depth of the search at a time, so its list stays
    // as it is while it is walked); many partners are worked out once per
    // search, by relation end and partner, since a wide search asks for them
    // again and again.
    std::span<const int> CandidatesFor(int node, int scope)
    {
        int fewestRelation = -1;
        bool nodeFirst = false;
        std::span<const int32_t> fewest;
        for (int r : shape_.relationsOf[static_cast<size_t>(node)]) {
            const ShapeRelation& relation = shape_.relations[static_cast<size_t>(r)];
            const int other = relation.first == node ? relation.second : relation.first;
            if (relation.group != scope || other == node || !Assigned(other))
                continue;
            const PairIndex& pairs = index_.Pairs(SideOf(relation.first), relation.kind);
            const int32_t otherId = boundId_[static_cast<size_t>(other)];
            const bool first = relation.first == node;
            const std::span<const int32_t> partners = first ? pairs.Before(otherId) : pairs.After(otherId);
            if (fewestRelation < 0 || partners.size() < fewest.size()) {
                fewest = partners;
                fewestRelation = r;
                nodeFirst = first;
            }
        }
        if (fewestRelation < 0)
            return NamedLike(node).positions; // kept by the index, never changed
        if (fewest.size() <= kPartnersSortedEachTime) {
            std::vector<int>& positions = tried_[static_cast<size_t>(node)];
            positions.clear();
            CollectNamedPartners(node, fewest, positions);
            return positions;
        }
        const ShapeRelation& relation = shape_.relations[static_cast<size_t>(fewestRelation)];
        const int32_t otherId = boundId_[static_cast<size_t>(nodeFirst ? relation.second : relation.first)];
        const uint64_t key = (static_cast<uint64_t>(fewestRelation) << 33) | (static_cast<uint64_t>(nodeFirst) << 32) |
                             static_cast<uint32_t>(otherId);
        const auto [entry, added] = partnersSeen_.try_emplace(key);
        if (added)
            CollectNamedPartners(node, fewest, entry->second);
        return entry->second;
    }

    // The candidate nodes with the constraint node's name, looked up by name
    // once per search: the index keeps them as long as it lives.
    struct NamedNodes {
        std::span<const int> positions;
        const std::vector<char>* mask = nullptr;
    };
    const NamedNodes& NamedLike(int node)
    {
        NamedNodes& named = named_[static_cast<size_t>(node)];
        if (!named.mask) {
            const std::string& name = shape_.nodes[static_cast<size_t>(node)].Name;
            named.positions = index_.NodesNamed(SideOf(node), name);
            named.mask = &index_.NameMask(SideOf(node), name);
        }
        return named;
    }

    // The positions of the nodes with the ids and the node's name, sorted, each once.
    void CollectNamedPartners(int node, std::span<const int32_t> ids, std::vector<int>& positions)
    {
        const std::vector<char>& named = *NamedLike(node).mask;
        for (int32_t id : ids)
            for (int position : index_.NodesWithId(SideOf(node), id))
                if (named[static_cast<size_t>(position)])
                    positions.push_back(position);
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    }

    // Binds the present nodes from `next` on; true when a binding was found
    // that no group blocks (it stays assigned) or the budget ran out.
    bool SearchPresent(int next)
    {
        if (budget_.Exhausted())
            return true;
        if (next == shape_.presentCount)
            return !Blocked();
        for (int position : CandidatesFor(next, kPresent)) {
            if (!Fits(next, position, kPresent))
                continue;
            Assign(next, position);
            if (SearchPresent(next + 1))
                return true;
            Unassign(next);
        }
        return false;
    }

    bool Blocked()
    {
        for (int group = 0; group < shape_.groupCount; ++group)
            if (GroupFound(group))
                return true;
        return false;
    }

    bool GroupFound(int group)
    {
        for (int r : shape_.groupOwnRelations[static_cast<size_t>(group)])
            if (!Holds(shape_.relations[static_cast<size_t>(r)]))
                return false;
        return SearchGroup(shape_.groupNodes[static_cast<size_t>(group)], 0, group);
    }

    // Binds the group's nodes from `next` on, and unbinds them again: only
    // whether they can all be bound matters.
    bool SearchGroup(const std::vector<int>& nodes, size_t next, int group)
    {
        if (budget_.Exhausted())
            return false;
        if (next == nodes.size())
            return true;
        const int node = nodes[next];
        for (int position : CandidatesFor(node, group)) {
            if (!Fits(node, position, group))
                continue;
            Assign(node, position);
            const bool found = SearchGroup(nodes, next + 1, group);
            Unassign(node);
            if (found)
                return true;
        }
        return false;
    }

    const ConstraintShape& shape_;
    CandidateIndex& index_;
    SearchBudget& budget_;
    std::vector<int> position_;
    std::vector<int32_t> boundId_;
    std::array<std::vector<int>, 2> uses_; // per side, per id number: how many assigned nodes have it
    std::unordered_map<uint64_t, std::vector<int>> partnersSeen_; // by relation, direction and partner id
    std::vector<std::vector<int>> tried_; // per constraint node: its few partners sorted out last
    std::vector<NamedNodes> named_;       // per constraint node
};

int32_t BoundIdOf(const ConstraintShape& shape, CandidateIndex& index, const Binding& binding, int node)
{
    const TRepresentation& side = index.Side(shape.sides[static_cast<size_t>(node)]);
    return side.Nodes[static_cast<size_t>(binding[static_cast<size_t>(node)])].Id;
}

TtRel BoundRelation(const ConstraintShape& shape, CandidateIndex& index, const Binding& binding,
                    const ShapeRelation& relation)
{
    return TtRel{BoundIdOf(shape, index, binding, relation.first), BoundIdOf(shape, index, binding, relation.second),
                 relation.ids.first, relation.ids.second};
}

TtNode BoundNode(const ConstraintShape& shape, CandidateIndex& index, const Binding& binding, int node,
                 bool valueFound)
{
    const TNode& wanted = shape.nodes[static_cast<size_t>(node)];
    const NodeSide side = shape.sides[static_cast<size_t>(node)];
    const TNode& found = index.Side(side).Nodes[static_cast<size_t>(binding[static_cast<size_t>(node)])];
    return TtNode{found.Id, wanted.Id, valueFound ? found.Value : wanted.Value, wanted.Name, side == NodeSide::Input};
}

} // namespace

class ExactSearch::Search : public BindingSearch {
    using BindingSearch::BindingSearch;
};

ExactSearch::ExactSearch(const ConstraintShape& shape, CandidateIndex& index, SearchBudget& budget)
    : search_(std::make_unique<Search>(shape, index, budget))
{
}

ExactSearch::~ExactSearch() = default;

std::optional<Binding> ExactSearch::FirstUnblocked(int seedPosition) { return search_->FirstUnblocked(seedPosition); }

TtRep ListExtendedMark(const ConstraintShape& shape, CandidateIndex& index, const Binding& binding)
{
    TtRep mark;
    for (int node = 0; node < shape.presentCount; ++node)
        mark.Nodes.push_back(BoundNode(shape, index, binding, node, true));
    for (const ShapeRelation& relation : shape.relations) {
        if (relation.group != kPresent)
            continue;
        const TtRel bound = BoundRelation(shape, index, binding, relation);
        switch (relation.kind) {
        case RelationKind::Precedence:
            mark.PrecRs.push_back(bound);
            break;
        case RelationKind::ImmediatePrecedence:
            mark.iPrecRs.push_back(bound);
            break;
        case RelationKind::Dominance:
            mark.DomRs.push_back(bound);
            break;
        case RelationKind::ImmediateDominance:
            mark.iDomRs.push_back(bound);
            break;
        case RelationKind::K:
            mark.KRs.push_back(bound);
            break;
        case RelationKind::GFromOutput:
        case RelationKind::GFromInput:
            mark.GRs.push_back(TtGRel{relation.kind == RelationKind::GFromInput, bound.BoundFirst, bound.BoundSecond,
                                      bound.First, bound.Second});
            break;
        }
    }
    return mark;
}

TtRep ListGeneralMark(const ConstraintShape& shape, CandidateIndex& index, const Binding& binding)
{
    TtRep mark;
    for (int node = 0; node < shape.presentCount; ++node)
        mark.Nodes.push_back(BoundNode(shape, index, binding, node, false));
    for (const ShapeRelation& relation : shape.relations) {
        if (relation.kind == RelationKind::ImmediatePrecedence)
            mark.iPrecRs.push_back(BoundRelation(shape, index, binding, relation));
        else if (relation.kind == RelationKind::ImmediateDominance)
            mark.iDomRs.push_back(BoundRelation(shape, index, binding, relation));
    }
    return mark;
}

bool MatchExactly(const ConstraintShape& shape, CandidateIndex& index, std::vector<TtRep>& vloci,
                  SearchBudget& budget)
{
    if (shape.presentCount == 0)
        return true;
    const TNode& seed = shape.nodes[0];
    ExactSearch search(shape, index, budget);
    for (int position : index.NodesNamed(shape.sides[0], seed.Name)) {
        if (std::optional<Binding> binding = search.FirstUnblocked(position))
            vloci.push_back(ListExtendedMark(shape, index, *binding));
        if (budget.Exhausted())
            return false;
    }
    return true;
}

} // namespace qm
