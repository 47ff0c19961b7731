// The Delete key, the current tree, and expanding and collapsing trees.

#include "test_trees_fixture.h"

#include "trees/read_back.h"

#include <algorithm>

using namespace qm;
using namespace qm::trees_testing;

namespace {

// Three ROOTs with ids 3 to 5 in precedence, plus node 6, a voice feature with value 1 (shown as
// "+ voice") dominated by ROOT 3, so the tree has node items, a feature and relation items that
// name nodes for the Delete tests to act on.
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
    wb.ShowRepresentation(kTagInput, ThreeRootsWithFeature());
    wb.ClickTreeItem(wb.InputTree(), Item(wb.InputTree(), "Precedence"), false);
    wb.TreeDeleteKey(wb.InputTree());

    EXPECT_TRUE(ChildLabels(wb.InputTree(), "Precedence").empty());
    // Seven top-level items remain, so the heading itself survives; the read-back input differs
    // from the shown one only in its emptied precedence pairs, and nothing is reported.
    EXPECT_EQ(wb.InputTree().TopLevel().size(), 7u);
    TRepresentation expected = ThreeRootsWithFeature();
    expected.PrecRs.clear();
    EXPECT_EQ(wb.Candidate().Input, expected);
    EXPECT_EQ(wb.InputTree().Primary()->label, "Precedence");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TreesTest, DeleteOnANodeItemKeepsTheRelationsNamingIt)
{
    wb.ShowRepresentation(kTagConstraint, ThreeRootsWithFeature());
    // A plain click on 4 and then two added clicks leave three items selected, with 3: ROOT, the
    // last one clicked, as the primary item.
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "4: ROOT"), false);
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "5: ROOT"), true);
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "3: ROOT"), true);
    wb.TreeDeleteKey(wb.ConstraintTree());

    // Only the primary item goes, however many are selected.
    EXPECT_EQ(ChildLabels(wb.ConstraintTree(), "Nodes"), (std::vector<std::string>{"4: ROOT", "5: ROOT", "6: + voice"}));
    EXPECT_EQ(ChildLabels(wb.ConstraintTree(), "Precedence"), (std::vector<std::string>{"3 < 4", "4 < 5"}));
    TRepresentation expected = ThreeRootsWithFeature();
    // Node 3 is the first node, so only it leaves Nodes, while the pairs 3 < 4 and 3 over 6 that
    // still name it stay in the read-back constraint.
    expected.Nodes.erase(expected.Nodes.begin());
    EXPECT_EQ(wb.Constraint(), expected);
    // Once the primary item is deleted, the tree has no primary item.
    EXPECT_EQ(wb.ConstraintTree().Primary(), nullptr);
}

TEST_F(TreesTest, DeleteOnTheErrorsItemEmptiesTheErrorList)
{
    // The Errors heading and its line sit above Nodes, but the output read from this outline holds
    // only the two ROOTs and their pair.
    ShowOutline(wb.OutputTree(), {"Errors", "\tNo head feet specified", "Nodes", "\t1: ROOT", "\t2: ROOT",
                                  "Precedence", "\t1 < 2"});
    const TRepresentation shown = wb.Candidate().Output;
    ASSERT_EQ(shown.Nodes.size(), 2u);
    wb.ClickTreeItem(wb.OutputTree(), Item(wb.OutputTree(), "Errors"), false);
    wb.TreeDeleteKey(wb.OutputTree());
    // The Errors heading stays first and loses its children, yet the output equals the one read
    // before, so the error lines never reached the representation.
    EXPECT_EQ(wb.OutputTree().TopLevel()[0]->label, "Errors");
    EXPECT_TRUE(wb.OutputTree().TopLevel()[0]->children.empty());
    EXPECT_EQ(wb.Candidate().Output, shown);
}

