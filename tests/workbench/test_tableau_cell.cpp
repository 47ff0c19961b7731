// A tableau cell shown in the window's state: the grids, lines and saved
// constraint it is made of, and the violation list the user sees, which must
// hold as many marks as the tableau's own evaluation counts; and a cell that
// cannot be shown leaves no marks of an earlier one behind.

#include "tableau/tableau_fixture.h"
#include "workbench/fake_services.h"

#include "workbench/workbench.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class TableauCell : public ::testing::Test {
protected:
    testing::TempFolder root;
    testing::FakeServices services;
    Workbench wb{services, FoldersBesideProgram(root.path())};

    void SetUp() override
    {
        wb.StartUp(testing::ShippedSegments());
        for (const auto& [name, form] : {std::pair{"Max", "O"}, {"Dep", "I"}, {"NoT", "t"}, {"NoK", "k"}})
            testing::SaveTypedConstraint(wb.GetFolders().save, name, form);
        services.messages.clear();
    }

    // A pick waiting in the input grid and an input loaded by name, as the forms before may leave them.
    void LeaveAPickAndASavedName()
    {
        wb.SetCorrMode(true);
        wb.SelectGridCell(wb.InputGrid(), 4);
        ASSERT_EQ(wb.PendingInCol(), 4);
        services.promptAnswers.push_back("saved before");
        wb.Run(Command::SaveInput);
        wb.LoadInputFromMenu("saved before");
        ASSERT_EQ(wb.InputName(), "saved before");
    }

    void Show(const std::string& input, const TableauCandidate& candidate, const std::string& constraint)
    {
        wb.ShowTableauCell(input, candidate.row, candidate.pairs, constraint);
    }
};

TEST_F(TableauCell, ShowsTheRowsLinesConstraintAndAsManyMarksAsTheTableauCounts)
{
    Tableau tableau;
    tableau.constraints = {"Max", "Dep", "NoT", "NoK"};
    tableau.inputs = {
        {"kat", {{"kat", {{0, 0}, {1, 1}, {2, 2}}, 0}, {"ka", {{0, 0}, {1, 1}}, 0}, {"kata", {{0, 0}, {1, 1}, {2, 2}}, 0}}},
        // Empty cells before and inside the rows keep their columns, which the lines name.
        {" akta", {{"a ta", {{1, 0}, {3, 2}, {4, 3}}, 0}, {"akata", {{1, 0}, {2, 1}, {3, 3}, {4, 4}}, 0}}},
    };
    const Evaluation evaluation = EvaluateTableau(tableau, wb.GetFolders().save, wb.Segments());
    ASSERT_TRUE(evaluation.Complete());

    int marks = 0;
    for (size_t i = 0; i < tableau.inputs.size(); ++i)
        for (size_t k = 0; k < tableau.inputs[i].candidates.size(); ++k)
            for (size_t c = 0; c < tableau.constraints.size(); ++c) {
                const TableauInput& input = tableau.inputs[i];
                const TableauCandidate& candidate = input.candidates[k];
                SCOPED_TRACE(input.row + " / " + candidate.row + " / " + tableau.constraints[c]);
                LeaveAPickAndASavedName();
                Show(input.row, candidate, tableau.constraints[c]);
                EXPECT_EQ(wb.PendingInCol(), -1);
                EXPECT_EQ(wb.InputGrid().Row(), input.row);
                EXPECT_EQ(wb.OutputGrid().Row(), candidate.row);
                EXPECT_EQ(wb.CorrCols(), candidate.pairs);
                EXPECT_EQ(wb.ConstraintName(), tableau.constraints[c]);
                EXPECT_EQ(wb.StatusText(), "Group:|  Input: |   Output: ; Constraint: " + tableau.constraints[c]);
                EXPECT_FALSE(wb.ConstraintTree().Empty());
                const int count = *evaluation.rows[i][k].Marks(c);
                EXPECT_EQ(static_cast<int>(wb.VLoci().size()), count);
                EXPECT_EQ(wb.VLociTree().TopLevel().size(), static_cast<size_t>(count));
                marks += count;
            }
    EXPECT_GE(marks, 8); // the cells are not all empty
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TableauCell, ACellThatCannotBeShownLeavesNoEarlierMarks)
{
    const TableauCandidate deletion{"ka", {{0, 0}, {1, 1}}, 0};
    const TableauCandidate unbalanced{"{ka", {{0, 1}}, 0};
    struct Case {
        const char* what;
        TableauCandidate candidate;
        std::string constraint;
        bool messageNamed; // a message box names the fault (a conversion lists it in its tree)
    };
    for (const Case& c : {Case{"missing constraint", deletion, "Gone", true},
                          Case{"unbalanced output", unbalanced, "Max", false}}) {
        SCOPED_TRACE(c.what);
        Show("kat", deletion, "Max");
        ASSERT_EQ(wb.VLoci().size(), 1u); // the lost t
        services.messages.clear();

        Show("kat", c.candidate, c.constraint);
        EXPECT_EQ(wb.OutputGrid().Row(), c.candidate.row);
        EXPECT_TRUE(wb.VLoci().empty());
        EXPECT_TRUE(wb.VLociTree().Empty());
        if (c.messageNamed) {
            EXPECT_EQ(services.messages, std::vector<std::string>{kConstraintNotFoundMessage});
        }
    }
}

