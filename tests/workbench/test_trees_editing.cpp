// The pop-up commands that add nodes and relations to a representation tree.

#include "test_trees_fixture.h"

#include "model/node_store.h"

#include "trees/popup_menu.h"
#include "trees/read_back.h"
#include "trees/tree_editing.h"

using namespace qm;
using namespace qm::trees_testing;

namespace {

// Runs a pop-up item as the front end does.
void RunPopupItem(Workbench& wb, const PopupMenuItem& item, const PopupMenuItem& parent)
{
    // Passes the parent's caption with the item, since the Head and Nonhead leaves of the three
    // prosodic sub-menus share caption, tag and command and only the parent tells MORA, SYLLABLE
    // and FOOT apart.
    wb.RunPopupItem(item, parent.caption);
}

// Returns the first item whose caption matches exactly, accelerator ampersand included; throwing
// when none matches fails the test instead of returning a reference to nothing.
const PopupMenuItem& SubMenu(const std::vector<PopupMenuItem>& items, const std::string& caption)
{
    for (const PopupMenuItem& item : items)
        if (item.caption == caption)
            return item;
    throw std::runtime_error("no menu item " + caption);
}

// The two sub-menus the node and relation tests walk, found by caption in the constraint pop-up
// menu.
const PopupMenuItem& AddNodeMenu() { return SubMenu(ConstraintPopupMenu(), "Add &Node"); }
const PopupMenuItem& AddRelationMenu() { return SubMenu(ConstraintPopupMenu(), "&Add Relation"); }

} // namespace

// ---- The menu as data --------------------------------------------------------------

TEST(ConstraintPopupMenu, HoldsTheItemsInOrderWithTheirTagsAndCommands)
{
    const std::vector<PopupMenuItem>& menu = ConstraintPopupMenu();
    // Nine top-level entries: the two Add sub-menus, four commands on selected nodes, a separator
    // and two commands on the selection.
    ASSERT_EQ(menu.size(), 9u);
    EXPECT_EQ(menu[0].caption, "Add &Node");
    EXPECT_EQ(menu[1].caption, "&Add Relation");
    // The commands on selected nodes follow the ones that add them.
    EXPECT_EQ(menu[2].caption, "&Value");
    // Every value item runs the same SetValue command, so only the caption tells them apart,
    // compared here byte for byte.
    std::vector<std::string> valueCaptions;
    for (const PopupMenuItem& item : menu[2].children) {
        valueCaptions.push_back(item.caption);
        EXPECT_EQ(item.command, PopupCommand::SetValue);
    }
    EXPECT_EQ(valueCaptions, (std::vector<std::string>{"&+", "&-", "&Any (*)", "\xCE\xB1", "-\xCE\xB1",
                                                        "\xCE\xB2", "-\xCE\xB2"}));
    EXPECT_EQ(menu[3].caption, "Make A&bsent");
    EXPECT_EQ(menu[3].command, PopupCommand::MakeAbsent);
    EXPECT_EQ(menu[4].caption, "Make &Present");
    EXPECT_EQ(menu[4].command, PopupCommand::MakePresent);
    EXPECT_EQ(menu[5].caption, "&Delete With Relations");
    EXPECT_EQ(menu[5].command, PopupCommand::DeleteWithRelations);
    EXPECT_EQ(menu[5].shortcut, "Shift+Del");
    // The selection commands come last, after a separator.
    EXPECT_TRUE(menu[6].separator);
    EXPECT_EQ(menu[7].caption, "&Constraint from selection");
    EXPECT_EQ(menu[7].command, PopupCommand::ConstraintFromSelection);
    EXPECT_EQ(menu[8].caption, "&IDENT constraint from selection");
    EXPECT_EQ(menu[8].command, PopupCommand::IdentConstraintFromSelection);

    // Root is a leaf without an accelerator and has its own command; the other entries are
    // sub-menus.
    std::vector<std::string> nodeCaptions;
    for (const PopupMenuItem& item : AddNodeMenu().children)
        nodeCaptions.push_back(item.caption);
    EXPECT_EQ(nodeCaptions, (std::vector<std::string>{"Root", "&Features", "&Mora", "&Syllable", "&Foot", "&K"}));
    EXPECT_EQ(AddNodeMenu().children[0].command, PopupCommand::Root);

    // The three prosodic sub-menus are alike: Head carries tag 1 and Nonhead tag 0 and both run
    // the Head command, so the tag supplies the node's value.
    for (const char* prosody : {"&Mora", "&Syllable", "&Foot"}) {
        const PopupMenuItem& sub = SubMenu(AddNodeMenu().children, prosody);
        ASSERT_EQ(sub.children.size(), 2u);
        EXPECT_EQ(sub.children[0].caption, "&Head");
        EXPECT_EQ(sub.children[0].tag, 1);
        EXPECT_EQ(sub.children[1].caption, "&Nonhead");
        EXPECT_EQ(sub.children[1].tag, 0);
        for (const PopupMenuItem& item : sub.children)
            EXPECT_EQ(item.command, PopupCommand::Head);
    }
    const PopupMenuItem& k = SubMenu(AddNodeMenu().children, "&K");
    ASSERT_EQ(k.children.size(), 2u);
    EXPECT_EQ(k.children[0].caption, "&I");
    EXPECT_EQ(k.children[1].caption, "&O");
    EXPECT_EQ(k.children[1].command, PopupCommand::KNode);

    // Relation tags run 1 to 7 in menu order and are the tags AddRelation receives; the two G
    // items differ only in caption and tag.
    struct Rel { const char* caption; int tag; };
    const Rel relations[] = {{"&Precedence", 1}, {"&Immediate Precedence", 2}, {"&Dominance", 3},
                             {"&Immediate Dominance", 4}, {"&K", 5}, {"&G - Input", 6}, {"&G - Output", 7}};
    const std::vector<PopupMenuItem>& relationItems = AddRelationMenu().children;
    ASSERT_EQ(relationItems.size(), std::size(relations));
    for (size_t i = 0; i < relationItems.size(); ++i) {
        EXPECT_EQ(relationItems[i].caption, relations[i].caption);
        EXPECT_EQ(relationItems[i].tag, relations[i].tag);
        EXPECT_EQ(relationItems[i].command, PopupCommand::AddRelation);
    }
}

