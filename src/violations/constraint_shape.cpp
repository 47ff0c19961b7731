/*
 * Reads a constraint into the shape the exact matcher searches with, or into a refusal sentence.
 * ShapeReader runs fixed passes, each on what the last built: nodes get positions (present first,
 * then absent), relation ids become positions, union-find places each node on a side and gathers
 * absent nodes into groups, present nodes are checked to be joined to the seed, and only then are
 * the search lists built. A refusal returns at once with the shape as far as it got, so its search
 * lists stay empty.
 */
#include "violations/constraint_shape.h"

#include "model/node_values.h"
#include "model/text.h"
#include "trees/labels.h"

#include <numeric>
#include <unordered_map>

namespace qm {

namespace {

// Sets joined by union, for sides and absent groups.
class JoinedSets {
public:
    // Each element starts as its own parent. Find halves the path as it climbs, pointing each
    // visited element at its grandparent; Join hangs a's root under b's root, with no ranks.
    explicit JoinedSets(size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), 0); }
    int Find(int x)
    {
        while (parent_[static_cast<size_t>(x)] != x)
            x = parent_[static_cast<size_t>(x)] = parent_[static_cast<size_t>(parent_[static_cast<size_t>(x)])];
        return x;
    }
    void Join(int a, int b) { parent_[static_cast<size_t>(Find(a))] = Find(b); }

private:
    std::vector<int> parent_;
};

bool JoinsOneSide(RelationKind kind)
{
    return kind == RelationKind::Precedence || kind == RelationKind::ImmediatePrecedence ||
           kind == RelationKind::Dominance || kind == RelationKind::ImmediateDominance;
}

std::string LabelOf(RelationKind kind, TPair ids)
{
    switch (kind) {
    case RelationKind::Precedence:
    case RelationKind::ImmediatePrecedence:
        return PrecedenceLabel(ids);
    case RelationKind::Dominance:
    case RelationKind::ImmediateDominance:
        return DominanceLabel(ids);
    case RelationKind::K:
        return KLabel(ids);
    case RelationKind::GFromOutput:
        return GLabel({false, ids.first, ids.second});
    case RelationKind::GFromInput:
        return GLabel({true, ids.first, ids.second});
    }
    return {};
}

// A relation as written, before its ids are resolved to nodes.
struct WrittenRelation {
    RelationKind kind;
    TPair ids;
    bool underAbsent;
};

// Templated so the same listing serves the constraint and its Absent part. Kinds come in a fixed
// order, PrecRs, iPrecRs, DomRs, iDomRs, KRs, then GRs, each in its array's order; this becomes
// the order of ConstraintShape::relations.
template <typename Arrays>
void ListRelations(const Arrays& rep, bool underAbsent, std::vector<WrittenRelation>& out)
{
    auto add = [&](RelationKind kind, const TPairs& pairs) {
        for (TPair pair : pairs)
            out.push_back({kind, pair, underAbsent});
    };
    add(RelationKind::Precedence, rep.PrecRs);
    add(RelationKind::ImmediatePrecedence, rep.iPrecRs);
    add(RelationKind::Dominance, rep.DomRs);
    add(RelationKind::ImmediateDominance, rep.iDomRs);
    add(RelationKind::K, rep.KRs);
    for (const TGTriple& triple : rep.GRs)
        out.push_back({triple.FromInput ? RelationKind::GFromInput : RelationKind::GFromOutput,
                       {triple.RootId, triple.TargetId}, underAbsent});
}

bool HasOpenValue(const std::vector<TNode>& nodes)
{
    for (const TNode& node : nodes)
        if (IsOpenValue(node.Value))
            return true;
    return false;
}

class ShapeReader {
public:
    explicit ShapeReader(const TRepresentation& constraint) : constraint_(constraint) {}

    ShapeReading Read()
    {
        ShapeReading reading;
        ConstraintShape& shape = reading.shape;
        // ResolveRelations looks ids up in the positions PlaceNodes stored, FindUnjoinedNode reads
        // the groups FormGroups set, and PlanSearch indexes the final relations, so it runs only
        // once nothing is refused.
        if (auto refusal = PlaceNodes(shape))
            return Refused(std::move(reading), *refusal);
        if (auto refusal = ResolveRelations())
            return Refused(std::move(reading), *refusal);
        if (!PlaceSides(shape))
            return Refused(std::move(reading), kSidesJoinedMessage);
        FormGroups(shape);
        if (auto refusal = FindUnjoinedNode(shape))
            return Refused(std::move(reading), *refusal);
        PlanSearch(shape);
        return reading;
    }

private:
    static ShapeReading Refused(ShapeReading reading, std::string sentence)
    {
        reading.refusal = std::move(sentence);
        return reading;
    }

