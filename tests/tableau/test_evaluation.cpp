// Evaluation of tableaux against constraints saved in a save folder: counts,
// failures kept with their messages, warnings beside computed cells, and the
// parallel run with its progress and cancel flag.

#include "tableau_fixture.h"

#include "tableau/evaluation.h"
#include "trees/read_back.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace qm {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Counts;
using testing::SaveTypedConstraint;
using testing::ShippedSegments;
using testing::TempFolder;

TableauCandidate Cand(std::string row, TPairs pairs, int frequency = 0) { return {std::move(row), std::move(pairs), frequency}; }

class TableauEvaluation : public ::testing::Test {
protected:
    void SetUp() override
    {
        SaveTypedConstraint(folder.path(), "*t", "t");
        SaveTypedConstraint(folder.path(), "Max", "O");
        SaveTypedConstraint(folder.path(), "Dep", "I");
        SaveTypedConstraint(folder.path(), "*a", "a");
    }
    TempFolder folder;
};

TEST_F(TableauEvaluation, EachCellCountsTheLociOfItsConstraintInItsCandidate)
{
    Tableau tableau;
    tableau.constraints = {"*t", "Max", "Dep", "*a"};
    tableau.inputs = {
        {"pat", {Cand("pat", {{0, 0}, {1, 1}, {2, 2}}), Cand("pa", {{0, 0}, {1, 1}}), Cand("pata", {{0, 0}, {1, 1}, {2, 2}}),
                 Cand("pat", {})}},
        // Correspondence lines name grid columns, but a form is trimmed before
        // it is converted: after a leading blank they are one segment off, so
        // only three of the four lines tie two segments.
        {"tata", {Cand("ata", {{1, 0}, {2, 1}, {3, 2}}), Cand(" tata", {{0, 1}, {1, 2}, {2, 3}, {3, 4}})}},
    };
    const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments());
    EXPECT_TRUE(evaluation.Complete());
    EXPECT_EQ(Counts(evaluation), (std::vector<std::vector<std::vector<int>>>{
                                      {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 2}, {1, 3, 3, 1}},
                                      {{1, 1, 0, 2}, {2, 1, 1, 2}},
                                  }));
}

TEST_F(TableauEvaluation, FailedRowsAndColumnsKeepTheirMessagesAndNoCount)
{
    const std::filesystem::path badLevel = SavedFilePath(folder.path(), "BadLevel", kExtConstraint);
    ASSERT_FALSE(WriteFileAtomically(badLevel, "Nodes\r\n\t\t1|0|ROOT\r\n").has_value());
    const std::filesystem::path badLabel = SavedFilePath(folder.path(), "BadLabel", kExtConstraint);
    ASSERT_FALSE(WriteFileAtomically(badLabel, "Nodes\r\n\tnot a node\r\n").has_value());

    Tableau tableau;
    tableau.constraints = {"*t", "Missing", "BadLevel", "BadLabel", "a/b"};
    tableau.inputs = {{"pat", {Cand("pat", {}), Cand("{pat", {}), Cand("pa)", {})}}, {"{pat", {Cand("pat", {})}}};
    const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments());
    EXPECT_FALSE(evaluation.Complete());

    EXPECT_TRUE(evaluation.columnFailures[0].empty());
    EXPECT_THAT(evaluation.columnFailures[1], ElementsAre(kConstraintNotFoundMessage));
    EXPECT_THAT(evaluation.columnFailures[2], ElementsAre(HasSubstr("Invalid level (2)")));
    EXPECT_THAT(evaluation.columnFailures[3], ElementsAre(kReadBackFailedMessage));
    EXPECT_THAT(evaluation.columnFailures[4], ElementsAre(HasSubstr("cannot be used")));

    // A good row: a count in the good column, a reason in every failed one.
    const RowOutcome& good = evaluation.rows[0][0];
    EXPECT_FALSE(good.Failed());
    EXPECT_EQ(good.Marks(0), 1);
    for (size_t c = 1; c < 5; ++c) {
        EXPECT_FALSE(good.Marks(c).has_value()) << c;
        EXPECT_EQ(evaluation.Cell(0, 0, c).failure, evaluation.columnFailures[c].front()) << c;
    }

    // Rows whose output or input stops: no count anywhere, the findings kept.
    const RowOutcome& badOutput = evaluation.rows[0][1];
    EXPECT_THAT(badOutput.failures, Contains("output: Unbalanced MORA boundaries { }"));
    EXPECT_THAT(evaluation.rows[0][2].failures, Contains("output: Unbalanced FOOT boundaries ( )"));
    EXPECT_THAT(evaluation.rows[1][0].failures, Contains("input: Unbalanced MORA boundaries { }"));
    for (const auto [i, k] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 0}})
        for (size_t c = 0; c < evaluation.rows[i][k].Columns(); ++c) {
            const CellOutcome cell = evaluation.Cell(i, k, c);
            EXPECT_FALSE(cell.marks.has_value());
            EXPECT_FALSE(cell.failure.empty());
        }

    const std::vector<std::string> lines = evaluation.FailureLines(tableau);
    EXPECT_THAT(lines, Contains("constraint Missing: Constraint not found!"));
    EXPECT_THAT(lines, Contains(HasSubstr("input /pat/, candidate [{pat]: output: Unbalanced MORA")));
}