TEST(ConstraintPopupMenu, FeatureItemsComeInPlusMinusPairsWithTheConsonantalAccelerators)
{
    // Twenty features, each as a "+" item followed by a "-" item; only the consonantal pair
    // carries accelerators, on different letters so the two stay distinct.
    const std::vector<PopupMenuItem>& items = SubMenu(AddNodeMenu().children, "&Features").children;
    const std::vector<std::string> expected = {
        "+ anterior", "- anterior", "+ approximant", "- approximant", "+ ATR", "- ATR", "+ back", "- back",
        "+ &consonantal", "- c&onsonantal", "+ constricted glottis", "- constricted glottis",
        "+ continuant", "- continuant", "+ coronal", "- coronal", "+ distributed", "- distributed",
        "+ dorsal", "- dorsal", "+ high", "- high", "+ labial", "- labial", "+ low", "- low",
        "+ nasal", "- nasal", "+ sonorant", "- sonorant", "+ spread glottis", "- spread glottis",
        "+ strident", "- strident", "+ vocalic", "- vocalic", "+ vocoid", "- vocoid", "+ voice", "- voice",
    };
    std::vector<std::string> captions;
    for (const PopupMenuItem& item : items) {
        captions.push_back(item.caption);
        EXPECT_EQ(item.command, PopupCommand::Feature) << item.caption;
    }
    EXPECT_EQ(captions, expected);
}

