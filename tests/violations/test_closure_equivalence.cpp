// The fast closure against the plain scans, on thousands of random cases. The
// result must be identical field for field: bindings, first/last choices,
// which seeds give loci and in which order.

#include "literal_closure.h"
#include "random_reps.h"
#include "rep_printing.h"

#include "violations/closure.h"
#include "violations/matcher.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using testing::RandomReps;

// How much of the matching a run of random cases actually exercised, so that
// a generator that stopped producing matches cannot pass unnoticed.
struct Coverage {
    int cases = 0;
    int casesWithLoci = 0;
    int casesWithoutLoci = 0;
    void Count(const std::vector<TtRep>& loci)
    {
        ++cases;
        (loci.empty() ? casesWithoutLoci : casesWithLoci)++;
    }
};

void ExpectSameLoci(const TRepresentation& constraint, const TRepresentation& output, Coverage& coverage, uint32_t seed)
{
    const std::vector<TtRep> expected = literal::GeneralPathLoci(constraint, output);
    std::vector<TtRep> found;
    MatchGeneralPath(constraint, output, found);
    ASSERT_EQ(found, expected) << "random case " << seed;
    coverage.Count(expected);
}

TEST(ClosureEquivalence, TypedLikeFormsGiveTheSameLoci)
{
    Coverage coverage;
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        RandomReps random(seed);
        const auto segments = random.Segments(random.Int(1, 14), random.Int(1, 4));
        const TRepresentation output = random.Typed(segments, random.Chance(0.5));
        const TRepresentation constraint = random.TypedConstraint(segments);
        ExpectSameLoci(constraint, output, coverage, seed);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(coverage.casesWithLoci, coverage.cases / 4);
    EXPECT_GT(coverage.casesWithoutLoci, coverage.cases / 20);
}

TEST(ClosureEquivalence, LongTypedOutputsGiveTheSameLoci)
{
    Coverage coverage;
    for (uint32_t seed = 0; seed < 150; ++seed) {
        RandomReps random(100000 + seed);
        const auto segments = random.Segments(random.Int(30, 50), random.Int(2, 3));
        const TRepresentation output = random.Typed(segments, random.Chance(0.5));
        const TRepresentation constraint = random.TypedConstraint(segments);
        ExpectSameLoci(constraint, output, coverage, 100000 + seed);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(coverage.casesWithLoci, coverage.cases / 4);
}

// Ids far apart (and negative), as a hand-edited tree may have them.
TRepresentation SpreadIds(TRepresentation rep)
{
    auto spread = [](int32_t id) { return id * 1000003 - 7; };
    for (TNode& node : rep.Nodes)
        node.Id = spread(node.Id);
    for (TPairs* pairs : {&rep.iPrecRs, &rep.iDomRs})
        for (TPair& pair : *pairs)
            pair = TPair{spread(pair.first), spread(pair.second)};
    return rep;
}

TEST(ClosureEquivalence, HandMadeRepresentationsGiveTheSameLoci)
{
    Coverage coverage;
    for (uint32_t seed = 0; seed < 4000; ++seed) {
        RandomReps random(200000 + seed);
        TRepresentation output = random.HandMade(12, 10, 14, 11);
        TRepresentation constraint = seed % 4 == 0 ? random.HandMade(6, 5, 5, 6) : random.HandMadeFrom(output);
        if (seed % 8 == 1) {
            output = SpreadIds(output);
            constraint = SpreadIds(constraint);
        }
        ExpectSameLoci(constraint, output, coverage, 200000 + seed);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(coverage.casesWithLoci, coverage.cases / 10);
}

// Closures from any state: several nodes bound, ends bound beforehand,
// bindings that disagree with each other or name ids the output lacks.
TEST(ClosureEquivalence, ClosuresFromArbitraryStatesAreTheSame)
{
    int changedByClosure = 0;
    for (uint32_t seed = 0; seed < 4000; ++seed) {
        RandomReps random(300000 + seed);
        TRepresentation constraint, output;
        if (seed % 2 == 0) {
            output = random.HandMade(12, 10, 16, 11);
            constraint = seed % 4 == 0 ? random.HandMade(7, 5, 6, 6) : random.HandMadeFrom(output);
        } else {
            const auto segments = random.Segments(random.Int(1, 10), random.Int(1, 3));
            output = random.Typed(segments, random.Chance(0.5));
            constraint = random.TypedConstraint(segments);
        }
        TtRep start;
        InitializetRep(constraint, start);
        random.BindAtRandom(start, output, 0.3, seed % 4 == 1 ? 0.0 : 0.15);

        TtRep expected = start;
        literal::Close(output, expected);
        TtRep fast = start;
        CloseWorkingRep(output, fast);
        ASSERT_EQ(fast, expected) << "random case " << seed << ", from " << ::testing::PrintToString(start);

        // The operations one by one, composed as the closure is defined.
        TtRep stepwise = start;
        UpdateRelsFromNodes(output, stepwise);
        while (FillPartialRel(output, stepwise)) {
        }
        ASSERT_EQ(stepwise, expected) << "random case " << seed;
        EXPECT_EQ(CompleteStructure(fast), literal::Complete(expected)) << "random case " << seed;
        changedByClosure += fast != start;
    }
    EXPECT_GT(changedByClosure, 1000);
}

// Each operation, from random states, against its plain definition.
TEST(ClosureEquivalence, EachOperationMatchesItsDefinition)
{
    int filledPrec = 0, filledDom = 0;
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        RandomReps random(400000 + seed);
        const TRepresentation output = random.HandMade(12, 10, 16, 11);
        const TRepresentation constraint = random.HandMadeFrom(output);
        TtRep start;
        InitializetRep(constraint, start);
        random.BindAtRandom(start, output, 0.4, 0.3);

        TtRep ours = start, theirs = start;
        EXPECT_EQ(UpdateRelsFromNodes(output, ours), literal::UpdateRels(output, theirs));
        EXPECT_EQ(ours, theirs) << "UpdateRelsFromNodes, random case " << seed;

        ours = theirs = start;
        EXPECT_EQ(UpdateNodesFromRels(ours), literal::UpdateNodes(theirs));
        EXPECT_EQ(ours, theirs) << "UpdateNodesFromRels, random case " << seed;

        EXPECT_EQ(PartialPrecExists(start), literal::FirstHalfBound(start.iPrecRs));
        EXPECT_EQ(PartialDomExists(start), literal::FirstHalfBound(start.iDomRs));
        if (const int p = PartialPrecExists(start); p >= 0) {
            ours = theirs = start;
            const bool filled = FillPartialPrec(output, ours, p);
            EXPECT_EQ(filled, literal::Fill(output, output.iPrecRs, theirs, theirs.iPrecRs[p], false));
            EXPECT_EQ(ours, theirs) << "FillPartialPrec, random case " << seed;
            filledPrec += filled;
        }
        if (const int d = PartialDomExists(start); d >= 0) {
            ours = theirs = start;
            const bool filled = FillPartialDom(output, ours, d);
            EXPECT_EQ(filled, literal::Fill(output, output.iDomRs, theirs, theirs.iDomRs[d], true));
            EXPECT_EQ(ours, theirs) << "FillPartialDom, random case " << seed;
            filledDom += filled;
        }
        EXPECT_EQ(CompleteStructure(start), literal::Complete(start));
        if (HasFailure())
            return;
    }
    EXPECT_GT(filledPrec, 100);
    EXPECT_GT(filledDom, 100);
}

} // namespace
} // namespace qm
