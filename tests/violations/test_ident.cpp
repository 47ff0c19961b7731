// The IDENT matcher: one constraint ROOT, its daughters found among an output
// ROOT's daughters, its G partners among that ROOT's G targets.

#include "rep_builders.h"
#include "rep_printing.h"

#include "violations/ident.h"
#include "violations/violations.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace qm::testing;

TtGRel G(bool fromInput, int32_t boundFirst, int32_t boundSecond, int32_t first, int32_t second)
{
    return TtGRel{fromInput, boundFirst, boundSecond, first, second};
}

std::vector<TtRep> IdentLoci(const TRepresentation& constraint, const TCandidate& candidate)
{
    std::vector<TtRep> loci;
    EXPECT_TRUE(GetIdentViolations(constraint, candidate, loci));
    return loci;
}

// Output ROOT 1 keeps its voicing (voice 7, +) while its input correspondent
// has voice 5 (-): the G partner is found in the input.
TEST(IdentMatching, AVoicedOutputRootWithAVoicelessCorrespondentIsOneLocus)
{
    const TRepresentation constraint =
        Rep({Root(1), Feature("voice", 1, 2), Feature("voice", 0, 3)}, {}, {{1, 2}}, {TGTriple{false, 1, 3}});
    TCandidate candidate;
    candidate.Input = Rep({Root(1), Feature("voice", 0, 5)}, {}, {{1, 5}});
    candidate.Output =
        Rep({Root(1), Feature("voice", 1, 7)}, {}, {{1, 7}}, {TGTriple{true, 1, 7}, TGTriple{false, 1, 5}});

    const TtRep expected = Working({Bound(1, Root(1))}, {}, {Rel(1, 7, 1, 2)}, {G(false, 1, 5, 1, 3)});
    EXPECT_EQ(IdentLoci(constraint, candidate), std::vector<TtRep>{expected});

    std::vector<TtRep> viaCommand{TtRep{}};
    EXPECT_EQ(FindViolationLoci(constraint, candidate, viaCommand), MatchOutcome::Done);
    EXPECT_EQ(viaCommand, std::vector<TtRep>{expected});
}

// With G relations the IDENT matcher decides, even where the general path
// would have found the constraint: its locus has the one ROOT node.
TEST(IdentMatching, GRelationsSendTheConstraintToTheIdentMatcher)
{
    TCandidate candidate;
    candidate.Output = Rep({Root(1), Feature("voice", 1, 2)}, {}, {{1, 2}});
    TRepresentation constraint = Rep({Root(1), Feature("voice", 1, 2)}, {}, {{1, 2}});
    std::vector<TtRep> loci;
    EXPECT_EQ(FindViolationLoci(constraint, candidate, loci), MatchOutcome::Done);
    EXPECT_EQ(loci, std::vector<TtRep>{
                        Working({Bound(1, Root(1)), Bound(2, Feature("voice", 1, 2))}, {}, {Rel(1, 2, 1, 2)})});

    constraint.GRs.push_back(TGTriple{false, 1, 2});
    EXPECT_EQ(FindViolationLoci(constraint, candidate, loci), MatchOutcome::Done);
    EXPECT_EQ(loci, std::vector<TtRep>{Working({Bound(1, Root(1))}, {}, {Rel(1, 2, 1, 2)}, {G(false, 1, 2, 1, 2)})});
}

TEST(IdentMatching, TheLastConstraintRootIsTheOneMatched)
{
    const TRepresentation constraint =
        Rep({Root(1), Feature("voice", 1, 2), Root(4), Feature("nasal", 1, 5), Feature("voice", 0, 6)}, {},
            {{1, 2}, {4, 5}}, {TGTriple{false, 1, 2}, TGTriple{false, 4, 6}});
    TCandidate candidate;
    candidate.Input = Rep({Root(1), Feature("voice", 0, 9)}, {}, {{1, 9}});
    candidate.Output = Rep({Root(1), Feature("nasal", 1, 8)}, {}, {{1, 8}}, {TGTriple{false, 1, 9}});

    const TtRep expected = Working({Bound(1, Root(4))}, {}, {Rel(1, 8, 4, 5)}, {G(false, 1, 9, 4, 6)});
    EXPECT_EQ(IdentLoci(constraint, candidate), std::vector<TtRep>{expected});
}

// A G partner that is also a daughter of the constraint ROOT takes the
// daughter found, and is not looked for among the G targets.
TEST(IdentMatching, AGPartnerThatIsADaughterSharesItsBinding)
{
    const TRepresentation constraint = Rep({Root(1), Feature("voice", 1, 2)}, {}, {{1, 2}}, {TGTriple{true, 1, 2}});
    TCandidate candidate;
    candidate.Input = Rep({Root(1), Feature("voice", 1, 5)}, {}, {{1, 5}});
    candidate.Output = Rep({Root(1), Feature("voice", 1, 7)}, {}, {{1, 7}}, {TGTriple{false, 1, 5}});

    const TtRep expected = Working({Bound(1, Root(1))}, {}, {Rel(1, 7, 1, 2)}, {G(true, 1, 7, 1, 2)});
    EXPECT_EQ(IdentLoci(constraint, candidate), std::vector<TtRep>{expected});
}