TEST(RelationHeading, ComesFromTheCaption)
{
    // RelationHeading strips the single ampersand, trims outer spaces and drops the " - Input" or
    // " - Output" part, so both G items file under one G heading; a doubled ampersand leaves a
    // literal one.
    struct Case { const char* caption; const char* heading; };
    const Case cases[] = {
        {"&Precedence", "Precedence"}, {"&Immediate Precedence", "Immediate Precedence"},
        {"&Dominance", "Dominance"}, {"&Immediate Dominance", "Immediate Dominance"}, {"&K", "K"},
        {"&G - Input", "G"}, {"&G - Output", "G"}, {" P&rec ", "Prec"}, {"No accelerator", "No accelerator"},
        {"&&K", "&K"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelationHeading(c.caption), c.heading) << c.caption;
}

// ---- Adding nodes ---------------------------------------------------------------------

TEST_F(TreesTest, RootInTheInputTakesTheIdAfterEveryCandidateIdAndKeepsTheSelection)
{
    // Input ids reach 7 and output ids 10, so the new input ROOT takes 11, one past every id of
    // the candidate, while the output stays as shown.
    wb.ShowRepresentation(kTagInput, Roots(1, 7));
    wb.ShowRepresentation(kTagOutput, Roots(1, 10));
    // A node item and then a relation item are selected, leaving 1 < 2 primary; adding the node
    // keeps both selected and the same primary item.
    wb.ClickTreeItem(wb.InputTree(), Item(wb.InputTree(), "2: ROOT"), false);
    wb.ClickTreeItem(wb.InputTree(), Item(wb.InputTree(), "1 < 2"), true);
    wb.SetCurrentTree(wb.InputTree());

    wb.Run(Command::AddRootNode);

    EXPECT_EQ(wb.Candidate().Input.Nodes.back(), (TNode{"ROOT", 0, 11}));
    EXPECT_EQ(wb.Candidate().Input.Nodes.size(), 8u);
    EXPECT_EQ(wb.Candidate().Output, Roots(1, 10));
    EXPECT_EQ(ChildLabels(wb.InputTree(), "Nodes").back(), "11: ROOT");
    EXPECT_EQ(SelectedLabels(wb.InputTree()), (std::vector<std::string>{"2: ROOT", "1 < 2"}));
    EXPECT_EQ(wb.InputTree().Primary()->label, "1 < 2");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TreesTest, TheConstraintNumbersItsNewNodesOnItsOwn)
{
    // The empty constraint's first node gets id 1 though the input reaches 50: constraint ids
    // ignore the candidate.
    wb.ShowRepresentation(kTagInput, Roots(1, 50));
    wb.ShowRepresentation(kTagConstraint, TRepresentation{});
    wb.SetCurrentTree(wb.ConstraintTree());
    // The K node O is stored with value 0 and shown as "- O".
    wb.AddKNode("&O");
    EXPECT_EQ(wb.Constraint().Nodes, (std::vector<TNode>{{"O", 0, 1}}));
    EXPECT_EQ(ChildLabels(wb.ConstraintTree(), "Nodes"), (std::vector<std::string>{"1: - O"}));

    // With constraint nodes 1 to 4, the ROOT takes 5 and the nonhead foot 6, at indexes 4 and 5.
    wb.ShowRepresentation(kTagConstraint, Roots(1, 4));
    wb.Run(Command::AddRootNode);
    wb.AddProsodicNode("&Foot", 0);
    EXPECT_EQ(wb.Constraint().Nodes[4], (TNode{"ROOT", 0, 5}));
    EXPECT_EQ(wb.Constraint().Nodes[5], (TNode{"FOOT", 0, 6}));
    EXPECT_EQ(wb.Candidate().Input, Roots(1, 50));
}

TEST_F(TreesTest, AnOutputNodeIsNumberedAboveTheInputToo)
{
    // Input to 20, output to 3, constraint to 90: the new output node takes 21, above both
    // candidate parts, while the constraint's ids play no part.
    wb.ShowRepresentation(kTagInput, Roots(1, 20));
    wb.ShowRepresentation(kTagOutput, Roots(1, 3));
    wb.ShowRepresentation(kTagConstraint, Roots(1, 90));
    wb.SetCurrentTree(wb.OutputTree());
    // The "-" caption gives value 0, and the ampersand is dropped from the stored name.
    wb.AddFeatureNode("- c&onsonantal");
    EXPECT_EQ(wb.Candidate().Output.Nodes.back(), (TNode{"consonantal", 0, 21}));
    EXPECT_EQ(ChildLabels(wb.OutputTree(), "Nodes").back(), "21: - consonantal");
}

TEST_F(TreesTest, EveryAddNodeItemAddsTheNodeItsLabelReadsBackTo)
{
    wb.ShowRepresentation(kTagConstraint, TRepresentation{});
    wb.SetCurrentTree(wb.ConstraintTree());

    // Walk the whole "Add Node" menu, every leaf once, in menu order.
    std::vector<std::pair<const PopupMenuItem*, const PopupMenuItem*>> leaves; // (item, its sub-menu)
    for (const PopupMenuItem& entry : AddNodeMenu().children) {
        if (entry.children.empty())
            leaves.emplace_back(&entry, &AddNodeMenu());
        for (const PopupMenuItem& leaf : entry.children)
            leaves.emplace_back(&leaf, &entry);
    }
    for (const auto& [item, parent] : leaves)
        RunPopupItem(wb, *item, *parent);

    // Ids count up from 1 in menu order, each taken from the size before its push: ROOT is 1, the
    // first "+" feature 2 and its "-" partner 3; each level gives a head then a nonhead, and both
    // K nodes have value 0.
    std::vector<TNode> expected = {{"ROOT", 0, 1}};
    for (const std::string& feature : PopupFeatureNames()) {
        expected.push_back({feature, 1, int32_t(expected.size()) + 1});
        expected.push_back({feature, 0, int32_t(expected.size()) + 1});
    }
    for (const char* prosody : {"MORA", "SYLLABLE", "FOOT"}) {
        expected.push_back({prosody, 1, int32_t(expected.size()) + 1});
        expected.push_back({prosody, 0, int32_t(expected.size()) + 1});
    }
    expected.push_back({"I", 0, int32_t(expected.size()) + 1});
    expected.push_back({"O", 0, int32_t(expected.size()) + 1});
    EXPECT_EQ(wb.Constraint().Nodes, expected);

    // The items carry the display's labels, so reading the tree back changes nothing.
    std::vector<std::string> expectedLabels;
    // Labels built with NodeLabel match the tree's items, and reading the tree back yields the
    // constraint itself.
    for (const TNode& node : expected)
        expectedLabels.push_back(NodeLabel(node));
    EXPECT_EQ(ChildLabels(wb.ConstraintTree(), "Nodes"), expectedLabels);
    TRepresentation readBack;
    ASSERT_TRUE(ReadRepresentationFromTree(wb.ConstraintTree(), readBack));
    EXPECT_EQ(readBack, wb.Constraint());
}

TEST_F(TreesTest, NodeLabelsAreExact)
{
    // Input ids run 1 to 11, so the five added nodes take 12 to 16.
    wb.ShowRepresentation(kTagInput, Roots(1, 11));
    wb.SetCurrentTree(wb.InputTree());
    wb.AddFeatureNode("- c&onsonantal");
    wb.AddFeatureNode("+ spread glottis");
    wb.AddProsodicNode("&Syllable", 1);
    wb.AddProsodicNode("&Foot", 0);
    wb.AddKNode("&I");
    const std::vector<std::string> labels = ChildLabels(wb.InputTree(), "Nodes");
    const std::vector<std::string> added(labels.end() - 5, labels.end());
    // A head level shows "Head" and two spaces before the level, a nonhead "Non-head", and a K
    // node its sign like a feature with value 0.
    EXPECT_EQ(added, (std::vector<std::string>{"12: - consonantal", "13: + spread glottis", "14: Head  SYLLABLE",
                                              "15: Non-head FOOT", "16: - I"}));
    // Index 12 is the thirteenth node, the "+ spread glottis" one, stored with value 1 and id 13.
    EXPECT_EQ(wb.Candidate().Input.Nodes[12], (TNode{"spread glottis", 1, 13}));
}

TEST_F(TreesTest, HeadSelectsTheNewItemAlone)
{
    wb.ShowRepresentation(kTagInput, TRepresentation{});
    wb.SetCurrentTree(wb.InputTree());
    // Two headings are selected before the add; afterwards the new node item is selected alone and
    // is the primary item.
    wb.ClickTreeItem(wb.InputTree(), Item(wb.InputTree(), "K"), false);
    wb.ClickTreeItem(wb.InputTree(), Item(wb.InputTree(), "G"), true);
    wb.AddProsodicNode("&Mora", 1);
    EXPECT_EQ(wb.Candidate().Input.Nodes, (std::vector<TNode>{{"MORA", 1, 1}}));
    EXPECT_EQ(SelectedLabels(wb.InputTree()), (std::vector<std::string>{"1: Head  MORA"}));
    EXPECT_EQ(wb.InputTree().Primary()->label, "1: Head  MORA");
}

TEST_F(TreesTest, NodeCommandsFindNodesAtAnyDepthAfterAnErrorsItem)
{
    // The Errors item above Nodes is passed over, and the node item goes under the Nodes heading.
    ShowOutline(wb.OutputTree(), {"Errors", "\tNo head feet specified", "Nodes", "Precedence"});
    wb.SetCurrentTree(wb.OutputTree());
    wb.Run(Command::AddRootNode);
    EXPECT_EQ(ChildLabels(wb.OutputTree(), "Nodes"), (std::vector<std::string>{"1: ROOT"}));

    // A loaded tree may hold "Nodes" deeper than the top level; the first one
    // in tree order receives the item.
    ShowOutline(wb.ConstraintTree(), {"Notes", "\tNodes", "Nodes"});
    wb.SetCurrentTree(wb.ConstraintTree());
    wb.Run(Command::AddRootNode);
    // The nested Nodes under Notes receives 1: ROOT, and the constraint read back from this tree
    // holds that ROOT.
    EXPECT_EQ(Text(wb.ConstraintTree()), "Notes\n\tNodes\n\t\t1: ROOT\nNodes\n");
    EXPECT_EQ(wb.Constraint().Nodes, (std::vector<TNode>{{"ROOT", 0, 1}}));
}

TEST_F(TreesTest, NodeCommandsDoNothingWithoutANodesItemOrARepresentationTree)
{
    wb.ShowRepresentation(kTagInput, Roots(1, 2));
    // No tree is current yet, so the command is ignored.
    wb.Run(Command::AddRootNode); // no current tree yet
    EXPECT_EQ(wb.Candidate().Input, Roots(1, 2));

    // Renamed, the tree has no Nodes heading, so every add command below leaves both the tree text
    // and the input unchanged.
    wb.EditTreeLabel(wb.InputTree(), Item(wb.InputTree(), "Nodes"), "Nodez");
    const std::string before = Text(wb.InputTree());
    wb.SetCurrentTree(wb.InputTree());
    wb.Run(Command::AddRootNode);
    wb.AddFeatureNode("+ voice");
    wb.AddProsodicNode("&Mora", 1);
    wb.AddKNode("&I");
    EXPECT_EQ(wb.Candidate().Input, Roots(1, 2));
    EXPECT_EQ(Text(wb.InputTree()), before);

    // The violation list has "Nodes" items but no representation behind it.
    ShowOutline(wb.VLociTree(), {"1", "\tNodes", "\t\t3|0|ROOT"});
    wb.SetCurrentTree(wb.VLociTree());
    // Nothing is added under the locus's Nodes, neither input nor constraint changes, and no
    // message is shown.
    wb.Run(Command::AddRootNode);
    EXPECT_EQ(Text(wb.VLociTree()), "1\n\tNodes\n\t\t3|0|ROOT\n");
    EXPECT_EQ(wb.Candidate().Input, Roots(1, 2));
    EXPECT_TRUE(wb.Constraint().Nodes.empty());
    EXPECT_TRUE(services.messages.empty());
}

// ---- Adding relations ------------------------------------------------------------------

TEST_F(TreesTest, EachRelationInTheConstraintRunsFromTheOtherItemToThePrimaryOne)
{
    // Each case selects 3 then 4, making 4 primary, and expects one relation from 3 to 4, one item
    // under the heading the caption names, selected alone and primary, and a tree that reads back
    // to the same constraint.
    struct Case { int tag; const char* caption; const char* heading; const char* label; };
    const Case cases[] = {
        {1, "&Precedence", "Precedence", "3 < 4"},
        {2, "&Immediate Precedence", "Immediate Precedence", "3 < 4"},
        {3, "&Dominance", "Dominance", "3 ^ 4"},
        {4, "&Immediate Dominance", "Immediate Dominance", "3 ^ 4"},
        {5, "&K", "K", "3 K 4"},
        {6, "&G - Input", "G", "I:3 G 4"},
        {7, "&G - Output", "G", "O:3 G 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The precedence pairs are cleared so the new relation is the only one in the constraint.
        TRepresentation unordered = Roots(1, 5);
        unordered.PrecRs.clear();
        wb.ShowRepresentation(kTagConstraint, unordered);
        wb.SetCurrentTree(wb.ConstraintTree());
        wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "3: ROOT"), false);
        wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "4: ROOT"), true);

        wb.AddRelation(c.tag, c.caption);

        TRepresentation expected = Roots(1, 5);
        expected.PrecRs.clear();
        AddRel(expected, c.tag, 3, 4);
        EXPECT_EQ(wb.Constraint(), expected);
        EXPECT_EQ(ChildLabels(wb.ConstraintTree(), c.heading), (std::vector<std::string>{c.label}));
        EXPECT_EQ(SelectedLabels(wb.ConstraintTree()), (std::vector<std::string>{c.label}));
        EXPECT_EQ(wb.ConstraintTree().Primary()->parent->label, c.heading);
        TRepresentation readBack;
        ASSERT_TRUE(ReadRepresentationFromTree(wb.ConstraintTree(), readBack));
        EXPECT_EQ(readBack, expected);
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TreesTest, RepeatingARelationAddsASecondEqualElementAndItem)
{
    wb.ShowRepresentation(kTagConstraint, Roots(1, 4));
    wb.SetCurrentTree(wb.ConstraintTree());
    // Each round selects 3 and 4 again because the add leaves only the new relation item selected.
    for (int i = 0; i < 2; ++i) {
        wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "3: ROOT"), false);
        wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "4: ROOT"), true);
        wb.AddRelation(3, "&Dominance");
    }
    // No duplicate check: the second add stores an equal pair and a second equal item.
    EXPECT_EQ(wb.Constraint().DomRs, (TPairs{{3, 4}, {3, 4}}));
    EXPECT_EQ(ChildLabels(wb.ConstraintTree(), "Dominance"), (std::vector<std::string>{"3 ^ 4", "3 ^ 4"}));

    // Nothing checks that the two ends differ: a node item made primary again
    // after it was clicked relates it to the other selected one.
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "4: ROOT"), false);
    // 4 is clicked alone, then 2 is added as primary, so the pair runs from 4 to 2.
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "2: ROOT"), true);
    wb.AddRelation(1, "&Precedence");
    EXPECT_EQ(wb.Constraint().PrecRs.back(), (TPair{4, 2}));
}

