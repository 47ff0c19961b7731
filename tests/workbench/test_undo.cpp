// Undo and redo through the command entry: which commands make an entry and
// under which name, typing kept as one entry per run of keystrokes, the
// notice when a conversion or clear replaces a constraint edited by hand, the
// violation list after a restore, and the two selection commands.

#include "workbench/fake_services.h"
#include "workbench/select_items.h"
#include "workbench/workbench.h"

#include "model/segment_table.h"
#include "trees/popup_menu.h"
#include "trees/selection_constraint.h"
#include "violations/violations.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qm {
namespace {

// A window with /pat/ and [pad] typed and converted, lines drawn
// one to one, and a typed constraint {d}; no history yet.
struct PatSession {
    testing::FakeServices services;
    Workbench wb{services, Folders{}};

    PatSession()
    {
        const auto table = LoadSegmentTable(QM_SOURCE_DIR "/data");
        if (!table)
            throw std::runtime_error("no segment table");
        wb.Segments = *table;
        wb.sgInput.FillFromLine("pat");
        wb.sgOutput.FillFromLine(".p{+a}{d};");
        wb.sgConstraint.FillFromLine("{d}");
        wb.PairOneToOne();
        wb.ConvertAll();
    }

    void Run(void (Workbench::*command)()) { wb.Run(command); }
    void Run(const std::function<void()>& command) { wb.Run(command); }

    // A Control-click on each node item with these labels, as the tree view runs it.
    void Select(TreeModel& tree, const std::vector<std::string>& labels)
    {
        wb.Run([&] {
            wb.SetCurrentTree(tree);
            testing::SelectItemsByLabel(tree, labels);
        });
    }

    const PopupMenuItem& PopupItem(const std::string& submenu, const std::string& caption)
    {
        for (const PopupMenuItem& top : ConstraintPopupMenu())
            for (const PopupMenuItem& item : top.children) {
                if (top.caption == submenu && item.caption == caption)
                    return item;
                for (const PopupMenuItem& leaf : item.children)
                    if (item.caption == submenu && leaf.caption == caption)
                        return leaf;
            }
        throw std::runtime_error("no pop-up item " + caption);
    }