    std::optional<std::string> PlaceNodes(ConstraintShape& shape)
    {
        for (const TNode& node : constraint_.Nodes)
            shape.nodes.push_back(node);
        shape.presentCount = static_cast<int>(shape.nodes.size());
        for (const TNode& node : constraint_.Absent.Nodes)
            shape.nodes.push_back(node);
        // A relation names the last node of its id, as a node lookup finds it.
        std::unordered_map<int32_t, bool> presentIds;
        for (int i = 0; i < static_cast<int>(shape.nodes.size()); ++i) {
            const int32_t id = shape.nodes[static_cast<size_t>(i)].Id;
            // positionOf_ is overwritten, so an id carried by several nodes resolves to the last;
            // an id both present and absent would resolve to the absent node, which the check
            // below refuses.
            positionOf_[id] = i;
            if (i < shape.presentCount)
                presentIds[id] = true;
        }
        for (const TNode& node : constraint_.Absent.Nodes)
            if (presentIds.count(node.Id))
                return FormatMessage(kBothPresentAndAbsentFormat, {std::to_string(node.Id)});
        // Every node starts with no group; FormGroups gives the absent ones theirs.
        shape.groupOf.assign(shape.nodes.size(), -1);
        return std::nullopt;
    }

    std::optional<std::string> ResolveRelations()
    {
        std::vector<WrittenRelation> written;
        ListRelations(constraint_, false, written);
        ListRelations(constraint_.Absent, true, written);
        for (const WrittenRelation& relation : written) {
            const auto first = positionOf_.find(relation.ids.first);
            const auto second = positionOf_.find(relation.ids.second);
            // The first relation with an unknown id ends the pass; its label, built from the
            // written ids, names it in the refusal.
            if (first == positionOf_.end() || second == positionOf_.end())
                return FormatMessage(kRelationNamesNoNodeFormat, {LabelOf(relation.kind, relation.ids)});
            resolved_.push_back({relation.kind, first->second, second->second, -1, relation.ids});
            underAbsent_.push_back(relation.underAbsent);
        }
        return std::nullopt;
    }

    // Each node gets the side its K and G relations give it, spread along
    // precedence and dominance; a node no relation places is an output node.
    bool PlaceSides(ConstraintShape& shape)
    {
        const size_t count = shape.nodes.size();
        // Precedence and dominance relations, present or absent, join their ends into one set that
        // must end up on one side.
        JoinedSets sameSide(count);
        for (const ShapeRelation& relation : resolved_)
            if (JoinsOneSide(relation.kind))
                sameSide.Join(relation.first, relation.second);
        std::vector<std::optional<NodeSide>> sideOfSet(count);
        // A set's side is fixed by the first relation that places any member; a later request for
        // the other side fails. Example: K from a (not named "I") to b puts a's set on Input and
        // b's on Output, so a precedence between a and b, having joined them, makes the second
        // place fail.
        auto place = [&](int node, NodeSide side) {
            std::optional<NodeSide>& placed = sideOfSet[static_cast<size_t>(sameSide.Find(node))];
            if (placed && *placed != side)
                return false;
            placed = side;
            return true;
        };
        for (const ShapeRelation& relation : resolved_) {
            bool placed = true;
            switch (relation.kind) {
            case RelationKind::K: {
                const bool placeholder = shape.nodes[static_cast<size_t>(relation.first)].Name == "I";
                placed = place(relation.first, placeholder ? NodeSide::Output : NodeSide::Input) &&
                         place(relation.second, NodeSide::Output);
                break;
            }
            case RelationKind::GFromOutput:
                placed = place(relation.first, NodeSide::Output) && place(relation.second, NodeSide::Input);
                break;
            case RelationKind::GFromInput:
                placed = place(relation.first, NodeSide::Input) && place(relation.second, NodeSide::Output);
                break;
            default:
                break;
            }
            if (!placed)
                return false;
        }
        // Sets that no K or G relation reached default to Output.
        for (size_t i = 0; i < count; ++i)
            shape.sides.push_back(sideOfSet[static_cast<size_t>(sameSide.Find(static_cast<int>(i)))].value_or(
                NodeSide::Output));
        return true;
    }

