// The matching and the refill run under guards. These tests make one
// allocation fail, in turn each allocation a run makes, and check that no
// exception escapes, that the failure is reported, and that what was found or
// shown before the failure stays.

#include "rep_builders.h"
#include "rep_printing.h"

#include "trees/tree_model.h"
#include "violations/ident.h"
#include "violations/violations.h"
#include "violations/vloci_list.h"

#include <gtest/gtest.h>

#include <new>

#include "support/failing_allocator.h"

using failing_allocator::allocationFailed;
using failing_allocator::allocationsBeforeFailure;

namespace qm {
namespace {

using namespace qm::testing;

// Runs the step with its n-th allocation failing; true if that allocation was reached.
template <typename Step>
bool FailAllocation(long n, Step step)
{
    allocationFailed = false;
    allocationsBeforeFailure = n;
    step();
    allocationsBeforeFailure = -1;
    return allocationFailed;
}

bool IsPrefix(const std::vector<TtRep>& part, const std::vector<TtRep>& whole)
{
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// Two ROOT seeds that each give a locus.
struct GeneralCase {
    TRepresentation constraint = Rep({Root(1), Root(2), Feature("voice", 1, 3)}, {{1, 2}}, {{2, 3}});
    TCandidate candidate;
    GeneralCase()
    {
        candidate.Output =
            Rep({Root(1), Root(2), Root(3), Feature("voice", 0, 4), Feature("voice", 1, 5), Feature("voice", 1, 6)},
                {{1, 2}, {2, 3}}, {{1, 4}, {2, 5}, {3, 6}});
    }
};

// Fails each allocation of a run in turn: every failing run reports the
// expected outcome and keeps a prefix of the loci of a whole run, and some
// failure falls between the first and the second locus.
void ExpectEachFailureKeepsTheLociBefore(const TRepresentation& constraint, const TCandidate& candidate,
                                         MatchOutcome expectedOutcome, long leastAllocations)
{
    std::vector<TtRep> all;
    ASSERT_EQ(FindViolationLoci(constraint, candidate, all), MatchOutcome::Done);
    ASSERT_EQ(all.size(), 2u);

    bool sawPartial = false;
    long n = 0;
    for (;; ++n) {
        std::vector<TtRep> loci;
        MatchOutcome outcome = MatchOutcome::Done;
        if (!FailAllocation(n, [&] { outcome = FindViolationLoci(constraint, candidate, loci); }))
            break;
        EXPECT_EQ(outcome, expectedOutcome) << "allocation " << n;
        EXPECT_TRUE(IsPrefix(loci, all)) << "allocation " << n;
        sawPartial |= loci.size() == 1;
    }
    EXPECT_GT(n, leastAllocations);
    EXPECT_TRUE(sawPartial);
}

TEST(FailureInjection, GeneralPathKeepsTheLociFoundBeforeAFailure)
{
    const GeneralCase data;
    ExpectEachFailureKeepsTheLociBefore(data.constraint, data.candidate, MatchOutcome::Failed, 10);
}

TEST(FailureInjection, IdentPathKeepsTheLociFoundBeforeAFailure)
{
    const TRepresentation constraint = Rep({Root(1), Feature("voice", 1, 2)}, {}, {{1, 2}}, {TGTriple{false, 1, 2}});
    TCandidate candidate;
    candidate.Output =
        Rep({Root(1), Feature("voice", 1, 2), Root(3), Feature("voice", 1, 4)}, {{1, 3}}, {{1, 2}, {3, 4}});
    ExpectEachFailureKeepsTheLociBefore(constraint, candidate, MatchOutcome::IdentFailed, 5);
}

TEST(FailureInjection, RefillKeepsTheItemsAddedBeforeAFailure)
{
    const std::vector<TtRep> loci{Working({Bound(1, Root(1))}, {Rel(1, 2, 1, 2)}, {}),
                                  Working({Bound(2, Root(1))}, {}, {Rel(2, 3, 1, 2)})};
    TreeModel full(0, false);
    ASSERT_TRUE(RefillViolationList(loci, full));
    const std::string fullText = TreeToText(full, "\n");

    long n = 0;
    for (;; ++n) {
        TreeModel tree(0, false);
        tree.AddTopLevel("old");
        bool done = true;
        if (!FailAllocation(n, [&] { done = RefillViolationList(loci, tree); }))
            break;
        EXPECT_FALSE(done) << "allocation " << n;
        EXPECT_FALSE(tree.InBatch()) << "allocation " << n;
        const std::string text = TreeToText(tree, "\n");
        EXPECT_EQ(fullText.compare(0, text.size(), text), 0) << "allocation " << n << ": " << text;
    }
    EXPECT_GT(n, 10);
}

} // namespace
} // namespace qm
