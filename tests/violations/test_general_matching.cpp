// The general path: seeding, the greedy closure and the loci it stores.
// Every single closure here is computed both by the fast closure and by the
// literal closure that defines it (its operations one by one), which must agree.

#include "rep_builders.h"
#include "rep_printing.h"

#include "support/literal_closure.h"
#include "violations/matcher.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace qm::testing;

TtRep Seeded(const TRepresentation& constraint, int32_t seedId)
{
    TtRep rep;
    StartWorkingRep(constraint, rep);
    rep.Nodes.at(0).BoundId = seedId;
    return rep;
}

TtRep Closed(const TRepresentation& output, TtRep rep)
{
    TtRep stepwise = rep;
    literal::Close(output, stepwise);
    CloseWorkingRep(output, rep);
    EXPECT_EQ(rep, stepwise);
    return rep;
}

std::vector<TtRep> Loci(const TRepresentation& constraint, const TRepresentation& output)
{
    std::vector<TtRep> loci;
    MatchGeneralPath(constraint, output, loci);
    return loci;
}

const TNode kVoice3 = Feature("voice", 1, 3);

TEST(GeneralMatching, TwoRootsAndAVoicedSecondAreFoundTwiceInThreeRoots)
{
    const TRepresentation constraint = Rep({Root(1), Root(2), kVoice3}, {{1, 2}}, {{2, 3}});
    const TRepresentation output =
        Rep({Root(1), Root(2), Root(3), Feature("voice", 0, 4), Feature("voice", 1, 5), Feature("voice", 1, 6)},
            {{1, 2}, {2, 3}}, {{1, 4}, {2, 5}, {3, 6}});

    const TtRep first =
        Working({Bound(1, Root(1)), Bound(2, Root(2)), Bound(5, kVoice3)}, {Rel(1, 2, 1, 2)}, {Rel(2, 5, 2, 3)});
    const TtRep second =
        Working({Bound(2, Root(1)), Bound(3, Root(2)), Bound(6, kVoice3)}, {Rel(2, 3, 1, 2)}, {Rel(3, 6, 2, 3)});
    EXPECT_EQ(Loci(constraint, output), (std::vector<TtRep>{first, second}));

    // The last ROOT has nothing after it: its closure stops with the second ROOT unbound.
    const TtRep third = Closed(output, Seeded(constraint, 3));
    EXPECT_EQ(third.Nodes[1].BoundId, kNoNode);
    EXPECT_FALSE(literal::Complete(third));
    std::vector<TtRep> loci;
    EXPECT_FALSE(MatchFromSeed(constraint, output, Root(3), 0, loci));
    EXPECT_TRUE(loci.empty());
    EXPECT_TRUE(MatchFromSeed(constraint, output, Root(2), 0, loci));
    EXPECT_EQ(loci, std::vector<TtRep>{second});
}

// ROOT 1 precedes two ROOTs and dominates two voiced nodes: one locus, with the
// first precedence pair and the last dominance pair of the output.
TEST(GeneralMatching, FirstPrecedencePairAndLastDominancePairMakeTheOnlyLocus)
{
    const TRepresentation constraint = Rep({Root(1), Root(2), kVoice3}, {{1, 2}}, {{1, 3}});
    const TRepresentation output = Rep({Root(1), Root(2), Root(3), Feature("voice", 1, 4), Feature("voice", 1, 5)},
                                       {{1, 2}, {1, 3}}, {{1, 4}, {1, 5}});
    const TtRep only =
        Working({Bound(1, Root(1)), Bound(2, Root(2)), Bound(5, kVoice3)}, {Rel(1, 2, 1, 2)}, {Rel(1, 5, 1, 3)});
    EXPECT_EQ(Loci(constraint, output), std::vector<TtRep>{only});
}

