// Harmonic bounding on counts given directly: against the definition (no
// ranking makes the candidate optimal) checked over every ranking, on hand
// cases, and on a tableau whose bounded candidates are left out.

#include "tableau/bounding.h"

#include "../support/brute_force_typology.h"
#include "counted_tableau.h"
#include "random_profiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {
namespace {

using ::testing::ElementsAre;

std::vector<BoundKind> Kinds(const std::vector<CandidateBound>& bounds)
{
    std::vector<BoundKind> kinds;
    for (const CandidateBound& bound : bounds)
        kinds.push_back(bound.kind);
    return kinds;
}

TEST(HarmonicBounding, EqualsTheCheckOverEveryRankingOnRandomTableaux)
{
    std::mt19937 rng(testing::kRandomTableauxSeed);
    int simple = 0, collective = 0;
    for (int round = 0; round < testing::kRandomTableaux; ++round) {
        const testing::RandomProfiles made = testing::MakeRandomProfiles(rng, 7);
        const std::vector<std::vector<bool>> contenders = testing::BruteForceContenders(made.inputs, made.columns);
        for (size_t i = 0; i < made.inputs.size(); ++i) {
            const auto& candidates = made.inputs[i];
            const std::vector<CandidateBound> bounds = BoundCandidates(candidates);
            ASSERT_EQ(bounds.size(), candidates.size());
            for (size_t k = 0; k < candidates.size(); ++k) {
                SCOPED_TRACE("round " + std::to_string(round) + ", input " + std::to_string(i) + ", candidate " +
                             std::to_string(k));
                EXPECT_EQ(bounds[k].kind == BoundKind::Contender, contenders[i][k]);
                // Simple: the first candidate with no more marks anywhere and fewer somewhere.
                std::optional<size_t> first;
                for (size_t other = 0; other < candidates.size() && !first; ++other) {
                    bool noMore = true, fewer = false;
                    for (size_t c = 0; c < made.columns; ++c) {
                        noMore = noMore && candidates[other][c] <= candidates[k][c];
                        fewer = fewer || candidates[other][c] < candidates[k][c];
                    }
                    if (noMore && fewer)
                        first = other;
                }
                EXPECT_EQ(bounds[k].kind == BoundKind::Simple, first.has_value());
                if (first && bounds[k].kind == BoundKind::Simple) {
                    EXPECT_EQ(bounds[k].boundedBy, *first);
                }
                simple += bounds[k].kind == BoundKind::Simple;
                collective += bounds[k].kind == BoundKind::Collective;
            }
        }
    }
    // The tableaux are varied enough to hold both kinds many times.
    EXPECT_GT(simple, 100);
    EXPECT_GT(collective, 20);
}

TEST(HarmonicBounding, HandCases)
{
    struct Case {
        const char* what;
        std::vector<ViolationProfile> candidates;
        std::vector<BoundKind> kinds;
    };
    using enum BoundKind;
    const std::vector<Case> cases = {
        // [c] ties neither [a] nor [b] on both columns, so neither bounds it,
        // but A >> B gives [a] and B >> A gives [b]: [c] never wins.
        {"collectively bounded", {{0, 2}, {2, 0}, {1, 1}}, {Contender, Contender, Collective}},
        {"simply bounded", {{0, 1}, {1, 1}, {0, 2}}, {Contender, Simple, Simple}},
        // Candidates with the same counts are optimal or bounded together.
        {"identical winners", {{1, 0}, {1, 0}, {0, 1}}, {Contender, Contender, Contender}},
        {"identical losers", {{0, 0}, {1, 1}, {1, 1}}, {Contender, Simple, Simple}},
        {"one candidate", {{3, 1}}, {Contender}},
        {"no columns", {{}, {}}, {Contender, Contender}},
        // Each of the first three wins when the column of its 0 is on top; the
        // last two have a mark more than one of them.
        {"three columns", {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}, {1, 0, 2}}, {Contender, Contender, Contender, Simple, Simple}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kinds(BoundCandidates(c.candidates)), c.kinds) << c.what;
    EXPECT_EQ(BoundCandidates({{0, 2}, {2, 0}, {1, 2}})[2].boundedBy, 0u);
}

TEST(HarmonicBounding, AColumnPastTheFirstSixtyFourDecidesAsAnyOther)
{
    // [a] has a mark in column 3, [b] in column 100, [c] in both: [a] bounds [c].
    ViolationProfile a(130, 0), b(130, 0), c(130, 0);
    a[3] = 1;
    b[100] = 1;
    c[3] = 1;
    c[100] = 1;
    EXPECT_THAT(Kinds(BoundCandidates({a, b, c})), ElementsAre(BoundKind::Contender, BoundKind::Contender, BoundKind::Simple));
    ViolationProfile mid(130, 0);
    a[127] = 2;
    b[127] = 2;
    mid[3] = 1;
    mid[100] = 1;
    mid[127] = 1;
    // [mid] beats [a] and [b] when column 127, where it has fewer marks, is on top.
    EXPECT_THAT(Kinds(BoundCandidates({a, b, mid})), ElementsAre(BoundKind::Contender, BoundKind::Contender, BoundKind::Contender));
}

TEST(HarmonicBounding, ContendersOnlyLeavesTheTableauAndEvaluationAlignedAndNamesTheBounded)
{
    testing::CountedTableau built =
        testing::Build({"Max", "Dep", "NoT"}, {"kat", "x", "one"},
                       {{"kat", "ka", "kata"}, {"a", "b", "c"}, {"o"}},
                       {{{0, 0, 1}, {1, 0, 0}, {0, 1, 1}}, {{0, 2, 0}, {2, 0, 0}, {1, 1, 0}}, {{5, 5, 5}}},
                       {{0, 7, 1}, {0, 0, 0}, {0}});
    const auto profiles = ViolationProfiles(built.evaluation);
    ASSERT_TRUE(profiles.has_value());
    const auto bounds = BoundInputs(*profiles);
    EXPECT_THAT(BoundingReport(built.tableau, bounds),
                ElementsAre("Harmonically bounded, left out:", "  /kat/ [kata]: bounded by [kat], attested (frequency 1)",
                            "  /x/ [c]: bounded collectively"));

    KeepContenders(built.tableau, built.evaluation, bounds);
    ASSERT_EQ(built.tableau.inputs.size(), 3u);
    ASSERT_EQ(built.tableau.inputs[0].candidates.size(), 2u);
    EXPECT_EQ(built.tableau.inputs[0].candidates[1].row, "ka");
    EXPECT_EQ(built.tableau.inputs[0].candidates[1].frequency, 7);
    EXPECT_EQ(built.evaluation.rows[0][1].cells, (std::vector<int32_t>{1, 0, 0}));
    ASSERT_EQ(built.tableau.inputs[1].candidates.size(), 2u);
    EXPECT_EQ(built.tableau.inputs[1].candidates[1].row, "b");
    EXPECT_EQ(built.evaluation.rows[1].size(), 2u);
    EXPECT_EQ(built.evaluation.rows[1][1].cells, (std::vector<int32_t>{2, 0, 0}));
    EXPECT_EQ(built.tableau.inputs[2].candidates.size(), 1u);

    const auto after = BoundInputs(*ViolationProfiles(built.evaluation));
    EXPECT_THAT(BoundingReport(built.tableau, after), ElementsAre("No candidate is harmonically bounded."));
}

TEST(HarmonicBounding, NoProfilesWhileACellHasNoCount)
{
    const testing::CountedTableau built = testing::Build({"A"}, {"x"}, {{"a", "b"}}, {{{0}, {-1}}});
    EXPECT_FALSE(ViolationProfiles(built.evaluation).has_value());
}

} // namespace
} // namespace qm
