// The library menus, the group load and the status line through the workbench.

#include "workbench/library_workbench_fixture.h"

#include <cerrno>
#include <cstring>

using namespace qm;
using namespace qm::testing;

namespace {

// Helpers that save, fill and forget forms the way the workbench commands do.
class LibraryMenusTest : public LibraryWorkbenchTest {
protected:
    void SaveConstraintAs(const std::string& name)
    {
        Answer(name);
        wb.Run(Command::SaveConstraint);
    }

    // Three forms, their trees and grids, and lines, ready to be saved as a group.
    void FillAllForms()
    {
        // Each form gets its own SampleRep argument, and the group round trip checks each form
        // against the matching one.
        wb.ShowRepresentation(kTagInput, SampleRep(0));
        wb.ShowRepresentation(kTagOutput, SampleRep(20));
        wb.ShowRepresentation(kTagConstraint, SampleRep(40));
        Type(wb.InputGrid(), "p.a.ta");
        Type(wb.OutputGrid(), "pa.ta");
        Type(wb.ConstraintGrid(), "t'");
    }

    void ForgetAllForms()
    {
        // Forgets all three forms, so what a group load fills can be told apart from what was
        // still shown.
        Forget(kTagInput, wb.InputTree(), wb.InputGrid());
        Forget(kTagOutput, wb.OutputTree(), wb.OutputGrid());
        Forget(kTagConstraint, wb.ConstraintTree(), wb.ConstraintGrid());
    }

    void SaveGroupAs(const std::string& name)
    {
        Answer(name);
        wb.Run(Command::SaveGroup);
    }

    std::string GroupFile(const std::string& name) const { return ReadBytes(GroupFolder() / name); }
};

// Returns the first item with that label; throwing, rather than returning, makes a missing item
// fail the test instead of reading past the list.
const LibraryMenuItem& ItemLabelled(const std::vector<LibraryMenuItem>& items, const std::string& label)
{
    for (const LibraryMenuItem& item : items)
        if (item.label == label)
            return item;
    throw std::runtime_error("no menu item " + label);
}

} // namespace

// "b@d" and "b@c" end up under one submenu "b" holding "c" and "d"; the top level is sorted a, b,
// e whatever the order of saving.
TEST_F(LibraryMenusTest, SavedNamesWithAtShareOneSubmenu)
{
    for (const char* name : {"e", "b@d", "a", "b@c"})
        SaveConstraintAs(name);

    const std::vector<LibraryMenuItem>& items = wb.Menus().Constraints.items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, "a");
    EXPECT_FALSE(items[0].isSubmenu);
    EXPECT_EQ(items[1].label, "b");
    EXPECT_TRUE(items[1].isSubmenu);
    ASSERT_EQ(items[1].items.size(), 2u);
    EXPECT_EQ(items[1].items[0].label, "c");
    EXPECT_EQ(items[1].items[1].label, "d");
    EXPECT_EQ(items[2].label, "e");
    // Saving constraints touches only the Constraints menu.
    EXPECT_TRUE(wb.Menus().Inputs.items.empty());
    EXPECT_TRUE(wb.Menus().Groups.items.empty());
}

TEST_F(LibraryMenusTest, ALeafInASubmenuLoadsItsSavedNameAndShowsItWithAnArrow)
{
    wb.ShowRepresentation(kTagConstraint, SampleRep());
    Type(wb.ConstraintGrid(), "bc");
    SaveConstraintAs("b@c");
    ForgetAllForms();

    // Finds leaf "c" under submenu "b"; its saved name keeps the full "b@c".
    const LibraryMenuItem& leaf = ItemLabelled(ItemLabelled(wb.Menus().Constraints.items, "b").items, "c");
    EXPECT_EQ(leaf.savedName, "b@c");
    wb.LoadConstraintFromMenu(leaf.savedName);

    EXPECT_EQ(wb.Constraint(), SampleRep());
    EXPECT_EQ(wb.ConstraintGrid().GridText(), "bc");
    // The status name shows the "@" as ">".
    EXPECT_EQ(wb.ConstraintName(), "b>c");
    EXPECT_EQ(wb.StatusText(), "Group:|  Input: |   Output: ; Constraint: b>c");
    EXPECT_TRUE(services.messages.empty());
}

