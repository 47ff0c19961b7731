// The Delete key, the current tree, and expanding and collapsing trees.

#include "test_trees_fixture.h"

#include "trees/read_back.h"

#include <algorithm>

using namespace qm;
using namespace qm::trees_testing;

namespace {

TRepresentation ThreeRootsWithFeature()
{
    TRepresentation rep = Roots(3, 5); // 3 < 4, 4 < 5
    rep.Nodes.push_back({"voice", 1, 6});
    rep.DomRs = {{3, 6}};
    return rep;
}

} // namespace

// ---- Delete key ------------------------------------------------------------------------

TEST_F(TreesTest, DeleteOnAHeadingEmptiesItButKeepsIt)
{
    wb.Candidate.Input = ThreeRootsWithFeature();
    Show(wb.Candidate.Input, wb.tvInput);
    wb.tvInput.ClickSelect(Item(wb.tvInput, "Precedence"));
    wb.TreeDeleteKey(wb.tvInput);

    EXPECT_TRUE(ChildLabels(wb.tvInput, "Precedence").empty());
    EXPECT_EQ(wb.tvInput.TopLevel().size(), 7u);
    TRepresentation expected = ThreeRootsWithFeature();
    expected.PrecRs.clear();
    EXPECT_EQ(wb.Candidate.Input, expected);
    EXPECT_EQ(wb.tvInput.Primary()->label, "Precedence");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TreesTest, DeleteOnANodeItemKeepsTheRelationsNamingIt)
{
    wb.Constraint = ThreeRootsWithFeature();
    Show(wb.Constraint, wb.tvConstraint);
    wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "4: ROOT"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "5: ROOT"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "3: ROOT"));
    wb.TreeDeleteKey(wb.tvConstraint);

    // Only the primary item goes, however many are selected.
    EXPECT_EQ(ChildLabels(wb.tvConstraint, "Nodes"), (std::vector<std::string>{"4: ROOT", "5: ROOT", "6: + voice"}));
    EXPECT_EQ(ChildLabels(wb.tvConstraint, "Precedence"), (std::vector<std::string>{"3 < 4", "4 < 5"}));
    TRepresentation expected = ThreeRootsWithFeature();
    expected.Nodes.erase(expected.Nodes.begin());
    EXPECT_EQ(wb.Constraint, expected);
    EXPECT_EQ(wb.tvConstraint.Primary(), nullptr);
}

TEST_F(TreesTest, DeleteOnTheErrorsItemEmptiesTheErrorList)
{
    AddError(wb.tvOutput, "No head feet specified", true);
    wb.Candidate.Output = Roots(1, 2);
    AddRepToTV(wb.Candidate.Output, wb.tvOutput);
    wb.tvOutput.ClickSelect(Item(wb.tvOutput, "Errors"));
    wb.TreeDeleteKey(wb.tvOutput);
    EXPECT_EQ(wb.tvOutput.TopLevel()[0]->label, "Errors");
    EXPECT_TRUE(wb.tvOutput.TopLevel()[0]->children.empty());
    EXPECT_EQ(wb.Candidate.Output, Roots(1, 2));
}

TEST_F(TreesTest, DeleteWithNothingSelectedChangesNothing)
{
    wb.Candidate.Input = Roots(1, 3);
    Show(wb.Candidate.Input, wb.tvInput);
    wb.tvInput.SetLabel(Item(wb.tvInput, "1 < 2"), "1 < 9"); // not read back while nothing happens
    const std::string before = Text(wb.tvInput);
    wb.TreeDeleteKey(wb.tvInput);
    EXPECT_EQ(Text(wb.tvInput), before);
    EXPECT_EQ(wb.Candidate.Input, Roots(1, 3));
}

