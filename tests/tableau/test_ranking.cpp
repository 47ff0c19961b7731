// Ranking under the column order (the printed tableau's marks) and Recursive
// Constraint Demotion, on counts given directly.

#include "tableau/exports.h"
#include "tableau/ranking.h"

#include "counted_tableau.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::Build;
using Built = testing::CountedTableau;

// A cell's marks as the window and the printed tableaux write them: "!"
// after the first mark the optimal candidates do not have, in the cell of
// the fatal column only.
TEST(StrictRanking, CellMarksTextAsAsterisksOrNumbers)
{
    // [a] optimal with 3 marks on C3; [b] out on C2 with 3 marks against 1; [c] out on C1.
    const Built b = Build({"C1", "C2", "C3"}, {"in"}, {{"a", "b", "c"}}, {{{0, 1, 3}, {0, 3, 0}, {2, 0, 4}}});
    const InputRanking r = RankInput(b.evaluation.rows[0], b.tableau.inputs[0]);
    const struct {
        size_t candidate, column;
        const char* asterisks;
        const char* numbers;
    } cases[] = {
        {0, 0, "", "0"},      {0, 2, "***", "3"}, // optimal: never a fatal mark
        {1, 1, "**!*", "3!"}, {1, 2, "", "0"},    // fatal after the optimal candidate's one mark
        {2, 0, "*!*", "2!"},  {2, 2, "****", "4"}, // marks after the fatal column carry no "!"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.candidate) + " " + std::to_string(c.column));
        EXPECT_EQ(CellMarksText(r, b.evaluation.rows[0], c.candidate, c.column, MarksWriting::Asterisks), c.asterisks);
        EXPECT_EQ(CellMarksText(r, b.evaluation.rows[0], c.candidate, c.column, MarksWriting::Numbers), c.numbers);
    }
}

TEST(StrictRanking, MarksOptimalFatalAndShadedCellsAsInAPrintedTableau)
{
    // C1 >> C2 >> C3. [a] and [b] tie on C1; [b] loses on C2 with two marks
    // against one; [c] loses at once on C1; [a] is optimal and C3 no longer matters.
    const Built b = Build({"C1", "C2", "C3"}, {"in"}, {{"a", "b", "c"}},
                          {{{0, 1, 3}, {0, 2, 0}, {1, 0, 0}}}, {{0, 5, 0}});
    const InputRanking r = RankInput(b.evaluation.rows[0], b.tableau.inputs[0]);
    ASSERT_TRUE(r.ranked);
    EXPECT_THAT(r.optimal, ElementsAre(true, false, false));
    EXPECT_EQ(r.fatalColumn[0], std::nullopt);
    EXPECT_EQ(r.fatalColumn[1], 1u);
    EXPECT_EQ(r.fatalColumn[2], 0u);
    EXPECT_THAT(r.shaded[0], ElementsAre(false, false, true));
    EXPECT_THAT(r.shaded[1], ElementsAre(false, false, true));
    EXPECT_THAT(r.shaded[2], ElementsAre(false, true, true));
    // [b] was observed but is not optimal under this order.
    EXPECT_THAT(r.attestedLosers, ElementsAre(1u));
}

TEST(StrictRanking, TiesFailedCellsAndSingleCandidates)
{
    // Two optimal candidates with the same marks: nothing eliminated, nothing shaded.
    const Built tie = Build({"C1", "C2"}, {"in"}, {{"a", "b"}}, {{{1, 0}, {1, 0}}});
    const InputRanking t = RankInput(tie.evaluation.rows[0], tie.tableau.inputs[0]);
    EXPECT_THAT(t.optimal, ElementsAre(true, true));
    EXPECT_THAT(t.shaded[0], ElementsAre(false, false));

    // A failed cell anywhere in the input: no marks at all.
    const Built failed = Build({"C1", "C2"}, {"in"}, {{"a", "b"}}, {{{1, 0}, {0, -1}}}, {{1, 0}});
    const InputRanking f = RankInput(failed.evaluation.rows[0], failed.tableau.inputs[0]);
    EXPECT_FALSE(f.ranked);
    EXPECT_THAT(f.optimal, ElementsAre(false, false));
    EXPECT_TRUE(f.attestedLosers.empty());
}

