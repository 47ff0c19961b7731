// Hand-made constraints and candidates of the shapes the violations fuzz
// target feeds the command (a loaded tree file can hold any of them): shared
// ids, ids no node has, a relation from a node to itself, the id -1. Each
// expected list of loci is worked out by hand from the matching rules.

#include "rep_builders.h"
#include "rep_printing.h"

#include "violations/violations.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace qm::testing;

std::vector<TtRep> Loci(const TRepresentation& constraint, const TCandidate& candidate)
{
    std::vector<TtRep> loci;
    EXPECT_EQ(FindViolationLoci(constraint, candidate, loci), MatchOutcome::Done);
    return loci;
}

TCandidate WithOutput(TRepresentation output)
{
    TCandidate candidate;
    candidate.Output = std::move(output);
    return candidate;
}

// Output ROOT 1 precedes ROOT 2, and ROOT 2 precedes itself.
TEST(HandMadeConstraints, ARelationFromANodeToItselfNeedsThatVeryPairInTheOutput)
{
    const TRepresentation constraint = Rep({Root(1)}, {{1, 1}}, {});
    const TCandidate candidate = WithOutput(Rep({Root(1), Root(2)}, {{1, 2}, {2, 2}}, {}));
    // Seed 1: the pair (1, 1) is not in the output, so the element is
    // extended along (1, 2), and 2 is no bound node: incomplete.
    const TtRep atTwo = Working({Bound(2, Root(1))}, {Rel(2, 2, 1, 1)}, {});
    EXPECT_EQ(Loci(constraint, candidate), std::vector<TtRep>{atTwo});
}

// Two constraint nodes share the id 2. The closure gives a bound relation
// end's id to every node of its id, whatever its label, so its one mark binds
// the output's voiceless 6 to both, the voiced one included: a wrong mark.
// A relation names the last node of its id, so the voiced node is joined to
// nothing and the constraint is refused with that reason.
TEST(HandMadeConstraints, NodesSharingAnIdAreRefusedInsteadOfBoundTwice)
{
    const TNode voiced = Feature("voice", 1, 2);
    const TNode voiceless = Feature("voice", 0, 2);
    const TCandidate candidate =
        WithOutput(Rep({Root(1), Feature("voice", 1, 5), Feature("voice", 0, 6)}, {}, {{1, 5}, {1, 6}}));
    std::vector<TtRep> loci;
    const MatchResult result = MatchConstraint(Rep({Root(1), voiced, voiceless}, {}, {{1, 2}}), candidate, loci);
    EXPECT_EQ(result.outcome, MatchOutcome::Refused);
    EXPECT_EQ(result.message, "Node 2 is not joined to the rest of the constraint.");
    EXPECT_TRUE(loci.empty());
}

// A relation toward an id no node has could never be bound: 0 marks without
// a word. Such a constraint is refused, naming the relation as the tree shows it.
TEST(HandMadeConstraints, ARelationToAnIdNoNodeHasRefusesTheConstraint)
{
    const TCandidate candidate = WithOutput(Rep({Root(1), Feature("voice", 1, 5)}, {{1, 7}}, {{1, 5}, {1, 7}}));
    struct Case { TRepresentation constraint; const char* message; };
    const Case cases[] = {
        {Rep({Root(1)}, {{1, 99}}, {}), "The relation 1 < 99 names no node of the constraint."},
        {Rep({Root(1)}, {}, {{1, 99}}), "The relation 1 ^ 99 names no node of the constraint."},
        {Rep({Root(1)}, {}, {{99, 1}}), "The relation 99 ^ 1 names no node of the constraint."},
    };
    for (const Case& c : cases) {
        std::vector<TtRep> loci;
        const MatchResult result = MatchConstraint(c.constraint, candidate, loci);
        EXPECT_EQ(result.outcome, MatchOutcome::Refused) << c.message;
        EXPECT_EQ(result.message, c.message);
        EXPECT_TRUE(loci.empty());
    }
}

// -1 means "unbound" in a working representation, so an output node with
// that id (only a hand-made tree can have one) is tried but never binds.
TEST(HandMadeConstraints, AnOutputNodeWithIdMinusOneYieldsNoLocus)
{
    const TCandidate candidate = WithOutput(Rep({Root(-1), Root(1)}, {}, {}));
    EXPECT_EQ(Loci(Rep({Root(3)}, {}, {}), candidate), std::vector<TtRep>{Working({Bound(1, Root(3))}, {}, {})});
}

// A G target that neither the constraint nor the candidate has reads as a
// node with an empty name and value 0 on both sides, so the two match.
TEST(HandMadeConstraints, IdentTargetsThatNoNodeHasMatchEachOther)
{
    const TRepresentation constraint = Rep({Root(1)}, {}, {}, {TGTriple{true, 1, 99}});
    const TCandidate candidate = WithOutput(Rep({Root(1)}, {}, {}, {TGTriple{false, 1, 50}}));
    const TtRep locus = Working({Bound(1, Root(1))}, {}, {}, {TtGRel{true, 1, 50, 1, 99}});
    EXPECT_EQ(Loci(constraint, candidate), std::vector<TtRep>{locus});

    // A target the input has is looked up there and no longer matches.
    TCandidate withInput = candidate;
    withInput.Input = Rep({Root(1), Feature("voice", 0, 50)}, {}, {{1, 50}});
    EXPECT_EQ(Loci(constraint, withInput), std::vector<TtRep>{});
}

} // namespace
} // namespace qm
