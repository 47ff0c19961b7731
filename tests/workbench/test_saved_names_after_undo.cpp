// After an undo or redo the forms shown may no longer be what the files of
// their status names hold: the status line then says so after the name, and
// reads as before in every other case.

#include "workbench/library_workbench_fixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class SavedNamesAfterUndo : public testing::LibraryWorkbenchTest {
protected:
    // Types the form into the grid and converts it, as the user does.
    void TypeAndConvert(const Grid& grid, const std::string& form, void (Workbench::*convert)())
    {
        for (char c : form)
            wb.TypeInGrid(grid, c);
        wb.Run(convert);
    }
    void Save(void (Workbench::*save)(), const std::string& name)
    {
        Answer(name);
        wb.Run(save);
    }
    static std::string Line(const std::string& group, const std::string& input, const std::string& output,
                            const std::string& constraint)
    {
        return "Group:" + group + "|  Input: " + input + "|   Output: " + output + "; Constraint: " + constraint;
    }
};

TEST_F(SavedNamesAfterUndo, AFormSavedOverSinceIsMarkedChanged)
{
    // Save t as A, load A, change it to k, save as A again, undo twice.
    TypeAndConvert(wb.ConstraintGrid(), "t", Command::ConvertConstraint);
    Save(Command::SaveConstraint, "A");
    wb.LoadConstraintFromMenu("A");
    EXPECT_EQ(wb.StatusText(), Line("", "", "", "A"));
    wb.Run(Command::ClearConstraintGrid);
    TypeAndConvert(wb.ConstraintGrid(), "k", Command::ConvertConstraint);
    Save(Command::SaveConstraint, "A");
    EXPECT_EQ(wb.StatusText(), Line("", "", "", "A")); // a save leaves the line as it was

    // Back to t: the file A holds k now.
    while (wb.ConstraintGrid().GridText() != "t")
        wb.Run(Command::Undo);
    EXPECT_EQ(wb.StatusText(), Line("", "", "", "A (changed)"));

    // Redone up to k, the form is again what A holds, and the mark goes.
    while (wb.CanRedo())
        wb.Run(Command::Redo);
    EXPECT_EQ(wb.ConstraintGrid().GridText(), "k");
    EXPECT_EQ(wb.StatusText(), Line("", "", "", "A"));
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(SavedNamesAfterUndo, InputsOutputsAndGroupsAreComparedWithTheirOwnFiles)
{
    wb.TypeInGrid(wb.OutputGrid(), 'p');
    TypeAndConvert(wb.InputGrid(), "p", Command::ConvertAll);
    Save(Command::SaveInput, "in");
    Save(Command::SaveOutput, "out");
    wb.LoadInputFromMenu("in");
    wb.LoadOutputFromMenu("out");
    EXPECT_EQ(wb.StatusText(), Line("", "in", "out", ""));

    // A change and an undo: the forms equal their files, and the line is untouched.
    TypeAndConvert(wb.InputGrid(), "pp", Command::ConvertAll);
    wb.Run(Command::Undo);
    wb.Run(Command::Undo);
    EXPECT_EQ(wb.StatusText(), Line("", "in", "out", ""));

    // The input saved over with pp; undone to p, only the input is marked.
    wb.Run(Command::Redo);
    wb.Run(Command::Redo);
    Save(Command::SaveInput, "in");
    wb.Run(Command::Undo);
    wb.Run(Command::Undo);
    EXPECT_EQ(wb.InputGrid().GridText(), "p");
    EXPECT_EQ(wb.StatusText(), Line("", "in (changed)", "out", ""));

    // A group: saved, loaded, then its input saved over in the group folder by hand.
    Save(Command::SaveGroup, "g");
    wb.LoadGroupFromMenu("g");
    EXPECT_EQ(wb.StatusText(), Line("g", "", "", ""));
    TypeAndConvert(wb.OutputGrid(), "pp", Command::ConvertAll);
    wb.Run(Command::Undo);
    wb.Run(Command::Undo);
    EXPECT_EQ(wb.StatusText(), Line("g", "", "", ""));
    testing::WriteBytes(GroupFolder() / "g.outputTxt", "ppp\r\n");
    wb.Run(Command::Redo);
    wb.Run(Command::Undo);
    EXPECT_EQ(wb.StatusText(), Line("g (changed)", "", "", ""));
}

// Before the first load the line is blank, and an undo leaves it blank.
TEST_F(SavedNamesAfterUndo, ABlankLineStaysBlank)
{
    TypeAndConvert(wb.ConstraintGrid(), "t", Command::ConvertConstraint);
    Save(Command::SaveConstraint, "A");
    wb.Run(Command::Undo);
    wb.Run(Command::Undo);
    EXPECT_EQ(wb.StatusText(), "");
}

} // namespace
} // namespace qm