TEST_F(TreesTest, WithSeveralSelectedNodesTheLastOtherOneInTreeOrderIsTheFirstEnd)
{
    wb.ShowRepresentation(kTagConstraint, Roots(1, 5));
    wb.SetCurrentTree(wb.ConstraintTree());
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "4: ROOT"), false);
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "1: ROOT"), true);
    // The relation item is selected but is not a node item, so it is passed over when the first
    // end is sought.
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "1 < 2"), true); // not a node item
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "2: ROOT"), true);
    wb.AddRelation(2, "&Immediate Precedence");
    // The other selected node items in tree order are 1 then 4; the last, 4, is the first end and
    // the primary 2 the second.
    EXPECT_EQ(wb.Constraint().iPrecRs, (TPairs{{4, 2}}));
}

TEST_F(TreesTest, RelationsWithinTheInputOrOutputTreeUseThatTreesSelection)
{
    wb.ShowRepresentation(kTagInput, Roots(1, 3));
    wb.ShowRepresentation(kTagOutput, TRepresentation{});
    // The output tree's own selection plays no part: a relation within one tree uses that tree's
    // selected items only.
    wb.ClickTreeItem(wb.OutputTree(), Item(wb.OutputTree(), "Nodes"), false);
    wb.SetCurrentTree(wb.InputTree());
    wb.ClickTreeItem(wb.InputTree(), Item(wb.InputTree(), "3: ROOT"), false);
    wb.ClickTreeItem(wb.InputTree(), Item(wb.InputTree(), "1: ROOT"), true);
    wb.AddRelation(4, "&Immediate Dominance");
    // 1 is primary, so the pair runs from 3 to 1 and lands only in the input.
    EXPECT_EQ(wb.Candidate().Input.iDomRs, (TPairs{{3, 1}}));
    EXPECT_EQ(ChildLabels(wb.InputTree(), "Immediate Dominance"), (std::vector<std::string>{"3 ^ 1"}));
    EXPECT_TRUE(wb.Candidate().Output.iDomRs.empty());
}