// The label is cut at the first dot, so "a.b" is listed as "a", and loading it does not find the
// saved files.
TEST_F(LibraryMenusTest, ANameWithADotListsUnderItsFirstPartAndIsNotFound)
{
    SaveConstraintAs("a.b");
    ASSERT_EQ(wb.Menus().Constraints.items.size(), 1u);
    const LibraryMenuItem& leaf = wb.Menus().Constraints.items[0];
    EXPECT_EQ(leaf.label, "a");
    wb.LoadConstraintFromMenu(leaf.savedName);
    EXPECT_EQ(services.messages, std::vector<std::string>{"Constraint not found!"});
    EXPECT_EQ(wb.StatusText(), "");
}

// Files are written before StartUp, which must list them from the folders and raise the menus
// revision.
TEST_F(LibraryMenusTest, StartUpListsWhatTheFoldersHold)
{
    std::filesystem::create_directories(GroupFolder());
    for (const char* name : {"i2.input", "i1.input", "o.output", "c.constraintTxt", "x@y.output"})
        WriteBytes(SaveFolder() / name, "");
    WriteBytes(GroupFolder() / "g.constraint", "");
    WriteBytes(GroupFolder() / "g.input", "");
    const uint64_t revision = wb.MenusRevision();

    wb.StartUp();

    EXPECT_GT(wb.MenusRevision(), revision);
    // A lone "c.constraintTxt" gives no constraint item: only tree-file extensions are listed.
    EXPECT_TRUE(wb.Menus().Constraints.items.empty());
    ASSERT_EQ(wb.Menus().Inputs.items.size(), 2u);
    // Listed in name order, i1 before i2, though i2 was written first.
    EXPECT_EQ(wb.Menus().Inputs.items[0].savedName, "i1");
    EXPECT_EQ(wb.Menus().Inputs.items[1].savedName, "i2");
    ASSERT_EQ(wb.Menus().Outputs.items.size(), 2u);
    EXPECT_EQ(wb.Menus().Outputs.items[0].savedName, "o");
    EXPECT_EQ(ItemLabelled(wb.Menus().Outputs.items[1].items, "y").savedName, "x@y");
    ASSERT_EQ(wb.Menus().Groups.items.size(), 1u);
    // One group item, though the group folder holds only two of its files.
    EXPECT_EQ(wb.Menus().Groups.items[0].savedName, "g");
}