// A constraint the matcher refuses fails its whole column with the reason, and
// a constraint with an absent part counts its marks like any other.
TEST_F(TableauEvaluation, ARefusedConstraintFailsItsColumnWithTheReason)
{
    ASSERT_FALSE(WriteFileAtomically(SavedFilePath(folder.path(), "Dangling", kExtConstraint),
                                     "Nodes\r\n\t1: ROOT\r\nImmediate Dominance\r\n\t1 ^ 9\r\n")
                     .has_value());
    ASSERT_FALSE(WriteFileAtomically(SavedFilePath(folder.path(), "Onset", kExtConstraint),
                                     "Nodes\r\n\t1: * SYLLABLE\r\n\t2: ROOT\r\n\t3: + vocalic\r\n"
                                     "Dominance\r\n\t1 ^ 2\r\nImmediate Dominance\r\n\t2 ^ 3\r\n"
                                     "Absent\r\n\tNodes\r\n\t\t6: ROOT\r\n\tImmediate Precedence\r\n"
                                     "\t\t6 < 2\r\n\tDominance\r\n\t\t1 ^ 6\r\n")
                     .has_value());
    Tableau tableau;
    tableau.constraints = {"Dangling", "Onset"};
    tableau.inputs = {{"apa", {Cand(".{+a};.p{+a};", {}), Cand(".'p{+a};", {}), Cand(".{+a};.{+a};", {})}}};
    const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments());
    EXPECT_THAT(evaluation.columnFailures[0], ElementsAre("The relation 1 ^ 9 names no node of the constraint."));
    EXPECT_TRUE(evaluation.columnFailures[1].empty());
    const std::vector<int> onsetMarks = {evaluation.rows[0][0].Marks(1).value_or(-1),
                                         evaluation.rows[0][1].Marks(1).value_or(-1),
                                         evaluation.rows[0][2].Marks(1).value_or(-1)};
    EXPECT_EQ(onsetMarks, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(evaluation.Cell(0, 0, 0).failure, "The relation 1 ^ 9 names no node of the constraint.");
}

TEST_F(TableauEvaluation, HeadCheckFindingsAreWarningsBesideComputedCells)
{
    Tableau tableau;
    tableau.constraints = {"*t", "*a"};
    // A foot without a head syllable, a syllable without a head mora.
    tableau.inputs = {{"pat", {Cand("(.{+pa};.{+t};)", {}), Cand("(.'{pa};)", {})}}};
    const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments());
    ASSERT_TRUE(evaluation.Complete());
    EXPECT_THAT(evaluation.rows[0][0].warnings, Contains(std::string("output: ") + kFootHeadError));
    EXPECT_THAT(evaluation.rows[0][1].warnings, Contains(std::string("output: ") + kSyllableHeadError));
    EXPECT_EQ(Counts(evaluation)[0], (std::vector<std::vector<int>>{{1, 1}, {0, 1}}));
}

// Many rows, so that every thread gets several.
Tableau ManyRows()
{
    Tableau tableau;
    tableau.constraints = {"*t", "Max", "Dep", "*a"};
    const std::string outputs[] = {"pat", "pa", "ta", "tata", "(.'{+pa};)", "{pat", "at"};
    for (int i = 0; i < 12; ++i) {
        TableauInput input{std::string(static_cast<size_t>(i % 4) + 1, 't') + "a", {}};
        for (size_t k = 0; k < std::size(outputs); ++k)
            input.candidates.push_back(Cand(outputs[k], {{0, static_cast<int32_t>(k % 3)}, {1, 1}}));
        tableau.inputs.push_back(input);
    }
    return tableau;
}

