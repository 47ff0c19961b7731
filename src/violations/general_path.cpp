/*
 * For each seed of the constraint's first node, the greedy closure is tried first and its mark is
 * kept when ClosureMarkHolds accepts it. Otherwise the exact search's first unblocked binding is
 * listed instead. ClosureMarkHolds needs every node bound to a distinct output node and every
 * shape relation to hold in the output. Each immediate relation must also match, in order, the
 * ends the mark lists. One closure engine and one search serve all seeds and share the index and
 * budget.
 */
#include "violations/general_path.h"

#include "violations/matcher.h"

#include <algorithm>

namespace qm {

namespace {

// The immediate relations of the mark, in the order the shape lists them.
const TtRel* MarkRelation(const TtRep& mark, RelationKind kind, size_t& precSeen, size_t& domSeen)
{
    // Each immediate kind has its own counter, so the nth immediate precedence of the shape is
    // compared with the nth entry of iPrecRs; null once that list runs out.
    if (kind == RelationKind::ImmediatePrecedence)
        return precSeen < mark.iPrecRs.size() ? &mark.iPrecRs[precSeen++] : nullptr;
    return domSeen < mark.iDomRs.size() ? &mark.iDomRs[domSeen++] : nullptr;
}

bool BindsDistinctOutputNodes(const ConstraintShape& shape, const TtRep& mark)
{
    std::vector<int32_t> bound;
    for (size_t node = 0; node < mark.Nodes.size(); ++node) {
        // A node on the input side or left unbound rejects the mark outright.
        if (shape.sides[node] != NodeSide::Output || mark.Nodes[node].BoundId == kNoNode)
            return false;
        bound.push_back(mark.Nodes[node].BoundId);
    }
    // Sorting puts equal ids side by side: bindings 4, 9, 4 become 4, 4, 9, and adjacent_find
    // reports the repeat.
    std::sort(bound.begin(), bound.end());
    return std::adjacent_find(bound.begin(), bound.end()) == bound.end();
}

} // namespace

bool ClosureMarkHolds(const ConstraintShape& shape, CandidateIndex& index, const TtRep& mark)
{
    if (!BindsDistinctOutputNodes(shape, mark))
        return false;
    size_t precSeen = 0, domSeen = 0;
    for (const ShapeRelation& relation : shape.relations) {
        const int32_t first = mark.Nodes[static_cast<size_t>(relation.first)].BoundId;
        const int32_t second = mark.Nodes[static_cast<size_t>(relation.second)].BoundId;
        // Holds checks the kind's whole array, so non-immediate precedence, dominance and K
        // relations are checked too.
        if (!index.Pairs(NodeSide::Output, relation.kind).Holds(first, second))
            return false;
        // An immediate relation's ends, as the mark lists them, are those of its nodes.
        if (relation.kind == RelationKind::ImmediatePrecedence || relation.kind == RelationKind::ImmediateDominance) {
            const TtRel* listed = MarkRelation(mark, relation.kind, precSeen, domSeen);
            if (!listed || listed->BoundFirst != first || listed->BoundSecond != second)
                return false;
        }
    }
    return true;
}

bool MatchGeneralPathMended(const TRepresentation& constraint, const ConstraintShape& shape, CandidateIndex& index,
                            std::vector<TtRep>& vloci, SearchBudget& budget)
{
    const NodeSide seedSide = shape.sides.at(0);
    const std::vector<TNode>& seeds = index.Side(seedSide).Nodes;
    // The closure knows only the output; a seed on the input is for the search alone.
    const bool closureApplies = seedSide == NodeSide::Output;
    TtRep closureShape;
    StartWorkingRep(constraint, closureShape);
    ClosureEngine engine(closureShape, index.ClosureIndex());
    ExactSearch search(shape, index, budget);
    for (size_t position = 0; position < seeds.size(); ++position) {
        if (!SameNode(seeds[position], shape.nodes[0]))
            continue;
        // A false CloseSeed, or a mark that fails the check, falls through to the exact search.
        if (closureApplies && engine.CloseSeed(0, seeds[position].Id)) {
            TtRep mark = closureShape;
            engine.WriteBindings(mark);
            if (ClosureMarkHolds(shape, index, mark)) {
                vloci.push_back(std::move(mark));
                continue;
            }
        }
        if (std::optional<Binding> binding = search.FirstUnblocked(static_cast<int>(position)))
            vloci.push_back(ListGeneralMark(shape, index, *binding));
        // Tested after each seed, so marks already pushed stay when the budget runs out.
        if (budget.Exhausted())
            return false;
    }
    return true;
}

} // namespace qm