TEST_F(LibraryMenusTest, AGroupRoundTripsItsFormsAndLines)
{
    FillAllForms();
    // The lines include {-1, -1}, which is saved and loaded back but not drawn.
    wb.SetCorrCols({{0, 0}, {-1, -1}, {2, 3}});
    const std::string inputOutline = Outline(wb.InputTree());
    const std::string outputOutline = Outline(wb.OutputTree());
    const std::string constraintOutline = Outline(wb.ConstraintTree());
    SaveGroupAs("g");

    EXPECT_EQ(services.prompts, (std::vector<FakeServices::Prompt>{{"Group Name?", "", ""}}));
    EXPECT_EQ(AllNamesUnder(GroupFolder()),
              (std::set<std::string>{"g.constraint", "g.constraintTxt", "g.correspondence", "g.input", "g.inputTxt",
                                     "g.output", "g.outputTxt"}));
    EXPECT_EQ(GroupFile("g.input"), TreeToText(wb.InputTree(), "\r\n"));
    EXPECT_EQ(GroupFile("g.outputTxt"), "pa.ta\r\n");
    EXPECT_EQ(GroupFile("g.constraintTxt"), "t'\r\n");
    // One "input:output" pair per line, in order, each followed by CR LF.
    EXPECT_EQ(GroupFile("g.correspondence"), "0:0\r\n-1:-1\r\n2:3\r\n");
    ASSERT_EQ(wb.Menus().Groups.items.size(), 1u);
    // Group files live in their own folder, so they never appear as single constraints.
    EXPECT_TRUE(wb.Menus().Constraints.items.empty()) << "group files are not single constraints";

    ForgetAllForms();
    // The lines, mode and input name are all changed before the group load, so the checks after it
    // prove the load sets each of them.
    wb.SetCorrCols({{7, 7}});
    wb.SetCorrMode(false);
    Answer("earlier");
    wb.Run(Command::SaveInput);
    wb.LoadInputFromMenu("earlier");
    ASSERT_EQ(wb.InputName(), "earlier");
    wb.LoadGroupFromMenu(wb.Menus().Groups.items[0].savedName);

    EXPECT_EQ(Outline(wb.InputTree()), inputOutline);
    EXPECT_EQ(Outline(wb.OutputTree()), outputOutline);
    EXPECT_EQ(Outline(wb.ConstraintTree()), constraintOutline);
    EXPECT_EQ(wb.Candidate().Input, SampleRep(0));
    EXPECT_EQ(wb.Candidate().Output, SampleRep(20));
    EXPECT_EQ(wb.Constraint(), SampleRep(40));
    EXPECT_EQ(wb.InputGrid().GridText(), "p.a.ta");
    EXPECT_EQ(wb.OutputGrid().GridText(), "pa.ta");
    EXPECT_EQ(wb.ConstraintGrid().GridText(), "t'");
    // All saved pairs return, {-1, -1} included, while the drawn lines leave it out.
    EXPECT_EQ(wb.CorrCols(), (TPairs{{0, 0}, {-1, -1}, {2, 3}}));
    EXPECT_TRUE(wb.CorrMode());
    EXPECT_EQ(wb.VisibleCorrLines(), (TPairs{{0, 0}, {2, 3}}));
    // A group load clears the input name set by the earlier single load, so the status line shows
    // only the group.
    EXPECT_EQ(wb.InputName(), "");
    EXPECT_EQ(wb.StatusText(), "Group:g|  Input: |   Output: ; Constraint: ");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(LibraryMenusTest, AGroupWithoutLinesRemovesTheDrawnLinesWhenLoaded)
{
    FillAllForms();
    SaveGroupAs("bare");
    // No lines were set, so the correspondence file is zero bytes long.
    EXPECT_EQ(std::filesystem::file_size(GroupFolder() / "bare.correspondence"), 0u);

    wb.SetCorrCols({{1, 1}});
    wb.SetCorrMode(false);
    // Loading a zero-byte correspondence file clears the lines and turns correspondence mode on.
    wb.LoadGroupFromMenu("bare");
    EXPECT_TRUE(wb.CorrCols().empty());
    EXPECT_TRUE(wb.CorrMode());
}

// With no correspondence file the load keeps both the lines and the mode, in either mode, yet
// still loads the forms.
TEST_F(LibraryMenusTest, AGroupWithoutACorrespondenceFileKeepsTheLinesAndMode)
{
    FillAllForms();
    SaveGroupAs("old");
    std::filesystem::remove(GroupFolder() / "old.correspondence");

    for (bool mode : {false, true}) {
        wb.SetCorrCols({{1, 1}, {-1, -1}});
        wb.SetCorrMode(mode);
        wb.LoadGroupFromMenu("old");
        EXPECT_EQ(wb.CorrCols(), (TPairs{{1, 1}, {-1, -1}}));
        EXPECT_EQ(wb.CorrMode(), mode);
        EXPECT_EQ(wb.Candidate().Output, SampleRep(20));
    }
}

// The correspondence file is read before any tree: "1:x" stops the load after "0:0" has already
// replaced {9, 9}, and no tree, grid or group name is set.
TEST_F(LibraryMenusTest, ABadCorrespondenceLineStopsTheGroupLoadBeforeAnyTree)
{
    FillAllForms();
    SaveGroupAs("bad");
    WriteBytes(GroupFolder() / "bad.correspondence", "0:0\r\n1:x\r\n2:2\r\n");
    ForgetAllForms();
    wb.SetCorrCols({{9, 9}});

    wb.LoadGroupFromMenu("bad");

    EXPECT_EQ(services.messages, std::vector<std::string>{"'x' is not a valid integer value"});
    EXPECT_EQ(wb.CorrCols(), (TPairs{{0, 0}}));
    EXPECT_TRUE(wb.OutputTree().Empty());
    EXPECT_EQ(wb.OutputGrid().GridText(), "");
    EXPECT_EQ(wb.GroupName(), "");
    EXPECT_EQ(wb.StatusText(), "");
}

// With g's output file gone the group is not found, and unlike a bad correspondence line, even the
// lines and mode stay as they were.
TEST_F(LibraryMenusTest, AGroupWithoutItsOutputIsNotFoundAndNothingChanges)
{
    FillAllForms();
    wb.SetCorrCols({{0, 0}});
    SaveGroupAs("half");
    std::filesystem::remove(GroupFolder() / "half.output");
    ForgetAllForms();
    wb.SetCorrCols({{4, 4}});
    wb.SetCorrMode(false);

    wb.LoadGroupFromMenu("half");

    EXPECT_EQ(services.messages, std::vector<std::string>{"Group not found!"});
    EXPECT_EQ(wb.CorrCols(), (TPairs{{4, 4}}));
    EXPECT_FALSE(wb.CorrMode());
    EXPECT_TRUE(wb.ConstraintTree().Empty());
    EXPECT_EQ(wb.StatusText(), "");
}

// A missing input is reported as a file that cannot be opened, not as a group not found.
TEST_F(LibraryMenusTest, AGroupWithoutItsInputIsReportedAndNothingChanges)
{
    // Every file of the group is read before anything changes, so the trees
    // and the representations that violations use stay in agreement.
    FillAllForms();
    wb.SetCorrCols({{0, 0}});
    SaveGroupAs("noinput");
    std::filesystem::remove(GroupFolder() / "noinput.input");
    // Distinct forms, lines and mode are set up, so any change made by the failed load would show.
    wb.ShowRepresentation(kTagInput, SampleRep(60));
    wb.ShowRepresentation(kTagOutput, TRepresentation{});
    wb.SetCurrentTree(wb.OutputTree());
    wb.Run(Command::ClearCurrentTree);
    wb.SetCorrCols({{4, 4}});
    wb.SetCorrMode(false);
    const std::string inputOutline = Outline(wb.InputTree());

    wb.LoadGroupFromMenu("noinput");

    const auto missing = GroupFolder() / "noinput.input";
    EXPECT_EQ(services.messages, std::vector<std::string>{"Cannot open file \"" + missing.string() + "\". " +
                                                           std::strerror(ENOENT)});
    EXPECT_TRUE(wb.OutputTree().Empty());
    EXPECT_EQ(Outline(wb.InputTree()), inputOutline);
    EXPECT_EQ(wb.Candidate().Output, TRepresentation{});
    EXPECT_EQ(wb.Candidate().Input, SampleRep(60));
    EXPECT_EQ(wb.CorrCols(), (TPairs{{4, 4}}));
    EXPECT_FALSE(wb.CorrMode());
    EXPECT_EQ(wb.GroupName(), "");
}

// A single input loaded after a group keeps the group in the status line; loading the group again
// clears the input name.
TEST_F(LibraryMenusTest, TheStatusLineKeepsTheGroupWhenAnInputIsLoadedAfterIt)
{
    FillAllForms();
    SaveGroupAs("g");
    Answer("x@ab");
    wb.Run(Command::SaveInput);

    wb.LoadGroupFromMenu("g");
    wb.LoadInputFromMenu("x@ab");

    EXPECT_EQ(wb.StatusText(), "Group:g|  Input: x>ab|   Output: ; Constraint: ");
    EXPECT_EQ(wb.InputName(), "x>ab");

    wb.LoadGroupFromMenu("g");
    EXPECT_EQ(wb.StatusText(), "Group:g|  Input: |   Output: ; Constraint: ");
    EXPECT_TRUE(services.messages.empty());
}

// "a@b@c" is listed under "a" with the leaf "b@c"; the load turns only the first "@" into ">", and
// each status update turns one more.
TEST_F(LibraryMenusTest, EachStatusUpdateTurnsOneMoreAtIntoAnArrow)
{
    Answer("a@b@c");
    wb.Run(Command::SaveOutput);
    const LibraryMenuItem& leaf = ItemLabelled(ItemLabelled(wb.Menus().Outputs.items, "a").items, "b@c");
    wb.LoadOutputFromMenu(leaf.savedName);
    EXPECT_EQ(wb.StatusText(), "Group:|  Input: |   Output: a>b@c; Constraint: ");
    wb.Run(Command::UpdateStatusBar);
    EXPECT_EQ(wb.OutputName(), "a>b>c");
    EXPECT_EQ(wb.StatusText(), "Group:|  Input: |   Output: a>b>c; Constraint: ");
}