namespace {

// Input ROOTs 1..3, output ROOTs 4..6; 2: ROOT primary in the input tree and
// 5: ROOT primary in the output tree.
void SelectAcrossTheCandidate(Workbench& wb)
{
    // Plain clicks leave one primary item in each tree; input ids 1 to 3 and output ids 4 to 6 do
    // not overlap, so each end shows which part it names.
    wb.ShowRepresentation(kTagInput, Roots(1, 3));
    wb.ShowRepresentation(kTagOutput, Roots(4, 6));
    wb.ClickTreeItem(wb.InputTree(), qm::testing::ItemLabelled(wb.InputTree(), "2: ROOT"), false);
    wb.ClickTreeItem(wb.OutputTree(), qm::testing::ItemLabelled(wb.OutputTree(), "5: ROOT"), false);
}

} // namespace

TEST_F(TreesTest, KAndGInTheCandidateLinkTheInputTreesItemToTheOutputTreesItem)
{
    struct Case { const TreeModel* current; int tag; const char* caption; const char* heading; const char* label; };
    // Whichever tree is current, K and G take the input tree's primary item and the output tree's,
    // store the relation in the current tree's part and add its item under that tree's heading
    // only.
    const Case cases[] = {
        {&wb.OutputTree(), 5, "&K", "K", "2 K 5"},
        {&wb.InputTree(), 5, "&K", "K", "2 K 5"},
        {&wb.OutputTree(), 6, "&G - Input", "G", "I:2 G 5"},
        {&wb.InputTree(), 6, "&G - Input", "G", "I:2 G 5"},
        // An output-side triple names the output ROOT first, as conversion makes them.
        {&wb.OutputTree(), 7, "&G - Output", "G", "O:5 G 2"},
        {&wb.InputTree(), 7, "&G - Output", "G", "O:5 G 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.current == &wb.InputTree() ? " in the input" : " in the output"));
        SelectAcrossTheCandidate(wb);
        const TRepresentation input = wb.Candidate().Input;
        const TRepresentation output = wb.Candidate().Output;
        wb.SetCurrentTree(*c.current);

        wb.AddRelation(c.tag, c.caption);

        const TRepresentation& changed = c.current == &wb.InputTree() ? wb.Candidate().Input : wb.Candidate().Output;
        const TRepresentation& untouched = c.current == &wb.InputTree() ? wb.Candidate().Output : wb.Candidate().Input;
        TRepresentation expected = c.current == &wb.InputTree() ? input : output;
        // G - Output stores its ends reversed, output node 5 first.
        if (c.tag == kRelGOutput)
            AddRel(expected, c.tag, 5, 2);
        else
            AddRel(expected, c.tag, 2, 5);
        EXPECT_EQ(changed, expected);
        EXPECT_EQ(untouched, c.current == &wb.InputTree() ? output : input);
        EXPECT_EQ(ChildLabels(*c.current, c.heading), (std::vector<std::string>{c.label}));
        EXPECT_EQ(c.current->Primary()->label, c.label);
        const TreeModel& otherTree = c.current == &wb.InputTree() ? wb.OutputTree() : wb.InputTree();
        EXPECT_TRUE(ChildLabels(otherTree, c.heading).empty());
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TreesTest, AnOutputSideGTripleMadeByHandMatchesTheConvertersArrangement)
{
    SelectAcrossTheCandidate(wb);
    wb.SetCurrentTree(wb.OutputTree());
    wb.AddRelation(kRelGOutput, "&G - Output");
    ASSERT_EQ(wb.Candidate().Output.GRs.size(), 1u);
    const TGTriple& triple = wb.Candidate().Output.GRs[0];
    // Made by hand, the output-side triple has FromInput false and the output node as its root.
    EXPECT_FALSE(triple.FromInput);
    // RootId names a node of the output, TargetId one of the input.
    EXPECT_EQ(triple.RootId, 5);
    EXPECT_EQ(triple.TargetId, 2);
    // GetNodeById gives kNoNode as the id of an absent node: 5 is an output node, 2 an input one,
    // and 5 is not in the input.
    EXPECT_NE(GetNodeById(wb.Candidate().Output, triple.RootId).Id, kNoNode);
    EXPECT_NE(GetNodeById(wb.Candidate().Input, triple.TargetId).Id, kNoNode);
    EXPECT_EQ(GetNodeById(wb.Candidate().Input, triple.RootId).Id, kNoNode);
}

TEST_F(TreesTest, AnUnreadableIdAbandonsTheRelationWithTheIntegerError)
{
    // Each case makes the primary item, or the other selected node item, unreadable as an id; the
    // message quotes the text taken as the id.
    struct Case { const char* name; const char* primary; const char* otherLabel; const char* message; };
    const Case cases[] = {
        {"heading as the primary item", "Precedence", nullptr, "'Precedence' is not a valid integer value"},
        {"relation item as the primary item", "1 < 2", nullptr, "'1 < 2' is not a valid integer value"},
        {"other node item edited", "2: ROOT", "x : ROOT", "'x' is not a valid integer value"},
        {"other node item without a colon", "2: ROOT", "ROOT", "'ROOT' is not a valid integer value"},
        {"empty id", "2: ROOT", ": ROOT", "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        wb.ShowRepresentation(kTagConstraint, Roots(1, 3));
        wb.SetCurrentTree(wb.ConstraintTree());
        // Clicked first without the modifier, 1: ROOT is the other item; the item added last
        // becomes primary.
        TreeItem* other = Item(wb.ConstraintTree(), "1: ROOT");
        // The id is read from the part before the colon with spaces trimmed: "x : ROOT" gives 'x',
        // a label without a colon is taken whole, ": ROOT" gives an empty id.
        if (c.otherLabel)
            wb.EditTreeLabel(wb.ConstraintTree(), other, c.otherLabel);
        wb.ClickTreeItem(wb.ConstraintTree(), other, false);
        wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), c.primary), true);
        const std::string before = Text(wb.ConstraintTree());
        const std::vector<std::string> selectedBefore = SelectedLabels(wb.ConstraintTree());

        wb.AddRelation(1, "&Precedence");

        // The relation is abandoned with one message, leaving constraint, tree text, selection and
        // primary item as they were.
        EXPECT_EQ(services.messages, (std::vector<std::string>{c.message}));
        EXPECT_EQ(wb.Constraint(), Roots(1, 3));
        EXPECT_EQ(Text(wb.ConstraintTree()), before);
        EXPECT_EQ(SelectedLabels(wb.ConstraintTree()), selectedBefore);
        EXPECT_EQ(wb.ConstraintTree().Primary()->label, c.primary);
    }
}

