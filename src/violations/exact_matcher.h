#pragma once
// The exact matcher: finds, for each candidate node that could stand for the
// constraint's first present node (the seed), whether some binding of all the
// present nodes exists that no absent group blocks. A binding maps every
// present node to a distinct candidate node of its side with the same name
// and a fitting value ("*" takes any value, a variable one value for all its
// plain nodes and another for its negated ones) such that every present
// relation holds in the candidate. An absent group blocks a binding when its
// own nodes can be bound too, to other candidate nodes, so that every one of
// its relations holds.
//
// Bindings are tried in order (constraint nodes in order, each trying candidate
// nodes in the candidate's Nodes order), so the binding a mark lists is the
// first unblocked one. What this must give is defined by the brute-force
// enumeration of the tests (tests/support/literal_exact.h); the tests compare
// the two on random constraints and candidates.

#include "model/id_index.h"
#include "model/representation.h"
#include "violations/constraint_shape.h"
#include "violations/matcher.h"
#include "violations/working_rep.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

// The pairs of one relation array, listed by either member. Each listing is
// made the first time it is asked for: a search often walks a relation one
// way only, and the closures of precedence and dominance are long.
class PairIndex {
public:
    explicit PairIndex(const TPairs& pairs) : pairs_(&pairs) {}
    explicit PairIndex(TPairs&& pairs) : owned_(std::move(pairs)), pairs_(&owned_) {}
    PairIndex(const PairIndex&) = delete;
    PairIndex& operator=(const PairIndex&) = delete;

    // Second members of the pairs whose first member is the id, in array order.
    std::span<const int32_t> After(int32_t first) const { return Listed(after_, PartnersById::Key::First).Of(first); }
    // First members of the pairs whose second member is the id, in array order.
    std::span<const int32_t> Before(int32_t second) const
    {
        return Listed(before_, PartnersById::Key::Second).Of(second);
    }
    bool Holds(int32_t a, int32_t b) const;

private:
    const PartnersById& Listed(std::unique_ptr<PartnersById>& listing, PartnersById::Key key) const
    {
        if (!listing)
            listing = std::make_unique<PartnersById>(*pairs_, key);
        return *listing;
    }

    TPairs owned_;        // the pairs when the index was given them to keep
    const TPairs* pairs_; // must stay as it is while the index is used
    mutable std::unique_ptr<PartnersById> after_, before_;
};

// What matching asks of one candidate, built once and shared by every
// constraint matched against it; each relation array is indexed the first time
// a constraint needs it. Not for use by two threads at once.
class CandidateIndex {
public:
    explicit CandidateIndex(const TCandidate& candidate);

    const TRepresentation& Side(NodeSide side) const;
    // Positions in the side's Nodes of the nodes with the id, in Nodes order.
    std::span<const int> NodesWithId(NodeSide side, int32_t id)
    {
        SideNodes& nodes = NodesOf(side);
        return nodes.byId.Of(nodes.ids.Find(id));
    }
    // The ids of the side's nodes numbered from 0: the number of one, and how many there are.
    int IdNumber(NodeSide side, int32_t id) { return NodesOf(side).ids.Find(id); }
    size_t IdCount(NodeSide side) { return NodesOf(side).ids.Count(); }
    // Positions in the side's Nodes of the nodes with the name, in Nodes order;
    // kept, unchanged, as long as the index.
    std::span<const int> NodesNamed(NodeSide side, const std::string& name);
    // By position in the side's Nodes: 1 where the node has the name.
    const std::vector<char>& NameMask(NodeSide side, const std::string& name);
    // The array a relation of the kind is looked for in: the side's own for
    // precedence and dominance, the output's K pairs and G triples otherwise.
    const PairIndex& Pairs(NodeSide side, RelationKind kind);
    // The output as the greedy closure looks it up.
    const OutputIndex& ClosureIndex();

private:
    struct NamedNodes {
        std::vector<int> positions;
        std::vector<char> mask;
    };
    struct SideNodes {
        IdSlots ids{std::vector<int32_t>{}};
        Groups<int> byId;
        std::unordered_map<std::string, NamedNodes> byName; // filled a name at a time, as asked
    };
    NamedNodes& Named(NodeSide side, const std::string& name);
    // Asked for again and again in a search: built the first time.
    SideNodes& NodesOf(NodeSide side)
    {
        const std::unique_ptr<SideNodes>& built = nodes_[static_cast<size_t>(side)];
        return built ? *built : BuildNodes(side);
    }
    SideNodes& BuildNodes(NodeSide side);

    const TCandidate& candidate_;
    std::array<std::unique_ptr<SideNodes>, 2> nodes_;
    std::array<std::unique_ptr<PairIndex>, 2 * 4 + 3> pairs_;
    std::unique_ptr<OutputIndex> closureIndex_;
};

// Up to this many partners of a node in one relation, the search sorts them
// out again each time it needs them, which costs less than keeping them; more
// it works out once per search.
inline constexpr size_t kPartnersSortedEachTime = 8;

// Steps of the search allowed for one constraint against one candidate: a
// step is one candidate node tried for one constraint node.
struct SearchBudget {
    long stepsLeft = 5'000'000;
    bool Exhausted() const { return stepsLeft < 0; }
};

inline constexpr const char* kTooOpenMessage =
    "The constraint is too open to search: give more of its values or relations.";

// The positions of a binding of the present nodes, each in the Nodes of its side.
using Binding = std::vector<int>;

// The search for one constraint against one candidate, ready for any number of seeds.
class ExactSearch {
public:
    ExactSearch(const ConstraintShape& shape, CandidateIndex& index, SearchBudget& budget);
    ~ExactSearch();
    ExactSearch(const ExactSearch&) = delete;
    ExactSearch& operator=(const ExactSearch&) = delete;

    // The first binding with the seed on the candidate node at seedPosition (in
    // the seed side's Nodes) that no absent group blocks; nullopt when there is
    // none or the budget ran out first (budget.Exhausted() tells which).
    std::optional<Binding> FirstUnblocked(int seedPosition);

private:
    class Search;
    std::unique_ptr<Search> search_;
};

// A mark of a constraint that uses open values or absence: every present node
// with the bound node's own value, and every present relation, with bound ids.
TtRep ListExtendedMark(const ConstraintShape& shape, CandidateIndex& index, const Binding& binding);

// A mark of the general path found by the search: nodes and immediate
// relations only, as the closure's marks are listed.
TtRep ListGeneralMark(const ConstraintShape& shape, CandidateIndex& index, const Binding& binding);

// Every seed of the constraint's first present node, in its side's Nodes
// order; one extended mark per seed with an unblocked binding. False when the
// budget ran out (the marks found before stay).
bool MatchExactly(const ConstraintShape& shape, CandidateIndex& index, std::vector<TtRep>& vloci,
                  SearchBudget& budget);

} // namespace qm
