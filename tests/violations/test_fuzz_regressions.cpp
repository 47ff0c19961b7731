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

// Two constraint nodes share the id 2. Each pass of the propagation gives a
// bound relation end's id to the first unbound node of its id, whatever that
// node's label, so one relation binds both nodes, one pass after the other.
TEST(HandMadeConstraints, NodesSharingAnIdAreAllBoundThroughOneRelation)
{
    const TNode voiced = Feature("voice", 1, 2);
    const TNode voiceless = Feature("voice", 0, 2);
    const TCandidate candidate =
        WithOutput(Rep({Root(1), Feature("voice", 1, 5), Feature("voice", 0, 6)}, {}, {{1, 5}, {1, 6}}));
    // The relation is extended towards the last node of id 2 (voiceless: 6).
    const TtRep locus = Working({Bound(1, Root(1)), Bound(6, voiced), Bound(6, voiceless)}, {}, {Rel(1, 6, 1, 2)});
    EXPECT_EQ(Loci(Rep({Root(1), voiced, voiceless}, {}, {{1, 2}}), candidate), std::vector<TtRep>{locus});
}

TEST(HandMadeConstraints, ARelationToAnIdNoNodeHasIsNeverCompleted)
{
    // The end toward 99 looks for an output node labelled like a constraint
    // node that does not exist (value -1, no name): none is, not even the
    // node 7 that the output names but lacks.
    const TCandidate candidate = WithOutput(Rep({Root(1), Feature("voice", 1, 5)}, {{1, 7}}, {{1, 5}, {1, 7}}));
    EXPECT_EQ(Loci(Rep({Root(1)}, {{1, 99}}, {}), candidate), std::vector<TtRep>{});
    EXPECT_EQ(Loci(Rep({Root(1)}, {}, {{1, 99}}), candidate), std::vector<TtRep>{});
    EXPECT_EQ(Loci(Rep({Root(1)}, {}, {{99, 1}}), candidate), std::vector<TtRep>{});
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