TEST_F(TreesTest, AnUnreadableIdInTheOtherTreeAbandonsAK)
{
    SelectAcrossTheCandidate(wb);
    // The output tree's primary item becomes the K heading, whose label is not an id.
    wb.ClickTreeItem(wb.OutputTree(), Item(wb.OutputTree(), "K"), false);
    wb.SetCurrentTree(wb.InputTree());
    const TCandidate before = wb.Candidate();
    // Adding K from the input reads that heading as the output end, reports it and changes neither
    // part.
    wb.AddRelation(5, "&K");
    EXPECT_EQ(services.messages, (std::vector<std::string>{"'K' is not a valid integer value"}));
    EXPECT_EQ(wb.Candidate(), before);
    EXPECT_TRUE(ChildLabels(wb.InputTree(), "K").empty());
}

TEST_F(TreesTest, ARelationNeedsItsItems)
{
    wb.ShowRepresentation(kTagConstraint, Roots(1, 3));
    wb.SetCurrentTree(wb.ConstraintTree());

    // Only one node item selected.
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "2: ROOT"), false);
    // With only one node item selected there is no other end, so nothing is added.
    wb.AddRelation(1, "&Precedence");
    // The other selected item is not a child of "Nodes".
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "1 < 2"), false);
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "2: ROOT"), true);
    // 1 < 2 is not a child of Nodes, so it cannot be the other end.
    wb.AddRelation(5, "&K");
    // Two node items selected but no primary one (it was deleted).
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "1: ROOT"), false);
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "2: ROOT"), true);
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "3: ROOT"), true);
    // After the Delete the two node items stay selected with no primary item, so Dominance is not
    // added.
    wb.TreeDeleteKey(wb.ConstraintTree()); // deletes the primary item, 3: ROOT
    ASSERT_EQ(wb.ConstraintTree().Primary(), nullptr);
    ASSERT_EQ(SelectedLabels(wb.ConstraintTree()), (std::vector<std::string>{"1: ROOT", "2: ROOT"}));
    const TRepresentation afterDelete = wb.Constraint();
    wb.AddRelation(3, "&Dominance");
    EXPECT_EQ(wb.Constraint(), afterDelete);

    // K in the candidate without a primary item in the output tree.
    SelectAcrossTheCandidate(wb);
    // Clicking no item leaves the output tree without a primary item, so K from the input and G
    // from the output both add nothing, and none of these cases reports a message.
    wb.ClickTreeItem(wb.OutputTree(), nullptr, false);
    wb.SetCurrentTree(wb.InputTree());
    wb.AddRelation(5, "&K");
    wb.SetCurrentTree(wb.OutputTree());
    wb.AddRelation(6, "&G - Input");
    EXPECT_TRUE(wb.Candidate().Input.KRs.empty());
    EXPECT_TRUE(wb.Candidate().Output.GRs.empty());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TreesTest, WithoutItsHeadingTheRelationIsStoredAndTheOtherItemSelectedAgain)
{
    // The outline has a Precedence heading but no K heading.
    ShowOutline(wb.ConstraintTree(), {"Nodes", "\t1: ROOT", "\t2: ROOT", "\t3: ROOT", "Precedence"});
    wb.SetCurrentTree(wb.ConstraintTree());
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "1: ROOT"), false);
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "3: ROOT"), true);
    const std::string before = Text(wb.ConstraintTree());

    // The pair is still stored in the constraint, but no item is added, and the selection falls
    // back to the other item, 1: ROOT, which becomes primary.
    wb.AddRelation(5, "&K");

    EXPECT_EQ(wb.Constraint().KRs, (TPairs{{1, 3}}));
    EXPECT_EQ(Text(wb.ConstraintTree()), before);
    EXPECT_EQ(SelectedLabels(wb.ConstraintTree()), (std::vector<std::string>{"1: ROOT"}));
    EXPECT_EQ(wb.ConstraintTree().Primary()->label, "1: ROOT");
}