// Add Current Candidate of the workbench's tableau takes the grids' rows and
// the lines drawn (a removed line is no line); every count of the tableau
// built that way is what the violations command finds on the same candidate
// and saved constraint.
TEST_F(TableauCell, CandidatesAddedFromTheGridsCountAsTheViolationsCommand)
{
    TableauDocument& doc = wb.TableauDoc();
    const struct {
        const char* input;
        const char* output;
        TPairs lines; // as drawn, a removed one as (-1, -1)
        TPairs kept;
    } added[] = {
        {"kat", "kat", {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}},
        {"kat", "ak", {{-1, -1}, {1, 0}, {2, 1}}, {{1, 0}, {2, 1}}},
        {"tak", "ta", {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}},
        {"akta", "ata", {{0, 0}, {-1, -1}, {2, 1}, {3, 2}}, {{0, 0}, {2, 1}, {3, 2}}},
    };
    for (const auto& candidate : added) {
        wb.FillGridFromLine(wb.InputGrid(), candidate.input);
        wb.FillGridFromLine(wb.OutputGrid(), candidate.output);
        wb.SetCorrCols(candidate.lines);
        doc.Run(&TableauDocument::AddCurrentCandidate);
    }
    for (const char* column : {"Max", "Dep", "NoT", "NoK"})
        doc.Run([&] { doc.AddColumn(column); });
    const Tableau tableau = doc.CurrentTableau();
    ASSERT_EQ(tableau.inputs.size(), size_t{3});
    EXPECT_EQ(tableau.inputs[0].candidates[1].pairs, added[1].kept);
    EXPECT_EQ(tableau.inputs[2].candidates[0].pairs, added[3].kept);
    ASSERT_TRUE(doc.Evaluated());
    const Evaluation evaluation = doc.CurrentEvaluation();
    ASSERT_TRUE(evaluation.Complete());

    int marks = 0;
    for (size_t i = 0; i < tableau.inputs.size(); ++i)
        for (size_t k = 0; k < tableau.inputs[i].candidates.size(); ++k)
            for (size_t c = 0; c < tableau.constraints.size(); ++c) {
                const TableauCandidate& candidate = tableau.inputs[i].candidates[k];
                SCOPED_TRACE(tableau.inputs[i].row + " / " + candidate.row + " / " + tableau.constraints[c]);
                wb.FillGridFromLine(wb.InputGrid(), tableau.inputs[i].row);
                wb.FillGridFromLine(wb.OutputGrid(), candidate.row);
                wb.SetCorrCols(candidate.pairs);
                wb.Run(Command::ConvertInputAndOutput);
                wb.LoadConstraintFromMenu(tableau.constraints[c]);
                wb.Run(Command::Violations);
                EXPECT_EQ(static_cast<int>(wb.VLoci().size()), *evaluation.rows[i][k].Marks(c));
                marks += static_cast<int>(wb.VLoci().size());
            }
    EXPECT_GE(marks, 8);
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
} // namespace qm