TEST_F(TableauEvaluation, ThreadsGiveTheCountsOfOneThreadAndReportProgress)
{
    const Tableau tableau = ManyRows();
    EvaluationControl one;
    one.threads = 1;
    const Evaluation alone = EvaluateTableau(tableau, folder.path(), ShippedSegments(), one);

    std::vector<size_t> reported;
    EvaluationControl four;
    four.threads = 4;
    four.progress = [&](size_t done, size_t total) {
        EXPECT_EQ(total, 84u);
        reported.push_back(done);
    };
    const Evaluation parallel = EvaluateTableau(tableau, folder.path(), ShippedSegments(), four);

    EXPECT_EQ(Counts(parallel), Counts(alone));
    EXPECT_EQ(parallel.FailureLines(tableau), alone.FailureLines(tableau));
    ASSERT_EQ(reported.size(), 84u);
    for (size_t k = 0; k < reported.size(); ++k)
        EXPECT_EQ(reported[k], k + 1);
}

// Each input is converted once for all its candidates: every row must still
// get what converting its input afresh and matching gives, findings of a
// failed input included, whichever rows a thread takes.
TEST_F(TableauEvaluation, EachRowGetsWhatConvertingItsInputAfreshGives)
{
    Tableau tableau = ManyRows();
    tableau.inputs.insert(tableau.inputs.begin() + 3, {"{ta", {Cand("ta", {{0, 0}}), Cand("(.'{+ta};)", {})}});
    tableau.inputs.push_back({"t a", {Cand("ta", {{0, 0}, {2, 1}}), Cand("t", {{2, 0}})}});
    std::vector<ConstraintColumn> columns;
    for (const std::string& name : tableau.constraints)
        columns.push_back(LoadConstraintColumn(folder.path(), name));
    for (unsigned threads : {1u, 2u}) {
        EvaluationControl control;
        control.threads = threads;
        const Evaluation evaluation = EvaluateWithColumns(tableau, columns, ShippedSegments(), control);
        FeatureLookup features(ShippedSegments());
        for (size_t i = 0; i < tableau.inputs.size(); ++i) {
            const TableauInput& input = tableau.inputs[i];
            for (size_t k = 0; k < input.candidates.size(); ++k) {
                const RowOutcome fresh = MatchRow(ConvertCandidateRow(input.row, input.candidates[k], features), columns);
                const RowOutcome& row = evaluation.rows[i][k];
                EXPECT_EQ(row.cells, fresh.cells) << input.row << " " << k << ", threads " << threads;
                EXPECT_EQ(row.failures, fresh.failures) << input.row << " " << k;
                EXPECT_EQ(row.warnings, fresh.warnings) << input.row << " " << k;
                EXPECT_EQ(row.cellFailures, fresh.cellFailures) << input.row << " " << k;
            }
        }
    }
    // The failed input's rows say why, and the others have counts.
    const Evaluation evaluation = EvaluateWithColumns(tableau, columns, ShippedSegments());
    EXPECT_TRUE(evaluation.rows[3][0].Failed());
    EXPECT_FALSE(evaluation.rows[4][0].Failed());
}

TEST_F(TableauEvaluation, CancellingLeavesTheRowsNotStartedFailed)
{
    const Tableau tableau = ManyRows();
    std::atomic<bool> cancel{false};
    EvaluationControl control;
    control.threads = 2;
    control.cancel = &cancel;
    control.progress = [&](size_t done, size_t) {
        if (done == 10)
            cancel = true;
    };
    const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments(), control);
    EXPECT_TRUE(evaluation.cancelled);
    EXPECT_FALSE(evaluation.Complete());
    size_t cancelled = 0;
    for (const auto& input : evaluation.rows)
        for (const RowOutcome& row : input)
            if (row.failures == std::vector<std::string>{kEvaluationCancelledMessage}) {
                ++cancelled;
                EXPECT_FALSE(row.Marks(0).has_value());
            }
    // The two threads may each have finished the row they were on.
    EXPECT_GE(cancelled, 84u - 12u);
    EXPECT_LE(cancelled, 84u - 10u);
}