TEST_F(TreesTest, TheHeadingIsFoundAtAnyDepthFirstInTreeOrder)
{
    // A Dominance heading under Errors comes before the top-level one.
    ShowOutline(wb.ConstraintTree(), {"Errors", "\tDominance", "Nodes", "\t1: ROOT", "\t2: ROOT", "Dominance"});
    wb.SetCurrentTree(wb.ConstraintTree());
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "1: ROOT"), false);
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "2: ROOT"), true);
    wb.AddRelation(3, "&Dominance");
    // The first Dominance in tree order, the nested one, receives the item.
    EXPECT_EQ(Text(wb.ConstraintTree()), "Errors\n\tDominance\n\t\t1 ^ 2\nNodes\n\t1: ROOT\n\t2: ROOT\nDominance\n");
}

TEST_F(TreesTest, RelationsInTheInputFindTheirNodesBelowAnErrorsItem)
{
    ShowOutline(wb.InputTree(), {"Errors", "\tNo head feet specified", "Nodes", "\t1: ROOT", "\t2: ROOT",
                                 "Precedence", "Immediate Precedence", "Dominance", "Immediate Dominance", "K", "G"});
    wb.SetCurrentTree(wb.InputTree());
    wb.ClickTreeItem(wb.InputTree(), Item(wb.InputTree(), "1: ROOT"), false);
    wb.ClickTreeItem(wb.InputTree(), Item(wb.InputTree(), "2: ROOT"), true);
    // Node items are found under Nodes although an Errors item comes first, and the pair is stored
    // and shown with "<".
    wb.AddRelation(2, "&Immediate Precedence");
    EXPECT_EQ(wb.Candidate().Input.iPrecRs, (TPairs{{1, 2}}));
    EXPECT_EQ(ChildLabels(wb.InputTree(), "Immediate Precedence"), (std::vector<std::string>{"1 < 2"}));
}

