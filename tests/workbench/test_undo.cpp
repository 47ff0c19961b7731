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
// one to one, and a typed constraint {d}; the entries of that set-up are the
// history's start.
struct PatSession {
    testing::FakeServices services;
    Workbench wb{services, Folders{}};

    PatSession()
    {
        const auto table = LoadSegmentTable(QM_SOURCE_DIR "/data");
        if (!table)
            throw std::runtime_error("no segment table");
        wb.UseSegmentTable(*table);
        wb.FillGridFromLine(wb.InputGrid(), "pat");
        wb.FillGridFromLine(wb.OutputGrid(), ".p{+a}{d};");
        wb.FillGridFromLine(wb.ConstraintGrid(), "{d}");
        wb.Run(Command::PairOneToOne);
        wb.Run(Command::ConvertAll);
        setUpEntries = wb.UndoHistory().UndoCount();
        setUpUndoCaption = wb.UndoCaption();
    }

    size_t setUpEntries = 0;
    std::string setUpUndoCaption;
    size_t EntriesSinceSetUp() const { return wb.UndoHistory().UndoCount() - setUpEntries; }

    void Run(void (Workbench::*command)()) { wb.Run(command); }
    void Run(const std::function<void()>& command) { wb.Run(command); }

    // A Control-click on each node item with these labels, as the tree view runs it.
    void Select(const TreeModel& tree, const std::vector<std::string>& labels)
    {
        wb.Run([&] {
            wb.SetCurrentTree(tree);
            testing::SelectItemsByLabel(wb, tree, labels);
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
        Run([&] { wb.SetCurrentTree(wb.ConstraintTree()); });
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
        {"Typing", [](PatSession& s) { s.Run([&] { s.wb.TypeInGrid(s.wb.ConstraintGrid(), 'k'); }); }},
        {"Delete", [](PatSession& s) { s.Run([&] { s.wb.DeleteInGrid(s.wb.InputGrid()); }); }},
        {"Convert", [](PatSession& s) {
             s.wb.FillGridFromLine(s.wb.ConstraintGrid(), "{k}");
             s.Run(Command::ConvertAll);
         }},
        {"Convert Constraint", [](PatSession& s) {
             s.wb.FillGridFromLine(s.wb.ConstraintGrid(), "{k}");
             s.Run(Command::ConvertConstraint);
         }},
        {"Clear All", [](PatSession& s) { s.Run(Command::ClearAll); }},
        {"Clear Constraint", [](PatSession& s) { s.Run(Command::ClearConstraint); }},
        {"Clear Input Grid", [](PatSession& s) { s.Run(Command::ClearInputGrid); }},
        {"Clear Lines", [](PatSession& s) { s.Run(Command::ClearLines); }},
        {"Align Segments", [](PatSession& s) {
             s.wb.FillGridFromLine(s.wb.OutputGrid(), "a.p{+a}{d};"); // an inserted [a]: the lines move
             s.Run(Command::PairAlignedSegments);
         }},
        {"Delete", [](PatSession& s) {
             s.Select(s.wb.OutputTree(), {"8: ROOT"});
             s.Run([&] { s.wb.TreeDeleteKey(s.wb.OutputTree()); });
         }},
        {"Edit Label", [](PatSession& s) {
             s.Run([&] { s.wb.EditTreeLabel(s.wb.InputTree(), s.wb.InputTree().FindFirst("2: ROOT"), "99: ROOT"); });
         }},
        {"Add Node", [](PatSession& s) { s.AddVoiceToConstraint(); }},
        {"Constraint from selection", [](PatSession& s) {
             s.Select(s.wb.OutputTree(), {"8: ROOT"});
             s.Run(Command::MakeConstraintFromSelection);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatSession s;
        c.run(s);
        EXPECT_EQ(s.services.messages, std::vector<std::string>{});
        EXPECT_EQ(s.wb.UndoCaption(), std::string("&Undo ") + c.name);
        EXPECT_EQ(s.wb.RedoCaption(), "&Redo");
        EXPECT_EQ(s.EntriesSinceSetUp(), 1u);
        s.Run(Command::Undo);
        EXPECT_EQ(s.wb.UndoCaption(), s.setUpUndoCaption);
        EXPECT_EQ(s.wb.RedoCaption(), std::string("&Redo ") + c.name);
        EXPECT_EQ(s.EntriesSinceSetUp(), 0u);
        EXPECT_TRUE(s.wb.CanRedo());
    }
}

TEST(Undo, CommandsThatChangeNothingOrOnlyTheViewLeaveNoEntry)
{
    PatSession s;
    s.Run([&] { s.wb.SelectGridCell(s.wb.ConstraintGrid(), 40); });
    s.Run([&] { s.wb.DeleteInGrid(s.wb.ConstraintGrid()); }); // an empty cell
    s.Run(Command::Violations);
    s.Run(Command::ExpandAll);
    s.Select(s.wb.OutputTree(), {"8: ROOT", "5: ROOT"});
    s.Run(Command::OpenHelpContents);
    s.services.promptAnswers.push_back(""); // a save cancelled
    s.Run(Command::SaveGroup);
    EXPECT_EQ(s.EntriesSinceSetUp(), 0u);
}

TEST(Undo, ConsecutiveKeystrokesInOneGridAreOneEntry)
{
    PatSession s;
    const Grid& constraint = s.wb.ConstraintGrid();
    const GridSnapshot typedBefore = TakeGridSnapshot(constraint);
    s.Run([&] { s.wb.SelectGridCell(constraint, 3); });
    for (char c : std::string("{ k}")) // a space changes nothing and breaks no run
        s.Run([&] { s.wb.TypeInGrid(constraint, c); });
    EXPECT_EQ(constraint.GridText(), "{d}{k}");
    EXPECT_EQ(s.EntriesSinceSetUp(), 1u);

    // A click elsewhere in the grid, or typing in another grid, starts a new entry.
    s.Run([&] { s.wb.SelectGridCell(constraint, 10); });
    s.Run([&] { s.wb.TypeInGrid(constraint, 'x'); });
    s.Run([&] { s.wb.TypeInGrid(s.wb.InputGrid(), 'y'); });
    s.Run([&] { s.wb.TypeInGrid(constraint, 'z'); });
    EXPECT_EQ(s.EntriesSinceSetUp(), 4u);

    for (int i = 0; i < 4; ++i)
        s.Run(Command::Undo);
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

    s.Run(Command::ConvertAll);
    EXPECT_EQ(s.wb.StatusText(), kHandWorkReplacedNotice); // no status names loaded yet
    EXPECT_FALSE(s.wb.ConstraintEditedByHand());
    EXPECT_EQ(s.services.messages, std::vector<std::string>{});

    s.Run(Command::Undo);
    EXPECT_TRUE(s.wb.TakeStateSnapshot() == handWork);
    EXPECT_EQ(s.wb.StatusText(), plainStatus);

    // Undone, the hand work is hand work again: the clear command says so too.
    s.Run(Command::ClearConstraint);
    EXPECT_EQ(s.wb.StatusText(), kHandWorkReplacedNotice);
    // The next change takes the notice away; converting a constraint nobody
    // edited by hand says nothing.
    s.Run(Command::ConvertAll);
    EXPECT_EQ(s.wb.StatusText(), plainStatus);
}

// The views redraw the candidate and the constraint by these revisions, so a
// command must bump each exactly when it changed that form.
TEST(Undo, TheRevisionsFollowTheCandidateAndTheConstraint)
{
    struct Case {
        const char* name;
        std::function<void(PatSession&)> run;
        bool candidateChanges, constraintChanges;
    };
    const std::vector<Case> cases = {
        {"Violations", [](PatSession& s) { s.Run(Command::Violations); }, false, false},
        {"Expand All", [](PatSession& s) { s.Run(Command::ExpandAll); }, false, false},
        {"Convert the same forms again", [](PatSession& s) { s.Run(Command::ConvertAll); }, false, false},
        {"Convert Constraint", [](PatSession& s) {
             s.wb.FillGridFromLine(s.wb.ConstraintGrid(), "{k}");
             s.Run(Command::ConvertConstraint);
         }, false, true},
        {"Delete in the output tree", [](PatSession& s) {
             s.Select(s.wb.OutputTree(), {"8: ROOT"});
             s.wb.TreeDeleteKey(s.wb.OutputTree());
         }, true, false},
        {"Clear All", [](PatSession& s) { s.Run(Command::ClearAll); }, true, true},
        {"Undo of Clear All", [](PatSession& s) {
             s.Run(Command::ClearAll);
             s.Run(Command::Undo);
         }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatSession s;
        const uint64_t candidate = s.wb.CandidateRevision();
        const uint64_t constraint = s.wb.ConstraintRevision();
        c.run(s);
        EXPECT_EQ(s.wb.CandidateRevision() != candidate, c.candidateChanges);
        EXPECT_EQ(s.wb.ConstraintRevision() != constraint, c.constraintChanges);
    }
}

TEST(Undo, TheNoticeFollowsTheStatusNames)
{
    PatSession s;
    s.Run(Command::UpdateStatusBar);
    const std::string names = s.wb.StatusText();
    ASSERT_FALSE(names.empty());
    s.AddVoiceToConstraint();
    s.Run(Command::ClearAll);
    EXPECT_EQ(s.wb.StatusText(), names + kStatusNoticeGap + kHandWorkReplacedNotice);
    s.Run(Command::Undo);
    EXPECT_EQ(s.wb.StatusText(), names);
    s.Run(Command::Redo);
    EXPECT_EQ(s.wb.StatusText(), names + kStatusNoticeGap + kHandWorkReplacedNotice);
}

// The list restored with a state shows the marks of that state: kept as it
// was when they still match, found again when the state changed after the
// list was filled.
TEST(Undo, TheViolationListIsNeverStaleAfterARestore)
{
    PatSession s;
    s.Run(Command::Violations);
    const std::vector<TtRep> marksOfD = s.wb.VLoci();
    ASSERT_FALSE(marksOfD.empty());
    s.Run([&] { s.wb.SetTreeItemExpanded(s.wb.VLociTree(), s.wb.VLociTree().TopLevel()[0].get(), true); });
    const TreeSnapshot shownList = TakeTreeSnapshot(s.wb.VLociTree());

    // The constraint becomes [d]'s ROOT: the list still shows the marks of {d}.
    s.Select(s.wb.OutputTree(), {"8: ROOT"});
    s.Run(Command::MakeConstraintFromSelection);
    EXPECT_EQ(s.wb.VLoci(), marksOfD);

    s.Run(Command::Undo);
    EXPECT_EQ(s.wb.VLoci(), marksOfD);
    EXPECT_TRUE(TakeTreeSnapshot(s.wb.VLociTree()) == shownList); // flags and all

    s.Run(Command::Redo);
    std::vector<TtRep> marksNow;
    ASSERT_EQ(FindViolationLoci(s.wb.Constraint(), s.wb.Candidate(), marksNow), MatchOutcome::Done);
    EXPECT_NE(marksNow, marksOfD);
    EXPECT_EQ(s.wb.VLoci(), marksNow);
    EXPECT_FALSE(s.wb.VLociTree().Empty());
}

// Undone to the forms of the marks, the list is up to date again; the clear
// commands that empty it leave nothing out of date.
TEST(Undo, TheOutOfDateMarkFollowsTheFormsRestored)
{
    PatSession s;
    s.Run(Command::Violations);
    ASSERT_FALSE(s.wb.VLociTree().Empty());
    s.wb.FillGridFromLine(s.wb.ConstraintGrid(), "{k}");
    s.Run(Command::ConvertConstraint);
    EXPECT_TRUE(s.wb.ViolationListOutOfDate());
    s.Run(Command::Undo);
    EXPECT_FALSE(s.wb.ViolationListOutOfDate());
    // A restored list is matched again, so it is never out of date.
    s.Run(Command::Redo);
    EXPECT_FALSE(s.wb.ViolationListOutOfDate());
    s.Run(Command::Undo);

    s.wb.FillGridFromLine(s.wb.OutputGrid(), ".p{+a}{d}{d};");
    s.wb.FillGridFromLine(s.wb.ConstraintGrid(), "{d}");
    s.Run(Command::ConvertAll); // a new candidate, the same constraint
    EXPECT_TRUE(s.wb.ViolationListOutOfDate());
    s.Run(Command::ClearAll);
    EXPECT_FALSE(s.wb.ViolationListOutOfDate());
    s.Run(Command::Undo);
    EXPECT_FALSE(s.wb.VLociTree().Empty());
    EXPECT_FALSE(s.wb.ViolationListOutOfDate());
    EXPECT_EQ(s.wb.VLoci().size(), 2u); // found again for the two [d]s
}

TEST(SelectionCommands, MakeTheConstraintFromTheCurrentTreeAndSayWhyNot)
{
    PatSession s;
    s.Run(Command::MakeConstraintFromSelection); // no tree in use yet
    EXPECT_EQ(s.services.messages, std::vector<std::string>{kNoNodesSelectedMessage});

    s.Select(s.wb.OutputTree(), {"8: ROOT", "86: + voice"});
    s.Run(Command::MakeConstraintFromSelection);
    const SelectionConstraint expected =
        ConstraintFromSelection(s.wb.Candidate().Output, SelectedNodeIds(s.wb.OutputTree()), SelectionTree::Output);
    ASSERT_TRUE(expected.Ok());
    EXPECT_EQ(s.wb.Constraint(), expected.constraint);
    EXPECT_NE(s.wb.ConstraintTree().FindFirst("1: ROOT"), nullptr);

    // IDENT: the output ROOT of [d] with its voice, and the voice of input t.
    s.services.messages.clear();
    s.Select(s.wb.InputTree(), {"41: - voice"});
    s.Run(Command::MakeIdentConstraintFromSelection);
    EXPECT_EQ(s.services.messages, std::vector<std::string>{});
    ASSERT_EQ(s.wb.Constraint().GRs.size(), 1u);
    EXPECT_TRUE(s.wb.Constraint().GRs[0].FromInput);
    EXPECT_EQ(s.wb.UndoCaption(), "&Undo IDENT constraint from selection");

    s.Select(s.wb.OutputTree(), {});
    s.Run(Command::MakeIdentConstraintFromSelection);
    EXPECT_EQ(s.services.messages, std::vector<std::string>{kIdentNeedsOneOutputRootMessage});
}

} // namespace
} // namespace qm