TEST_F(TreesTest, DeleteWithNothingSelectedChangesNothing)
{
    wb.ShowRepresentation(kTagInput, Roots(1, 3));
    // The edit is made in the tree only; Delete with nothing selected does not read the tree back,
    // so the input keeps 1 < 2 while the tree text keeps the edit.
    wb.EditTreeLabel(wb.InputTree(), Item(wb.InputTree(), "1 < 2"), "1 < 9"); // not read back while nothing happens
    const std::string before = Text(wb.InputTree());
    wb.TreeDeleteKey(wb.InputTree());
    EXPECT_EQ(Text(wb.InputTree()), before);
    EXPECT_EQ(wb.Candidate().Input, Roots(1, 3));
}

TEST_F(TreesTest, DeleteReadsBackTheTreesOwnRepresentationWhicheverTreeIsCurrent)
{
    wb.ShowRepresentation(kTagOutput, Roots(1, 3));
    wb.ShowRepresentation(kTagConstraint, Roots(1, 3));
    // The constraint tree is current, yet Delete acts on the tree passed to it: only the output
    // loses node 3, the constraint is untouched and the input, never shown, stays empty.
    wb.SetCurrentTree(wb.ConstraintTree());
    wb.ClickTreeItem(wb.OutputTree(), Item(wb.OutputTree(), "3: ROOT"), false);
    wb.TreeDeleteKey(wb.OutputTree());
    EXPECT_EQ(wb.Candidate().Output.Nodes.size(), 2u);
    EXPECT_EQ(wb.Constraint(), Roots(1, 3));
    EXPECT_TRUE(wb.Candidate().Input.Nodes.empty());

    // The violation list has no representation: Delete does nothing there.
    ShowOutline(wb.VLociTree(), {"1", "\tNodes"});
    // The loci tree has no representation to read back into, so its text stays exactly as built.
    wb.ClickTreeItem(wb.VLociTree(), Item(wb.VLociTree(), "Nodes"), false);
    wb.TreeDeleteKey(wb.VLociTree());
    EXPECT_EQ(Text(wb.VLociTree()), "1\n\tNodes\n");
}

TEST_F(TreesTest, ALabelEditedInPlaceReachesTheRepresentationAtTheNextReadBack)
{
    wb.ShowRepresentation(kTagInput, Roots(3, 5));
    // Editing alone reads nothing back: the input still holds the pair 3 < 4.
    wb.EditTreeLabel(wb.InputTree(), Item(wb.InputTree(), "3 < 4"), "3 < 5");
    EXPECT_EQ(wb.Candidate().Input, Roots(3, 5));

    // Delete on the K heading reads the whole tree back, which picks up the edited pair as 3 < 5
    // next to 4 < 5.
    wb.ClickTreeItem(wb.InputTree(), Item(wb.InputTree(), "K"), false);
    wb.TreeDeleteKey(wb.InputTree());
    EXPECT_EQ(wb.Candidate().Input.PrecRs, (TPairs{{3, 5}, {4, 5}}));

    // K is still the primary item, so this Delete again only reads back; with the heading renamed
    // no Nodes heading is found, so the nodes come back empty while the two precedence pairs are
    // still read.
    wb.EditTreeLabel(wb.InputTree(), Item(wb.InputTree(), "Nodes"), "Nodez");
    wb.TreeDeleteKey(wb.InputTree());
    EXPECT_TRUE(wb.Candidate().Input.Nodes.empty());
    EXPECT_EQ(wb.Candidate().Input.PrecRs.size(), 2u);
}

TEST_F(TreesTest, DeleteReportsAnUnreadableTreeAndKeepsWhatWasRead)
{
    wb.ShowRepresentation(kTagOutput, Roots(1, 3));
    // The label "12:" has an id but no name.
    wb.EditTreeLabel(wb.OutputTree(), Item(wb.OutputTree(), "2: ROOT"), "12:");
    wb.ClickTreeItem(wb.OutputTree(), Item(wb.OutputTree(), "Precedence"), false);
    wb.TreeDeleteKey(wb.OutputTree());
    // The read-back reports this one message; the output then holds only ROOT 1 and an unnamed
    // node 12, with neither node 3 nor any pair, and the Precedence heading is still emptied.
    EXPECT_EQ(services.messages, (std::vector<std::string>{"Unable to convert the treeview into arrays."}));
    TRepresentation expected;
    expected.Nodes = {{"ROOT", 0, 1}, {"", 0, 12}};
    EXPECT_EQ(wb.Candidate().Output, expected);
    EXPECT_TRUE(ChildLabels(wb.OutputTree(), "Precedence").empty());
}