TEST_F(TreesTest, RelationCommandsDoNothingInAnEmptiedTreeOrWithAnUnknownTag)
{
    wb.ShowRepresentation(kTagConstraint, Roots(1, 3));
    wb.SetCurrentTree(wb.ConstraintTree());
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "1: ROOT"), false);
    wb.ClickTreeItem(wb.ConstraintTree(), Item(wb.ConstraintTree(), "2: ROOT"), true);
    const std::string before = Text(wb.ConstraintTree());
    // Tags 0 and 8 lie outside the menu's 1 to 7, so both calls leave the constraint and the tree
    // untouched.
    wb.AddRelation(0, "&Precedence");
    wb.AddRelation(8, "&Precedence");
    EXPECT_EQ(wb.Constraint(), Roots(1, 3));
    EXPECT_EQ(Text(wb.ConstraintTree()), before);

    wb.Run(Command::ClearCurrentTree);
    ASSERT_TRUE(wb.ConstraintTree().Empty());
    // In the emptied tree no relation item or node command finds a heading or node items, so
    // nothing changes and nothing is reported.
    for (const PopupMenuItem& item : AddRelationMenu().children)
        RunPopupItem(wb, item, AddRelationMenu());
    wb.Run(Command::AddRootNode);
    wb.AddProsodicNode("&Mora", 1);
    EXPECT_TRUE(wb.ConstraintTree().Empty());
    EXPECT_EQ(wb.Constraint(), Roots(1, 3));
    EXPECT_TRUE(services.messages.empty());
}