// The constraint relates its seed to node 2 by precedence and by dominance.
// Precedence is extended first and binds node 2; node 2 is never rebound, so
// dominance then either finds the pair to that very node or goes its own way.
TEST(GeneralMatching, PrecedenceIsExtendedFirstAndItsBindingStays)
{
    const TNode x2 = Feature("x", 0, 2);
    const TRepresentation constraint = Rep({Root(1), x2}, {{1, 2}}, {{1, 2}});
    struct Case {
        const char* name;
        TPairs outputDominance;
        TtRel expectedDominance;
        bool complete;
    };
    const Case cases[] = {
        {"dominance of the precedence partner exists", {{10, 20}, {10, 30}}, Rel(10, 20, 1, 2), true},
        {"only another node is dominated", {{10, 30}}, Rel(10, 30, 1, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRepresentation output =
            Rep({Root(10), Feature("x", 0, 20), Feature("x", 0, 30)}, {{10, 20}}, c.outputDominance);
        const TtRep closed = Closed(output, Seeded(constraint, 10));
        const TtRep expected = Working({Bound(10, Root(1)), Bound(20, x2)}, {Rel(10, 20, 1, 2)}, {c.expectedDominance});
        EXPECT_EQ(closed, expected);
        EXPECT_EQ(literal::Complete(closed), c.complete);
        EXPECT_EQ(Loci(constraint, output).size(), c.complete ? 1u : 0u);
    }
}

// A half-bound precedence element that cannot be extended ends the closure,
// although the dominance element could have been extended.
TEST(GeneralMatching, AStuckPrecedenceElementStopsTheClosure)
{
    const TRepresentation constraint = Rep({Root(1), Root(2), kVoice3}, {{1, 2}}, {{1, 3}});
    const TRepresentation output = Rep({Root(10), Feature("voice", 1, 11)}, {}, {{10, 11}});
    const TtRep closed = Closed(output, Seeded(constraint, 10));
    const TtRep expected =
        Working({Bound(10, Root(1)), Bound(-1, Root(2)), Bound(-1, kVoice3)}, {Rel(10, -1, 1, 2)}, {Rel(10, -1, 1, 3)});
    EXPECT_EQ(closed, expected);
    EXPECT_TRUE(Loci(constraint, output).empty());
}

// The seed is the second member of the precedence pair: the element is
// extended backwards, along the first output pair that ends at the seed.
TEST(GeneralMatching, PrecedenceIsExtendedFromItsSecondEnd)
{
    const TRepresentation constraint = Rep({Root(2), Root(1)}, {{1, 2}}, {});
    const TRepresentation output = Rep({Root(5), Root(6), Root(7)}, {{6, 7}, {5, 7}}, {});
    const TtRep only = Working({Bound(7, Root(2)), Bound(6, Root(1))}, {Rel(6, 7, 1, 2)}, {});
    EXPECT_EQ(Loci(constraint, output), std::vector<TtRep>{only});
}

TEST(GeneralMatching, ANodeThatNoRelationReachesIsNeverBound)
{
    const TRepresentation constraint = Rep({Root(1), kVoice3}, {}, {});
    const TRepresentation output = Rep({Root(1), Feature("voice", 1, 3)}, {}, {{1, 3}});
    EXPECT_EQ(Closed(output, Seeded(constraint, 1)).Nodes[1].BoundId, kNoNode);
    EXPECT_TRUE(Loci(constraint, output).empty());
}

// Only output nodes equal to the first constraint node in Name and Value are
// tried; a constraint of that one node is complete at each of them.
TEST(GeneralMatching, SeedsAreTheOutputNodesEqualToTheFirstConstraintNode)
{
    const TRepresentation output =
        Rep({Root(4), TNode{"MORA", 1, 5}, TNode{"MORA", 0, 6}, Root(7), TNode{"mora", 1, 8}}, {{4, 7}}, {{5, 4}});
    struct Case {
        TNode first;
        std::vector<int32_t> boundSeeds;
    };
    const Case cases[] = {
        {Root(1), {4, 7}},
        {TNode{"MORA", 1, 1}, {5}},
        {TNode{"MORA", 0, 1}, {6}},
        {TNode{"voice", 1, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.Name + " " + std::to_string(c.first.Value));
        const std::vector<TtRep> loci = Loci(Rep({c.first}, {}, {}), output);
        std::vector<int32_t> seeds;
        for (const TtRep& locus : loci)
            seeds.push_back(locus.Nodes.at(0).BoundId);
        EXPECT_EQ(seeds, c.boundSeeds);
    }
}

TEST(GeneralMatching, AConstraintWithoutNodesFailsOnlyWhenThereIsASeedToTry)
{
    std::vector<TtRep> loci;
    EXPECT_NO_THROW(MatchGeneralPath(TRepresentation{}, TRepresentation{}, loci));
    EXPECT_THROW(MatchGeneralPath(TRepresentation{}, Rep({Root(1)}, {}, {}), loci), std::out_of_range);
    EXPECT_TRUE(loci.empty());
}

// ---- The literal closure's operations one by one -----------------------------------
// What the definition says in the cases that decide a binding.

// Binding relation ends: the first end needs no check while the second is
// unbound; the second, bound in the same pass, is checked against the output.
TEST(WorkingRepOperations, UpdateRelsFromNodesChecksTheSecondEndAgainstTheOutput)
{
    const TtRep start = Working({Bound(10, Root(1)), Bound(20, Root(2))}, {Rel(-1, -1, 1, 2)}, {});
    struct Case {
        const char* name;
        TPairs outputPrecedence;
        TtRel expected;
    };
    const Case cases[] = {
        {"pair in the output", {{10, 20}}, Rel(10, 20, 1, 2)},
        {"pair missing", {{20, 10}}, Rel(10, -1, 1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TtRep rep = start;
        EXPECT_TRUE(literal::UpdateRels(Rep({Root(10), Root(20)}, c.outputPrecedence, {}), rep));
        EXPECT_EQ(rep.iPrecRs.at(0), c.expected);
    }
}

// Two nodes share an id: each pass gives a bound end to the first unbound one.
TEST(WorkingRepOperations, UpdateNodesFromRelsBindsTheFirstUnboundNodeOfTheId)
{
    TtRep rep = Working({Bound(-1, Root(5)), Bound(-1, Root(5)), Bound(30, Root(7))}, {}, {Rel(10, 20, 5, 7)});
    EXPECT_TRUE(literal::UpdateNodes(rep));
    EXPECT_EQ(rep.Nodes[0].BoundId, 10);
    EXPECT_EQ(rep.Nodes[1].BoundId, kNoNode);
    EXPECT_EQ(rep.Nodes[2].BoundId, 30) << "a bound node keeps its id";
    EXPECT_TRUE(literal::UpdateNodes(rep));
    EXPECT_EQ(rep.Nodes[1].BoundId, 10);
    EXPECT_FALSE(literal::UpdateNodes(rep));
}

// The bound ends need only be bound ids of some node, not of the node they name.
TEST(WorkingRepOperations, CompleteStructureAsksOnlyThatEndsAreBoundIds)
{
    const std::vector<TtNode> nodes{Bound(10, Root(1)), Bound(20, Root(2)), Bound(30, Root(3))};
    struct Case {
        const char* name;
        std::vector<TtNode> nodes;
        TtRel dominance;
        bool complete;
    };
    const Case cases[] = {
        {"end bound to another node's id", nodes, Rel(10, 30, 1, 2), true},
        {"end bound to no node's id", nodes, Rel(10, 40, 1, 2), false},
        {"end unbound", nodes, Rel(10, -1, 1, 2), false},
        {"node unbound", {Bound(10, Root(1)), Bound(20, Root(2)), Bound(-1, Root(3))}, Rel(10, 20, 1, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(literal::Complete(Working(c.nodes, {}, {c.dominance})), c.complete);
    }
}

TEST(WorkingRepOperations, AWorkingNodeIsLookedUpAsTheLastNodeOfTheId)
{
    const std::vector<TtNode> nodes{Bound(-1, Feature("a", 1, 4)), Bound(-1, Feature("b", 0, 4))};
    int32_t value = 0;
    std::string name;
    literal::WorkingNodeLabel(nodes, 4, value, name);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(name, "b");
    literal::WorkingNodeLabel(nodes, 5, value, name);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(name, "");
}

} // namespace
} // namespace qm