    // Absent nodes joined by relations form one group; a relation goes with the
    // group of an absent node it names, and a relation written under "Absent"
    // between two present nodes is a group of its own.
    void FormGroups(ConstraintShape& shape)
    {
        const auto isAbsent = [&](int node) { return node >= shape.presentCount; };
        JoinedSets joined(shape.nodes.size());
        // Only relations between two absent nodes join them; a relation from a present node to an
        // absent one joins nothing here but takes the absent node's group below.
        for (const ShapeRelation& relation : resolved_)
            if (isAbsent(relation.first) && isAbsent(relation.second))
                joined.Join(relation.first, relation.second);
        std::unordered_map<int, int> groupOfSet;
        // Groups are numbered in the order of each set's first absent node. Example: absent
        // positions 3 and 4 joined and 5 alone give groups 0, 0 and 1.
        for (int node = shape.presentCount; node < static_cast<int>(shape.nodes.size()); ++node) {
            const auto [entry, added] = groupOfSet.emplace(joined.Find(node), shape.groupCount);
            if (added)
                ++shape.groupCount;
            shape.groupOf[static_cast<size_t>(node)] = entry->second;
        }
        std::vector<ShapeRelation> present, absent;
        for (size_t i = 0; i < resolved_.size(); ++i) {
            ShapeRelation relation = resolved_[i];
            // The first end's group wins over the second's; a relation under Absent between two
            // present nodes gets a new number after the absent nodes' groups, group 2 in the
            // example above, and a present relation keeps -1.
            if (isAbsent(relation.first))
                relation.group = shape.groupOf[static_cast<size_t>(relation.first)];
            else if (isAbsent(relation.second))
                relation.group = shape.groupOf[static_cast<size_t>(relation.second)];
            else if (underAbsent_[i])
                relation.group = shape.groupCount++;
            (relation.group < 0 ? present : absent).push_back(relation);
        }
        shape.relations = std::move(present);
        shape.relations.insert(shape.relations.end(), absent.begin(), absent.end());
    }

    static void PlanSearch(ConstraintShape& shape)
    {
        shape.relationsOf.assign(shape.nodes.size(), {});
        shape.groupNodes.assign(static_cast<size_t>(shape.groupCount), {});
        shape.groupOwnRelations.assign(static_cast<size_t>(shape.groupCount), {});
        // A relation is listed once per node it names, so one from a node to itself appears once
        // in that node's list.
        for (size_t r = 0; r < shape.relations.size(); ++r) {
            const ShapeRelation& relation = shape.relations[r];
            shape.relationsOf[static_cast<size_t>(relation.first)].push_back(static_cast<int>(r));
            if (relation.second != relation.first)
                shape.relationsOf[static_cast<size_t>(relation.second)].push_back(static_cast<int>(r));
            // Such relations name no group node, so the group's search never meets them through
            // its nodes; GroupFound checks them before searching the group.
            if (relation.group >= 0 && relation.first < shape.presentCount && relation.second < shape.presentCount)
                shape.groupOwnRelations[static_cast<size_t>(relation.group)].push_back(static_cast<int>(r));
        }
        for (int node = shape.presentCount; node < static_cast<int>(shape.nodes.size()); ++node)
            shape.groupNodes[static_cast<size_t>(shape.groupOf[static_cast<size_t>(node)])].push_back(node);
    }

    std::optional<std::string> FindUnjoinedNode(const ConstraintShape& shape)
    {
        if (shape.presentCount == 0)
            return std::nullopt;
        JoinedSets joined(static_cast<size_t>(shape.presentCount));
        // Only present relations join, of any kind, K and G included; a present node reached only
        // through an absent group stays unjoined. Example: present A, B, C with only A-B refuses
        // C's id.
        for (const ShapeRelation& relation : shape.relations)
            if (relation.group < 0)
                joined.Join(relation.first, relation.second);
        // The first node, in position order, outside the seed's set is the one named.
        for (int node = 1; node < shape.presentCount; ++node)
            if (joined.Find(node) != joined.Find(0))
                return FormatMessage(kNodeNotJoinedFormat, {std::to_string(shape.nodes[static_cast<size_t>(node)].Id)});
        return std::nullopt;
    }

    const TRepresentation& constraint_;
    std::unordered_map<int32_t, int> positionOf_;
    std::vector<ShapeRelation> resolved_;
    std::vector<bool> underAbsent_;
};

} // namespace

bool IsExtendedConstraint(const TRepresentation& constraint)
{
    return !constraint.Absent.Empty() || HasOpenValue(constraint.Nodes);
}

ShapeReading ReadConstraintShape(const TRepresentation& constraint) { return ShapeReader(constraint).Read(); }

} // namespace qm