TEST_F(TreesTest, DeleteReadsBackTheTreesOwnRepresentationWhicheverTreeIsCurrent)
{
    wb.Candidate.Output = Roots(1, 3);
    wb.Constraint = Roots(1, 3);
    Show(wb.Candidate.Output, wb.tvOutput);
    Show(wb.Constraint, wb.tvConstraint);
    wb.SetCurrentTree(wb.tvConstraint);
    wb.tvOutput.ClickSelect(Item(wb.tvOutput, "3: ROOT"));
    wb.TreeDeleteKey(wb.tvOutput);
    EXPECT_EQ(wb.Candidate.Output.Nodes.size(), 2u);
    EXPECT_EQ(wb.Constraint, Roots(1, 3));
    EXPECT_TRUE(wb.Candidate.Input.Nodes.empty());

    // The violation list has no representation: Delete does nothing there.
    qm::testing::AppendOutline(wb.tvVLoci, {"1", "\tNodes"});
    wb.tvVLoci.ClickSelect(Item(wb.tvVLoci, "Nodes"));
    wb.TreeDeleteKey(wb.tvVLoci);
    EXPECT_EQ(Text(wb.tvVLoci), "1\n\tNodes\n");
}

TEST_F(TreesTest, ALabelEditedInPlaceReachesTheRepresentationAtTheNextReadBack)
{
    wb.Candidate.Input = Roots(3, 5);
    Show(wb.Candidate.Input, wb.tvInput);
    wb.tvInput.SetLabel(Item(wb.tvInput, "3 < 4"), "3 < 5");
    EXPECT_EQ(wb.Candidate.Input, Roots(3, 5));

    wb.tvInput.ClickSelect(Item(wb.tvInput, "K"));
    wb.TreeDeleteKey(wb.tvInput);
    EXPECT_EQ(wb.Candidate.Input.PrecRs, (TPairs{{3, 5}, {4, 5}}));

    wb.tvInput.SetLabel(Item(wb.tvInput, "Nodes"), "Nodez");
    wb.TreeDeleteKey(wb.tvInput);
    EXPECT_TRUE(wb.Candidate.Input.Nodes.empty());
    EXPECT_EQ(wb.Candidate.Input.PrecRs.size(), 2u);
}

TEST_F(TreesTest, DeleteReportsAnUnreadableTreeAndKeepsWhatWasRead)
{
    wb.Candidate.Output = Roots(1, 3);
    Show(wb.Candidate.Output, wb.tvOutput);
    wb.tvOutput.SetLabel(Item(wb.tvOutput, "2: ROOT"), "12:");
    wb.tvOutput.ClickSelect(Item(wb.tvOutput, "Precedence"));
    wb.TreeDeleteKey(wb.tvOutput);
    EXPECT_EQ(services.messages, (std::vector<std::string>{"Unable to convert the treeview into arrays."}));
    TRepresentation expected;
    expected.Nodes = {{"ROOT", 0, 1}, {"", 0, 12}};
    EXPECT_EQ(wb.Candidate.Output, expected);
    EXPECT_TRUE(ChildLabels(wb.tvOutput, "Precedence").empty());
}

TEST_F(TreesTest, FocusMakesATreeCurrent)
{
    EXPECT_EQ(wb.CurrentTree, nullptr);
    for (TreeModel* tree : {&wb.tvInput, &wb.tvOutput, &wb.tvConstraint, &wb.tvVLoci}) {
        wb.SetCurrentTree(*tree);
        EXPECT_EQ(wb.CurrentTree, tree);
    }
}

// ---- Expand and collapse -----------------------------------------------------------------

namespace {

// Three loci as the violation list shows them, all collapsed.
void FillLoci(TreeModel& tree)
{
    tree.Clear();
    qm::testing::AppendOutline(tree, {
        "1", "\tNodes", "\t\t3|0|ROOT", "\t\t9|1|MORA", "\tiPrecRs", "\t\t3 < 5", "\tiDomRs", "\t\t9 ^ 3",
        "2", "\tNodes", "\t\t5|0|ROOT", "\tiPrecRs", "\t\t5 < 7",
        "3", "\tNodes", "\t\t7|1|Node", "\t\t\tdeeper", "\tiDomRs", "\t\t9 ^ 7", "\tG", "\t\t7 G 4",
    });
}

// "depth:label" of every expanded item, in tree order.
std::vector<std::string> Expanded(const TreeModel& tree)
{
    std::vector<std::string> expanded;
    for (const TreeItem* item : tree.Items())
        if (item->expanded)
            expanded.push_back(std::to_string(item->Depth()) + ":" + item->label);
    return expanded;
}

std::vector<std::string> AllWithChildren(const TreeModel& tree)
{
    std::vector<std::string> all;
    for (const TreeItem* item : tree.Items())
        all.push_back(std::to_string(item->Depth()) + ":" + item->label);
    return all;
}

using Strings = std::vector<std::string>;

} // namespace