    // "Add Node > Features > + voice" in the constraint tree.
    void AddVoiceToConstraint()
    {
        Run([&] { wb.SetCurrentTree(wb.tvConstraint); });
        Run([&] { wb.RunPopupItem(PopupItem("&Features", "+ voice"), "&Features"); });
    }
};

TEST(Undo, EachCommandThatChangesTheStateIsNamedInTheCaptions)
{
    struct Case {
        const char* name;
        std::function<void(PatSession&)> run;
    };
    const std::vector<Case> cases = {
        {"Typing", [](PatSession& s) { s.Run([&] { s.wb.TypeInGrid(s.wb.sgConstraint, 'k'); }); }},
        {"Delete", [](PatSession& s) { s.Run([&] { s.wb.DeleteInGrid(s.wb.sgInput); }); }},
        {"Convert", [](PatSession& s) {
             s.wb.sgConstraint.FillFromLine("{k}");
             s.Run(&Workbench::ConvertAll);
         }},
        {"Convert Constraint", [](PatSession& s) {
             s.wb.sgConstraint.FillFromLine("{k}");
             s.Run(&Workbench::ConvertConstraint);
         }},
        {"Clear All", [](PatSession& s) { s.Run(&Workbench::ClearAll); }},
        {"Clear Constraint", [](PatSession& s) { s.Run(&Workbench::ClearConstraint); }},
        {"Clear Input Grid", [](PatSession& s) { s.Run(&Workbench::ClearInputGrid); }},
        {"Clear Lines", [](PatSession& s) { s.Run(&Workbench::ClearLines); }},
        {"Align Segments", [](PatSession& s) {
             s.wb.sgOutput.FillFromLine("a.p{+a}{d};"); // an inserted [a]: the lines move
             s.Run(&Workbench::PairAlignedSegments);
         }},
        {"Delete", [](PatSession& s) {
             s.Select(s.wb.tvOutput, {"8: ROOT"});
             s.Run([&] { s.wb.TreeDeleteKey(s.wb.tvOutput); });
         }},
        {"Edit Label", [](PatSession& s) {
             s.Run([&] { s.wb.EditTreeLabel(s.wb.tvInput, s.wb.tvInput.FindFirst("2: ROOT"), "99: ROOT"); });
         }},
        {"Add Node", [](PatSession& s) { s.AddVoiceToConstraint(); }},
        {"Constraint from selection", [](PatSession& s) {
             s.Select(s.wb.tvOutput, {"8: ROOT"});
             s.Run(&Workbench::MakeConstraintFromSelection);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatSession s;
        c.run(s);
        EXPECT_EQ(s.services.messages, std::vector<std::string>{});
        EXPECT_EQ(s.wb.UndoCaption(), std::string("&Undo ") + c.name);
        EXPECT_EQ(s.wb.RedoCaption(), "&Redo");
        EXPECT_EQ(s.wb.UndoHistory().UndoCount(), 1u);
        s.Run(&Workbench::Undo);
        EXPECT_EQ(s.wb.UndoCaption(), "&Undo");
        EXPECT_EQ(s.wb.RedoCaption(), std::string("&Redo ") + c.name);
        EXPECT_FALSE(s.wb.CanUndo());
        EXPECT_TRUE(s.wb.CanRedo());
    }
}

TEST(Undo, CommandsThatChangeNothingOrOnlyTheViewLeaveNoEntry)
{
    PatSession s;
    s.Run([&] { s.wb.SelectGridCell(s.wb.sgConstraint, 40); });
    s.Run([&] { s.wb.DeleteInGrid(s.wb.sgConstraint); }); // an empty cell
    s.Run(&Workbench::Violations);
    s.Run(&Workbench::ExpandAll);
    s.Select(s.wb.tvOutput, {"8: ROOT", "5: ROOT"});
    s.Run(&Workbench::OpenHelpContents);
    s.services.promptAnswers.push_back(""); // a save cancelled
    s.Run(&Workbench::SaveGroup);
    EXPECT_FALSE(s.wb.CanUndo());
}

TEST(Undo, ConsecutiveKeystrokesInOneGridAreOneEntry)
{
    PatSession s;
    Grid& constraint = s.wb.sgConstraint;
    const GridSnapshot typedBefore = TakeGridSnapshot(constraint);
    s.Run([&] { s.wb.SelectGridCell(constraint, 3); });
    for (char c : std::string("{ k}")) // a space changes nothing and breaks no run
        s.Run([&] { s.wb.TypeInGrid(constraint, c); });
    EXPECT_EQ(constraint.GridText(), "{d}{k}");
    EXPECT_EQ(s.wb.UndoHistory().UndoCount(), 1u);

    // A click elsewhere in the grid, or typing in another grid, starts a new entry.
    s.Run([&] { s.wb.SelectGridCell(constraint, 10); });
    s.Run([&] { s.wb.TypeInGrid(constraint, 'x'); });
    s.Run([&] { s.wb.TypeInGrid(s.wb.sgInput, 'y'); });
    s.Run([&] { s.wb.TypeInGrid(constraint, 'z'); });
    EXPECT_EQ(s.wb.UndoHistory().UndoCount(), 4u);

    for (int i = 0; i < 4; ++i)
        s.Run(&Workbench::Undo);
    EXPECT_EQ(constraint.GridText(), "{d}");
    EXPECT_EQ(TakeGridSnapshot(constraint).cells, typedBefore.cells);
    EXPECT_EQ(constraint.CurrentColumn(), 3); // where the first keystroke was typed
}

TEST(Undo, AConversionThatReplacesAHandEditedConstraintSaysSoAndIsUndone)
{
    PatSession s;
    const std::string plainStatus = s.wb.StatusText();
    s.AddVoiceToConstraint();
    EXPECT_TRUE(s.wb.ConstraintEditedByHand());
    const StateSnapshot handWork = s.wb.TakeStateSnapshot();

    s.Run(&Workbench::ConvertAll);
    EXPECT_EQ(s.wb.StatusText(), kHandWorkReplacedNotice); // no status names loaded yet
    EXPECT_FALSE(s.wb.ConstraintEditedByHand());
    EXPECT_EQ(s.services.messages, std::vector<std::string>{});

    s.Run(&Workbench::Undo);
    EXPECT_TRUE(s.wb.TakeStateSnapshot() == handWork);
    EXPECT_EQ(s.wb.StatusText(), plainStatus);

    // Undone, the hand work is hand work again: the clear command says so too.
    s.Run(&Workbench::ClearConstraint);
    EXPECT_EQ(s.wb.StatusText(), kHandWorkReplacedNotice);
    // The next change takes the notice away; converting a constraint nobody
    // edited by hand says nothing.
    s.Run(&Workbench::ConvertAll);
    EXPECT_EQ(s.wb.StatusText(), plainStatus);
}

TEST(Undo, TheNoticeFollowsTheStatusNames)
{
    PatSession s;
    s.wb.GroupName = "tableau";
    s.Run([&] { s.wb.UpdateStatusBar(); });
    const std::string names = s.wb.StatusText();
    s.AddVoiceToConstraint();
    s.Run(&Workbench::ClearAll);
    EXPECT_EQ(s.wb.StatusText(), names + kStatusNoticeGap + kHandWorkReplacedNotice);
    s.Run(&Workbench::Undo);
    EXPECT_EQ(s.wb.StatusText(), names);
    s.Run(&Workbench::Redo);
    EXPECT_EQ(s.wb.StatusText(), names + kStatusNoticeGap + kHandWorkReplacedNotice);
}

// The list restored with a state shows the marks of that state: kept as it
// was when they still match, found again when the state changed after the
// list was filled.
TEST(Undo, TheViolationListIsNeverStaleAfterARestore)
{
    PatSession s;
    s.Run(&Workbench::Violations);
    const std::vector<TtRep> marksOfD = s.wb.VLoci;
    ASSERT_FALSE(marksOfD.empty());
    s.Run([&] { s.wb.tvVLoci.SetExpanded(s.wb.tvVLoci.TopLevel()[0].get(), true); });
    const TreeSnapshot shownList = TakeTreeSnapshot(s.wb.tvVLoci);

    // The constraint becomes [d]'s ROOT: the list still shows the marks of {d}.
    s.Select(s.wb.tvOutput, {"8: ROOT"});
    s.Run(&Workbench::MakeConstraintFromSelection);
    EXPECT_EQ(s.wb.VLoci, marksOfD);

    s.Run(&Workbench::Undo);
    EXPECT_EQ(s.wb.VLoci, marksOfD);
    EXPECT_TRUE(TakeTreeSnapshot(s.wb.tvVLoci) == shownList); // flags and all

    s.Run(&Workbench::Redo);
    std::vector<TtRep> marksNow;
    ASSERT_EQ(FindViolationLoci(s.wb.Constraint, s.wb.Candidate, marksNow), MatchOutcome::Done);
    EXPECT_NE(marksNow, marksOfD);
    EXPECT_EQ(s.wb.VLoci, marksNow);
    EXPECT_FALSE(s.wb.tvVLoci.Empty());
}

// Undone to the forms of the marks, the list is up to date again; the clear
// commands that empty it leave nothing out of date.
TEST(Undo, TheOutOfDateMarkFollowsTheFormsRestored)
{
    PatSession s;
    s.Run(&Workbench::Violations);
    ASSERT_FALSE(s.wb.tvVLoci.Empty());
    s.wb.sgConstraint.FillFromLine("{k}");
    s.Run(&Workbench::ConvertConstraint);
    EXPECT_TRUE(s.wb.ViolationListOutOfDate());
    s.Run(&Workbench::Undo);
    EXPECT_FALSE(s.wb.ViolationListOutOfDate());
    // A restored list is matched again, so it is never out of date.
    s.Run(&Workbench::Redo);
    EXPECT_FALSE(s.wb.ViolationListOutOfDate());
    s.Run(&Workbench::Undo);

    s.wb.sgOutput.FillFromLine(".p{+a}{d}{d};");
    s.wb.sgConstraint.FillFromLine("{d}");
    s.Run(&Workbench::ConvertAll); // a new candidate, the same constraint
    EXPECT_TRUE(s.wb.ViolationListOutOfDate());
    s.Run(&Workbench::ClearAll);
    EXPECT_FALSE(s.wb.ViolationListOutOfDate());
    s.Run(&Workbench::Undo);
    EXPECT_FALSE(s.wb.tvVLoci.Empty());
    EXPECT_FALSE(s.wb.ViolationListOutOfDate());
    EXPECT_EQ(s.wb.VLoci.size(), 2u); // found again for the two [d]s
}

TEST(SelectionCommands, MakeTheConstraintFromTheCurrentTreeAndSayWhyNot)
{
    PatSession s;
    s.Run(&Workbench::MakeConstraintFromSelection); // no tree in use yet
    EXPECT_EQ(s.services.messages, std::vector<std::string>{kNoNodesSelectedMessage});

    s.Select(s.wb.tvOutput, {"8: ROOT", "86: + voice"});
    s.Run(&Workbench::MakeConstraintFromSelection);
    const SelectionConstraint expected =
        ConstraintFromSelection(s.wb.Candidate.Output, SelectedNodeIds(s.wb.tvOutput), SelectionTree::Output);
    ASSERT_TRUE(expected.Ok());
    EXPECT_EQ(s.wb.Constraint, expected.constraint);
    EXPECT_NE(s.wb.tvConstraint.FindFirst("1: ROOT"), nullptr);

    // IDENT: the output ROOT of [d] with its voice, and the voice of input t.
    s.services.messages.clear();
    s.Select(s.wb.tvInput, {"41: - voice"});
    s.Run(&Workbench::MakeIdentConstraintFromSelection);
    EXPECT_EQ(s.services.messages, std::vector<std::string>{});
    ASSERT_EQ(s.wb.Constraint.GRs.size(), 1u);
    EXPECT_TRUE(s.wb.Constraint.GRs[0].FromInput);
    EXPECT_EQ(s.wb.UndoCaption(), "&Undo IDENT constraint from selection");

    s.Select(s.wb.tvOutput, {});
    s.Run(&Workbench::MakeIdentConstraintFromSelection);
    EXPECT_EQ(s.services.messages, std::vector<std::string>{kIdentNeedsOneOutputRootMessage});
}

} // namespace
} // namespace qm