// Only the triples that start at the tried output ROOT count, and their
// targets are input nodes, whatever the output holds under the same id.
TEST(IdentMatching, AGTargetIsTheInputNodeOfATripleFromTheOutputRoot)
{
    const TRepresentation constraint = Rep({Root(1), Feature("voice", 0, 3)}, {}, {}, {TGTriple{false, 1, 3}});
    TCandidate candidate;
    candidate.Input = Rep({Root(1), Feature("voice", 0, 7)}, {}, {{1, 7}});
    candidate.Output = Rep({Root(1), Feature("voice", 1, 7)}, {}, {{1, 7}}, {TGTriple{false, 1, 7}});
    const TtRep expected = Working({Bound(1, Root(1))}, {}, {}, {G(false, 1, 7, 1, 3)});
    EXPECT_EQ(IdentLoci(constraint, candidate), std::vector<TtRep>{expected}) << "input voice 7 is -";

    // A triple from input ROOT 1 (FromInput) is another segment's, even though
    // output ROOT 1 has the same number.
    candidate.Input.Nodes.push_back(Feature("voice", 0, 8));
    candidate.Output.GRs = {TGTriple{true, 1, 8}};
    EXPECT_TRUE(IdentLoci(constraint, candidate).empty());
}

// Several daughters and G targets qualify: the first in the output's arrays
// wins, and the ROOT still gives a single locus.
TEST(IdentMatching, TheFirstQualifyingDaughterAndGTargetAreBound)
{
    const TRepresentation constraint =
        Rep({Root(1), Feature("voice", 1, 2), Feature("nasal", 1, 3)}, {}, {{1, 2}}, {TGTriple{false, 1, 3}});
    TCandidate candidate;
    candidate.Input = Rep({Root(1), Feature("nasal", 1, 9), Feature("nasal", 1, 10)}, {}, {{1, 9}, {1, 10}});
    candidate.Output = Rep({Root(1), Feature("voice", 1, 7), Feature("voice", 1, 8)}, {}, {{1, 8}, {1, 7}},
                           {TGTriple{false, 1, 10}, TGTriple{false, 1, 9}});
    const TtRep expected = Working({Bound(1, Root(1))}, {}, {Rel(1, 8, 1, 2)}, {G(false, 1, 10, 1, 3)});
    EXPECT_EQ(IdentLoci(constraint, candidate), std::vector<TtRep>{expected});
}

// Which output nodes are tried: exactly those named "ROOT", in output order.
// A constraint ROOT with no pairs or triples of its own is found at each.
TEST(IdentMatching, EveryOutputRootIsTriedOnce)
{
    const TRepresentation constraint = Rep({Root(1), Root(2)}, {}, {}, {TGTriple{false, 1, 2}}); // ROOT 2 is used
    TCandidate candidate;
    candidate.Output = Rep({Root(3), TNode{"Root", 0, 4}, TNode{"ROOT", 1, 5}, Feature("voice", 1, 6)}, {}, {});
    const std::vector<TtRep> loci = IdentLoci(constraint, candidate);
    ASSERT_EQ(loci.size(), 2u);
    EXPECT_EQ(loci[0], Working({Bound(3, Root(2))}, {}, {}));
    EXPECT_EQ(loci[1], Working({Bound(5, Root(2))}, {}, {}));

    candidate.Output = Rep({Feature("voice", 1, 6)}, {}, {});
    EXPECT_TRUE(IdentLoci(constraint, candidate).empty());
}

// Without a ROOT there is nothing to compare: no loci, rather than a locus at
// every output ROOT.
TEST(IdentMatching, AConstraintWithoutRootHasNoLoci)
{
    const TRepresentation constraint = Rep({Feature("voice", 1, 1)}, {}, {}, {TGTriple{false, 0, 1}});
    TCandidate candidate;
    candidate.Output = Rep({Root(1), Root(2)}, {{1, 2}}, {}, {TGTriple{false, 1, 1}});
    EXPECT_TRUE(IdentLoci(constraint, candidate).empty());
}

TEST(IdentMatching, AnUnfoundPartnerMeansNoLocus)
{
    const TRepresentation constraint =
        Rep({Root(1), Feature("voice", 1, 2), Feature("nasal", 0, 3)}, {}, {{1, 2}}, {TGTriple{false, 1, 3}});
    TCandidate candidate;
    candidate.Input = Rep({Root(1), Feature("nasal", 0, 5)}, {}, {{1, 5}});
    candidate.Output = Rep({Root(1), Feature("voice", 0, 7), Root(2), Feature("voice", 1, 8)}, {{1, 2}},
                           {{1, 7}, {2, 8}}, {TGTriple{false, 1, 5}});
    EXPECT_TRUE(IdentLoci(constraint, candidate).empty()) << "ROOT 1 is voiceless, ROOT 2 has no G target";
}

TEST(IdentMatching, BuildIdentRepKeepsOneNodeAndTheRootsOwnRelations)
{
    const TRepresentation constraint = Rep({Root(1), Feature("voice", 1, 2), Root(3), Feature("nasal", 1, 4)}, {},
                                           {{1, 2}, {3, 4}, {3, 1}}, {TGTriple{true, 1, 2}, TGTriple{true, 3, 4}});
    TtRep rep = Working({Bound(9, Root(7)), Bound(8, Root(8))}, {}, {Rel(9, 8, 7, 8)}, {G(false, 9, 8, 7, 8)});
    BuildIdentRep(constraint, rep);
    EXPECT_EQ(rep, Working({Bound(9, Root(3))}, {}, {Rel(-1, -1, 3, 4), Rel(-1, -1, 3, 1)}, {G(true, -1, -1, 3, 4)}));
}

} // namespace
} // namespace qm