TEST_F(TreesTest, TheExpandButtonCollapsesTopItemsFirstAndThenExpandsEverything)
{
    wb.Candidate.Input = Roots(1, 2);
    Show(wb.Candidate.Input, wb.tvInput);
    wb.SetCurrentTree(wb.tvInput);
    ASSERT_EQ(wb.ExpandState(), kExpandStateCollapsed);

    wb.ToggleExpandCurrentTree();
    EXPECT_EQ(wb.ExpandState(), kExpandStateExpanded);
    EXPECT_TRUE(Expanded(wb.tvInput).empty());

    wb.ToggleExpandCurrentTree();
    EXPECT_EQ(wb.ExpandState(), kExpandStateCollapsed);
    EXPECT_EQ(Expanded(wb.tvInput), AllWithChildren(wb.tvInput));

    // The collapse touches only the top items: the items below keep their flags.
    wb.ToggleExpandCurrentTree();
    wb.tvInput.SetExpanded(Item(wb.tvInput, "Nodes"), true);
    wb.ToggleExpandCurrentTree();
    wb.ToggleExpandCurrentTree();
    EXPECT_EQ(Expanded(wb.tvInput), (Strings{"1:1: ROOT", "1:2: ROOT", "1:1 < 2"}));
}

TEST_F(TreesTest, TheButtonsChangeNothingWithoutACurrentTree)
{
    Show(wb.Candidate.Input, wb.tvInput);
    FillLoci(wb.tvVLoci);
    wb.ToggleExpandCurrentTree();
    wb.ClearCurrentTree();
    EXPECT_EQ(wb.ExpandState(), kExpandStateCollapsed);
    EXPECT_EQ(wb.tvInput.TopLevel().size(), 7u);
    EXPECT_EQ(wb.tvVLoci.TopLevel().size(), 3u);
    EXPECT_TRUE(Expanded(wb.tvVLoci).empty());
}

TEST_F(TreesTest, CollapseTopAfterOneButtonClickExpandsTheWholeViolationList)
{
    Show(wb.Candidate.Input, wb.tvInput);
    wb.SetCurrentTree(wb.tvInput);
    FillLoci(wb.tvVLoci);
    wb.ToggleExpandCurrentTree();
    ASSERT_EQ(wb.ExpandState(), kExpandStateExpanded);

    wb.CollapseTop();
    EXPECT_EQ(wb.ExpandState(), kExpandStateCollapsed);
    EXPECT_EQ(Expanded(wb.tvVLoci), AllWithChildren(wb.tvVLoci));
    EXPECT_TRUE(Expanded(wb.tvInput).empty());

    wb.CollapseTop();
    EXPECT_EQ(wb.ExpandState(), kExpandStateExpanded);
    EXPECT_EQ(Expanded(wb.tvVLoci).size(), AllWithChildren(wb.tvVLoci).size() - 3);
}