TEST_F(TreesTest, FocusMakesATreeCurrent)
{
    // No tree is current before the first focus; each SetCurrentTree makes exactly that tree
    // current, the violation list included.
    EXPECT_EQ(wb.CurrentTree(), nullptr);
    for (const TreeModel* tree : {&wb.InputTree(), &wb.OutputTree(), &wb.ConstraintTree(), &wb.VLociTree()}) {
        wb.SetCurrentTree(*tree);
        EXPECT_EQ(wb.CurrentTree(), tree);
    }
}

// ---- Expand and collapse -----------------------------------------------------------------

namespace {

// Three loci as the violation list shows them, all collapsed.
const std::vector<std::string> kLociOutline = {
        "1", "\tNodes", "\t\t3|0|ROOT", "\t\t9|1|MORA", "\tiPrecRs", "\t\t3 < 5", "\tiDomRs", "\t\t9 ^ 3",
        "2", "\tNodes", "\t\t5|0|ROOT", "\tiPrecRs", "\t\t5 < 7",
        "3", "\tNodes", "\t\t7|1|Node", "\t\t\tdeeper", "\tiDomRs", "\t\t9 ^ 7", "\tG", "\t\t7 G 4",
};

// "depth:label" of every expanded item, in tree order.
std::vector<std::string> Expanded(const TreeModel& tree)
{
    // Walks Items() in tree order and keeps "depth:label" of each item whose expanded flag is set,
    // so a failed comparison shows which item differs.
    std::vector<std::string> expanded;
    for (const TreeItem* item : tree.Items())
        if (item->expanded)
            expanded.push_back(std::to_string(item->Depth()) + ":" + item->label);
    return expanded;
}

// Lists every item, leaves included, in the same form; Expanded equals this only when every item
// carries the expanded flag.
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
    wb.ShowRepresentation(kTagInput, Roots(1, 2));
    wb.SetCurrentTree(wb.InputTree());
    // The state alternates with each press: a press made in the collapsed state collapses the top
    // items and switches to expanded, one made in the expanded state expands every item and
    // switches back.
    ASSERT_EQ(wb.ExpandState(), kExpandStateCollapsed);

    wb.Run(Command::ToggleExpandCurrentTree);
    EXPECT_EQ(wb.ExpandState(), kExpandStateExpanded);
    // The first press only collapsed the top items, which were already collapsed, so nothing is
    // expanded.
    EXPECT_TRUE(Expanded(wb.InputTree()).empty());

    wb.Run(Command::ToggleExpandCurrentTree);
    EXPECT_EQ(wb.ExpandState(), kExpandStateCollapsed);
    // Expanding everything sets the flag even on leaves.
    EXPECT_EQ(Expanded(wb.InputTree()), AllWithChildren(wb.InputTree()));

    // The collapse touches only the top items: the items below keep their flags.
    wb.Run(Command::ToggleExpandCurrentTree);
    wb.SetTreeItemExpanded(wb.InputTree(), Item(wb.InputTree(), "Nodes"), true);
    // The previous press collapsed the tops and left the state expanded, so this press expands
    // every item and the next collapses only the seven headings, leaving the three depth-1 items
    // expanded beneath them.
    wb.Run(Command::ToggleExpandCurrentTree);
    wb.Run(Command::ToggleExpandCurrentTree);
    EXPECT_EQ(Expanded(wb.InputTree()), (Strings{"1:1: ROOT", "1:2: ROOT", "1:1 < 2"}));
}