// A cell keeps only what it shows: four bytes, however long its reason. The
// reason of a failed column is kept once for the column, a reason of the row
// once for the row.
TEST_F(TableauEvaluation, ACellKeepsFourBytesAndEachReasonOnce)
{
    Tableau tableau;
    for (int c = 0; c < 300; ++c)
        tableau.constraints.push_back("Missing constraint number " + std::to_string(c));
    tableau.constraints.push_back("*t");
    tableau.inputs = {{"pat", {Cand("pat", {{0, 0}, {1, 1}, {2, 2}}), Cand("{pa", {})}}};
    const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments());

    const RowOutcome& good = evaluation.rows[0][0];
    EXPECT_EQ(sizeof(good.cells.front()), 4u);
    EXPECT_EQ(good.Columns(), 301u);
    EXPECT_TRUE(good.cellFailures.empty()); // the 300 failed columns keep their reasons themselves
    EXPECT_EQ(good.Marks(300), 1);
    for (size_t c : {size_t{0}, size_t{299}}) {
        EXPECT_FALSE(good.Marks(c).has_value());
        EXPECT_EQ(evaluation.Cell(0, 0, c).failure, kConstraintNotFoundMessage);
    }
    EXPECT_EQ(evaluation.Cell(0, 0, 300).marks, 1);
    EXPECT_EQ(evaluation.Cell(0, 0, 300).failure, "");

    const RowOutcome& failed = evaluation.rows[0][1];
    ASSERT_TRUE(failed.Failed());
    EXPECT_EQ(failed.cellFailures.size(), 1u); // one reason for all its 301 cells
    EXPECT_THAT(evaluation.Cell(0, 1, 300).failure, HasSubstr("Unbalanced MORA"));

    // Reasons met in a row are kept once each, in the order met.
    RowOutcome row;
    for (const CellOutcome& cell : {CellOutcome{2, ""}, CellOutcome{std::nullopt, "x"}, CellOutcome{std::nullopt, "y"},
                                    CellOutcome{std::nullopt, "x"}, CellOutcome{0, ""}})
        row.AddCell(cell);
    EXPECT_THAT(row.cellFailures, ElementsAre("x", "y"));
    EXPECT_EQ(row.Marks(0), 2);
    EXPECT_EQ(row.Marks(4), 0);
    EXPECT_EQ(row.RowFailure(1), "x");
    EXPECT_EQ(row.RowFailure(2), "y");
    EXPECT_EQ(row.RowFailure(3), "x");
    EXPECT_EQ(row.RowFailure(0), "");
}

// The failures of a large tableau are listed as its faults are: the first
// twenty, then how many more; names with control bytes shown escaped.
TEST_F(TableauEvaluation, FailureLinesListTwentyAndHowManyMore)
{
    Tableau tableau;
    for (int c = 0; c < 30; ++c)
        tableau.constraints.push_back("Gone\x1b[" + std::to_string(c) + "m");
    tableau.inputs = {{"pat", {Cand("pat", {})}}};
    const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments());
    const std::vector<std::string> lines = evaluation.FailureLines(tableau);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), "constraint Gone\\x1b[0m: Constraint not found!");
    EXPECT_EQ(lines[19], "constraint Gone\\x1b[19m: Constraint not found!");
    EXPECT_EQ(lines.back(), "and 10 more");
}

// A save folder that cannot be searched is no proof that the constraint is
// not there: the column says what stopped the look-up.
TEST_F(TableauEvaluation, ASaveFolderThatCannotBeSearchedGivesItsRealReason)
{
    const std::filesystem::path file = folder.path() / "plain file";
    std::filesystem::create_directories(folder.path() / "sub");
    ASSERT_FALSE(WriteFileAtomically(file, "x").has_value());
    const std::filesystem::path loop = folder.path() / "loop";
    std::filesystem::create_directory_symlink(loop, loop);
    struct Case {
        std::filesystem::path saveFolder;
        std::string reason;
    };
    const Case cases[] = {
        {file, std::generic_category().message(ENOTDIR)},
        {loop, std::generic_category().message(ELOOP)},
    };
    for (const Case& c : cases) {
        const ConstraintColumn column = LoadConstraintColumn(c.saveFolder, "*t");
        ASSERT_EQ(column.failures.size(), 1u) << c.saveFolder;
        EXPECT_EQ(column.failures[0], "Cannot open file \"" + (c.saveFolder / "*t.constraint").string() + "\". " + c.reason);
    }
    EXPECT_THAT(LoadConstraintColumn(folder.path() / "sub", "*t").failures, ElementsAre(kConstraintNotFoundMessage));
    if (::geteuid() != 0) { // the superuser searches every folder
        std::filesystem::permissions(folder.path() / "sub", std::filesystem::perms::none);
        EXPECT_THAT(LoadConstraintColumn(folder.path() / "sub", "*t").failures,
                    ElementsAre("Cannot open file \"" + (folder.path() / "sub" / "*t.constraint").string() + "\". " +
                                std::generic_category().message(EACCES)));
        std::filesystem::permissions(folder.path() / "sub", std::filesystem::perms::owner_all);
    }
}

} // namespace
} // namespace qm
