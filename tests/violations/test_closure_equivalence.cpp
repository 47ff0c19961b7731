// The fast closure against the plain scans, on thousands of random cases. The
// result must be identical field for field: bindings, first/last choices,
// which seeds give loci and in which order.

#include "random_reps.h"
#include "rep_printing.h"

#include "support/literal_closure.h"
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
        StartWorkingRep(constraint, start);
        random.BindAtRandom(start, output, 0.3, seed % 4 == 1 ? 0.0 : 0.15);

        TtRep expected = start;
        literal::Close(output, expected);
        TtRep fast = start;
        CloseWorkingRep(output, fast);
        ASSERT_EQ(fast, expected) << "random case " << seed << ", from " << ::testing::PrintToString(start);
        changedByClosure += fast != start;
    }
    EXPECT_GT(changedByClosure, 1000);
}

} // namespace
} // namespace qm