TEST_F(TreesTest, TheButtonsChangeNothingWithoutACurrentTree)
{
    wb.ShowRepresentation(kTagInput, TRepresentation{});
    ShowOutline(wb.VLociTree(), kLociOutline);
    // With no tree current neither button acts: the state stays collapsed, the input keeps its
    // seven headings, the list its three loci, and nothing is expanded.
    wb.Run(Command::ToggleExpandCurrentTree);
    wb.Run(Command::ClearCurrentTree);
    EXPECT_EQ(wb.ExpandState(), kExpandStateCollapsed);
    EXPECT_EQ(wb.InputTree().TopLevel().size(), 7u);
    EXPECT_EQ(wb.VLociTree().TopLevel().size(), 3u);
    EXPECT_TRUE(Expanded(wb.VLociTree()).empty());
}

TEST_F(TreesTest, CollapseTopAfterOneButtonClickExpandsTheWholeViolationList)
{
    wb.ShowRepresentation(kTagInput, TRepresentation{});
    wb.SetCurrentTree(wb.InputTree());
    ShowOutline(wb.VLociTree(), kLociOutline);
    // With the input current, this press only collapses the input's top items and moves the state
    // to expanded.
    wb.Run(Command::ToggleExpandCurrentTree);
    ASSERT_EQ(wb.ExpandState(), kExpandStateExpanded);

    // CollapseTop follows the same state as the button but acts on the violation list, not on the
    // current input tree: in the expanded state it expands every item of the list.
    wb.Run(Command::CollapseTop);
    EXPECT_EQ(wb.ExpandState(), kExpandStateCollapsed);
    EXPECT_EQ(Expanded(wb.VLociTree()), AllWithChildren(wb.VLociTree()));
    EXPECT_TRUE(Expanded(wb.InputTree()).empty());

    // In the collapsed state it collapses only the three top loci, so every other item keeps its
    // flag.
    wb.Run(Command::CollapseTop);
    EXPECT_EQ(wb.ExpandState(), kExpandStateExpanded);
    EXPECT_EQ(Expanded(wb.VLociTree()).size(), AllWithChildren(wb.VLociTree()).size() - 3);
}