// The learnability textbook case of the basic CV syllable theory: /VCVC/ with
// the attested parse .□V.CV.⟨C⟩ (an epenthetic onset, the final C unparsed).
// Recursive Constraint Demotion gives {ONSET, NOCODA, FILL-Nuc} >> {PARSE} >> {FILL-Ons}.
TEST(ConstraintDemotion, FindsTheTextbookStrataOfTheCVSyllableTheory)
{
    const std::vector<std::string> constraints{"PARSE", "FILL-Ons", "ONSET", "NOCODA", "FILL-Nuc"};
    const Built b = Build(constraints, {"VCVC"},
                          {{".V.CVC.", "<V>.CV.<C>", ".[]V.CV.C[].", ".[]V.CV.<C>"}},
                          {{{0, 0, 1, 1, 0}, {2, 0, 0, 0, 0}, {0, 1, 0, 0, 1}, {1, 1, 0, 0, 0}}},
                          {{0, 0, 0, 1}});
    const ConstraintDemotion d = RecursiveConstraintDemotion(b.tableau, b.evaluation);
    ASSERT_EQ(d.result, ConstraintDemotion::Result::Ranked);
    EXPECT_EQ(d.strata, (std::vector<std::vector<size_t>>{{2, 3, 4}, {0}, {1}}));
    EXPECT_THAT(d.ColumnOrder(), ElementsAre(2u, 3u, 4u, 0u, 1u));
    EXPECT_THAT(DemotionReport(b.tableau, d),
                ElementsAre("Stratum 1: ONSET, NOCODA, FILL-Nuc", "Stratum 2: PARSE", "Stratum 3: FILL-Ons"));

    // Under the order found the attested parse is the one optimal candidate.
    Built reordered = b;
    ReorderColumns(reordered.tableau, reordered.evaluation, d.ColumnOrder());
    const InputRanking r = RankInput(reordered.evaluation.rows[0], reordered.tableau.inputs[0]);
    EXPECT_THAT(r.optimal, ElementsAre(false, false, false, true));
    EXPECT_TRUE(r.attestedLosers.empty());
}

TEST(ConstraintDemotion, NamesTheInputAndCandidateForWhichNoRankingExists)
{
    // Each input wants the other order of A and B; the third input has no
    // attested candidate and takes no part.
    const Built b = Build({"A", "B"}, {"x", "y", "z"}, {{"x1", "x2"}, {"y1", "y2"}, {"z1", "z2"}},
                          {{{1, 0}, {0, 1}}, {{0, 1}, {1, 0}}, {{0, 0}, {1, 1}}}, {{3, 0}, {2, 0}, {0, 0}});
    const ConstraintDemotion d = RecursiveConstraintDemotion(b.tableau, b.evaluation);
    ASSERT_EQ(d.result, ConstraintDemotion::Result::NoRanking);
    EXPECT_TRUE(d.strata.empty());
    EXPECT_EQ(d.input, 0u);
    EXPECT_EQ(d.winner, 0u);
    EXPECT_EQ(d.loser, 1u);
    EXPECT_THAT(DemotionReport(b.tableau, d),
                ElementsAre("No ranking exists: for the input /x/ no ranking makes the attested [x1] better than [x2]."));

    // A winner that a loser beats on every column it differs on is named first.
    const Built bounded = Build({"A", "B"}, {"x", "y"}, {{"x1", "x2"}, {"y1", "y2"}},
                                {{{1, 0}, {0, 1}}, {{1, 1}, {0, 1}}}, {{1, 0}, {1, 0}});
    const ConstraintDemotion h = RecursiveConstraintDemotion(bounded.tableau, bounded.evaluation);
    ASSERT_EQ(h.result, ConstraintDemotion::Result::NoRanking);
    EXPECT_EQ(h.input, 1u);
    EXPECT_EQ(h.loser, 1u);
}

TEST(ConstraintDemotion, TheMostFrequentCandidateIsTheWinnerAndFailedCellsStopIt)
{
    // [b] is seen more often than [a]: B must dominate A.
    const Built b = Build({"A", "B"}, {"x"}, {{"a", "b"}}, {{{0, 1}, {1, 0}}}, {{1, 4}});
    const ConstraintDemotion d = RecursiveConstraintDemotion(b.tableau, b.evaluation);
    ASSERT_EQ(d.result, ConstraintDemotion::Result::Ranked);
    EXPECT_EQ(d.strata, (std::vector<std::vector<size_t>>{{1}, {0}}));

    const Built failed = Build({"A", "B"}, {"x"}, {{"a", "b"}}, {{{0, -1}, {1, 0}}}, {{1, 0}});
    EXPECT_EQ(RecursiveConstraintDemotion(failed.tableau, failed.evaluation).result,
              ConstraintDemotion::Result::FailedCells);
}

} // namespace
} // namespace qm