TEST_F(TreesTest, TheExpandMenuOnCollapsedLoci)
{
    using Command = void (Workbench::*)();
    struct Case { const char* name; Command command; Strings expanded; };
    const Strings loci = {"0:1", "0:2", "0:3"};
    auto with = [&](Strings more) {
        Strings all = loci;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {"&Expand > &Top", &Workbench::ExpandTop, loci},
        {"&Expand > &Nodes", &Workbench::ExpandNodes, with({"1:Nodes", "1:Nodes", "1:Nodes"})},
        {"&Expand > &Precedence", &Workbench::ExpandPrecedence, with({"1:iPrecRs", "1:iPrecRs"})},
        {"&Expand > &Dominance", &Workbench::ExpandDominance, with({"1:iDomRs", "1:iDomRs"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillLoci(wb.tvVLoci);
        (wb.*c.command)();
        Strings expected = c.expanded;
        Strings actual = Expanded(wb.tvVLoci);
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected);
    }

    FillLoci(wb.tvVLoci);
    wb.ExpandAll();
    EXPECT_EQ(Expanded(wb.tvVLoci), AllWithChildren(wb.tvVLoci));
}

TEST_F(TreesTest, TheCollapseMenuOnAFullyExpandedList)
{
    using Command = void (Workbench::*)();
    struct Case { const char* name; Command command; Strings collapsed; };
    const Case cases[] = {
        // "contains Node" also takes a node item whose name holds it.
        {"&Collapse > &Nodes", &Workbench::CollapseNodes, {"1:Nodes", "1:Nodes", "1:Nodes", "2:7|1|Node"}},
        {"&Collapse > &Precedence", &Workbench::CollapsePrecedence, {"1:iPrecRs", "1:iPrecRs"}},
        {"&Collapse > &Dominance", &Workbench::CollapseDominance, {"1:iDomRs", "1:iDomRs"}},
        {"&Collapse > &All", &Workbench::CollapseAll, {}}, // everything: checked below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillLoci(wb.tvVLoci);
        wb.ExpandAll();
        (wb.*c.command)();
        Strings expected;
        const Strings all = AllWithChildren(wb.tvVLoci);
        Strings collapsed = c.collapsed;
        for (const std::string& item : all) {
            auto it = std::find(collapsed.begin(), collapsed.end(), item);
            if (it != collapsed.end())
                collapsed.erase(it);
            else
                expected.push_back(item);
        }
        if (c.command == &Workbench::CollapseAll)
            expected.clear();
        EXPECT_EQ(Expanded(wb.tvVLoci), expected);
    }
}

TEST_F(TreesTest, TheExpandMenuActsOnTheViolationListWhateverTreeIsCurrent)
{
    Show(wb.Candidate.Output, wb.tvOutput);
    wb.SetCurrentTree(wb.tvOutput);
    FillLoci(wb.tvVLoci);
    wb.ExpandAll();
    wb.ExpandNodes();
    EXPECT_TRUE(Expanded(wb.tvOutput).empty());
    wb.CollapseAll();
    EXPECT_TRUE(Expanded(wb.tvVLoci).empty());
    EXPECT_EQ(wb.ExpandState(), kExpandStateCollapsed);
}

TEST_F(TreesTest, EmptyingTheConstraintTreeLeavesTheConstraint)
{
    wb.Constraint = Roots(1, 3);
    Show(wb.Constraint, wb.tvConstraint);
    wb.SetCurrentTree(wb.tvConstraint);
    wb.ClearCurrentTree();
    EXPECT_TRUE(wb.tvConstraint.Empty());
    EXPECT_EQ(wb.tvConstraint.Primary(), nullptr);
    EXPECT_EQ(wb.Constraint, Roots(1, 3));

    // Nothing is left to delete or expand.
    wb.TreeDeleteKey(wb.tvConstraint);
    wb.ToggleExpandCurrentTree();
    EXPECT_EQ(wb.Constraint, Roots(1, 3));
    EXPECT_TRUE(wb.tvConstraint.Empty());
}

TEST_F(TreesTest, EmptyingTheViolationListLeavesTheLoci)
{
    TtRep locus;
    locus.Nodes = {{3, 1, 0, "ROOT"}};
    wb.VLoci = {locus, locus};
    FillLoci(wb.tvVLoci);
    wb.SetCurrentTree(wb.tvVLoci);
    wb.ClearCurrentTree();
    EXPECT_TRUE(wb.tvVLoci.Empty());
    EXPECT_EQ(wb.VLoci, (std::vector<TtRep>{locus, locus}));
}