TEST_F(TreesTest, TheExpandMenuOnCollapsedLoci)
{
    using Member = void (Workbench::*)();
    // Each case runs one menu command on the freshly shown, fully collapsed list and names the
    // items it should leave expanded.
    struct Case { const char* name; Member command; Strings expanded; };
    const Strings loci = {"0:1", "0:2", "0:3"};
    // The expected list for a heading command is the three loci, opened to show it, plus the
    // matching headings: three Nodes, the iPrecRs of loci 1 and 2, the iDomRs of loci 1 and 3; the
    // node item 7|1|Node stays collapsed.
    auto with = [&](Strings more) {
        Strings all = loci;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {"&Expand > &Top", Command::ExpandTop, loci},
        {"&Expand > &Nodes", Command::ExpandNodes, with({"1:Nodes", "1:Nodes", "1:Nodes"})},
        {"&Expand > &Precedence", Command::ExpandPrecedence, with({"1:iPrecRs", "1:iPrecRs"})},
        {"&Expand > &Dominance", Command::ExpandDominance, with({"1:iDomRs", "1:iDomRs"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowOutline(wb.VLociTree(), kLociOutline);
        wb.Run(c.command);
        Strings expected = c.expanded;
        Strings actual = Expanded(wb.VLociTree());
        // Sorting compares the sets only, since the order in which a command expands items is not
        // under test.
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected);
    }

    ShowOutline(wb.VLociTree(), kLociOutline);
    // ExpandAll flags every item, leaves too.
    wb.Run(Command::ExpandAll);
    EXPECT_EQ(Expanded(wb.VLociTree()), AllWithChildren(wb.VLociTree()));
}

TEST_F(TreesTest, TheCollapseMenuOnAFullyExpandedList)
{
    using Member = void (Workbench::*)();
    // Each case starts from a fully expanded list and names the items its command collapses.
    struct Case { const char* name; Member command; Strings collapsed; };
    const Case cases[] = {
        // "contains Node" also takes a node item whose name holds it.
        {"&Collapse > &Nodes", Command::CollapseNodes, {"1:Nodes", "1:Nodes", "1:Nodes", "2:7|1|Node"}},
        {"&Collapse > &Precedence", Command::CollapsePrecedence, {"1:iPrecRs", "1:iPrecRs"}},
        {"&Collapse > &Dominance", Command::CollapseDominance, {"1:iDomRs", "1:iDomRs"}},
        {"&Collapse > &All", Command::CollapseAll, {}}, // everything: checked below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowOutline(wb.VLociTree(), kLociOutline);
        wb.Run(Command::ExpandAll);
        wb.Run(c.command);
        Strings expected;
        const Strings all = AllWithChildren(wb.VLociTree());
        Strings collapsed = c.collapsed;
        // The expected list is every item minus the named ones, each name removing one occurrence,
        // so the three "1:Nodes" entries take out all three Nodes headings.
        for (const std::string& item : all) {
            auto it = std::find(collapsed.begin(), collapsed.end(), item);
            if (it != collapsed.end())
                collapsed.erase(it);
            else
                expected.push_back(item);
        }
        // CollapseAll names no items, so its expectation is set here to nothing expanded.
        if (c.command == Command::CollapseAll)
            expected.clear();
        EXPECT_EQ(Expanded(wb.VLociTree()), expected);
    }
}

TEST_F(TreesTest, TheExpandMenuActsOnTheViolationListWhateverTreeIsCurrent)
{
    wb.ShowRepresentation(kTagOutput, TRepresentation{});
    wb.SetCurrentTree(wb.OutputTree());
    ShowOutline(wb.VLociTree(), kLociOutline);
    // The Expand menu acts on the violation list although the output tree is current, so the
    // output gets no expanded item.
    wb.Run(Command::ExpandAll);
    wb.Run(Command::ExpandNodes);
    EXPECT_TRUE(Expanded(wb.OutputTree()).empty());
    // CollapseAll also leaves the state collapsed.
    wb.Run(Command::CollapseAll);
    EXPECT_TRUE(Expanded(wb.VLociTree()).empty());
    EXPECT_EQ(wb.ExpandState(), kExpandStateCollapsed);
}

TEST_F(TreesTest, EmptyingTheConstraintTreeLeavesTheConstraint)
{
    wb.ShowRepresentation(kTagConstraint, Roots(1, 3));
    wb.SetCurrentTree(wb.ConstraintTree());
    // Clearing removes every item and the primary item but leaves the constraint as it was shown.
    wb.Run(Command::ClearCurrentTree);
    EXPECT_TRUE(wb.ConstraintTree().Empty());
    EXPECT_EQ(wb.ConstraintTree().Primary(), nullptr);
    EXPECT_EQ(wb.Constraint(), Roots(1, 3));

    // Nothing is left to delete or expand.
    wb.TreeDeleteKey(wb.ConstraintTree());
    wb.Run(Command::ToggleExpandCurrentTree);
    EXPECT_EQ(wb.Constraint(), Roots(1, 3));
    EXPECT_TRUE(wb.ConstraintTree().Empty());
}

TEST_F(TreesTest, EmptyingTheViolationListLeavesTheLoci)
{
    // A ROOT in the constraint marks each of the output's two.
    wb.ShowRepresentation(kTagOutput, Roots(1, 2));
    wb.ShowRepresentation(kTagConstraint, Roots(1, 1));
    wb.Run(Command::Violations);
    // A copy of the loci taken before the clear; clearing the tree leaves VLoci equal to it.
    const std::vector<TtRep> loci = wb.VLoci();
    ASSERT_FALSE(loci.empty());
    ASSERT_FALSE(wb.VLociTree().Empty());
    wb.SetCurrentTree(wb.VLociTree());
    wb.Run(Command::ClearCurrentTree);
    EXPECT_TRUE(wb.VLociTree().Empty());
    EXPECT_EQ(wb.VLoci(), loci);
}
