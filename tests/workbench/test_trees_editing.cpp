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
    wb.RunPopupItem(item, parent.caption);
}

const PopupMenuItem& SubMenu(const std::vector<PopupMenuItem>& items, const std::string& caption)
{
    for (const PopupMenuItem& item : items)
        if (item.caption == caption)
            return item;
    throw std::runtime_error("no menu item " + caption);
}

const PopupMenuItem& AddNodeMenu() { return SubMenu(ConstraintPopupMenu(), "Add &Node"); }
const PopupMenuItem& AddRelationMenu() { return SubMenu(ConstraintPopupMenu(), "&Add Relation"); }

} // namespace

// ---- The menu as data --------------------------------------------------------------

TEST(ConstraintPopupMenu, HoldsTheItemsInOrderWithTheirTagsAndCommands)
{
    const std::vector<PopupMenuItem>& menu = ConstraintPopupMenu();
    ASSERT_EQ(menu.size(), 9u);
    EXPECT_EQ(menu[0].caption, "Add &Node");
    EXPECT_EQ(menu[1].caption, "&Add Relation");
    // The commands on selected nodes follow the ones that add them.
    EXPECT_EQ(menu[2].caption, "&Value");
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

    std::vector<std::string> nodeCaptions;
    for (const PopupMenuItem& item : AddNodeMenu().children)
        nodeCaptions.push_back(item.caption);
    EXPECT_EQ(nodeCaptions, (std::vector<std::string>{"Root", "&Features", "&Mora", "&Syllable", "&Foot", "&K"}));
    EXPECT_EQ(AddNodeMenu().children[0].command, PopupCommand::Root);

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
    wb.Candidate.Input = Roots(1, 7);
    wb.Candidate.Output = Roots(1, 10);
    Show(wb.Candidate.Input, wb.tvInput);
    wb.tvInput.ClickSelect(Item(wb.tvInput, "2: ROOT"));
    wb.tvInput.ControlClickSelect(Item(wb.tvInput, "1 < 2"));
    wb.SetCurrentTree(wb.tvInput);

    wb.AddRootNode();

    EXPECT_EQ(wb.Candidate.Input.Nodes.back(), (TNode{"ROOT", 0, 11}));
    EXPECT_EQ(wb.Candidate.Input.Nodes.size(), 8u);
    EXPECT_EQ(wb.Candidate.Output, Roots(1, 10));
    EXPECT_EQ(ChildLabels(wb.tvInput, "Nodes").back(), "11: ROOT");
    EXPECT_EQ(SelectedLabels(wb.tvInput), (std::vector<std::string>{"2: ROOT", "1 < 2"}));
    EXPECT_EQ(wb.tvInput.Primary()->label, "1 < 2");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TreesTest, TheConstraintNumbersItsNewNodesOnItsOwn)
{
    wb.Candidate.Input = Roots(1, 50);
    Show(wb.Constraint, wb.tvConstraint);
    wb.SetCurrentTree(wb.tvConstraint);
    wb.AddKNode("&O");
    EXPECT_EQ(wb.Constraint.Nodes, (std::vector<TNode>{{"O", 0, 1}}));
    EXPECT_EQ(ChildLabels(wb.tvConstraint, "Nodes"), (std::vector<std::string>{"1: - O"}));

    wb.Constraint = Roots(1, 4);
    Show(wb.Constraint, wb.tvConstraint);
    wb.AddRootNode();
    wb.AddProsodicNode("&Foot", 0);
    EXPECT_EQ(wb.Constraint.Nodes[4], (TNode{"ROOT", 0, 5}));
    EXPECT_EQ(wb.Constraint.Nodes[5], (TNode{"FOOT", 0, 6}));
    EXPECT_EQ(wb.Candidate.Input, Roots(1, 50));
}

TEST_F(TreesTest, AnOutputNodeIsNumberedAboveTheInputToo)
{
    wb.Candidate.Input = Roots(1, 20);
    wb.Candidate.Output = Roots(1, 3);
    wb.Constraint = Roots(1, 90);
    Show(wb.Candidate.Output, wb.tvOutput);
    wb.SetCurrentTree(wb.tvOutput);
    wb.AddFeatureNode("- c&onsonantal");
    EXPECT_EQ(wb.Candidate.Output.Nodes.back(), (TNode{"consonantal", 0, 21}));
    EXPECT_EQ(ChildLabels(wb.tvOutput, "Nodes").back(), "21: - consonantal");
}

TEST_F(TreesTest, EveryAddNodeItemAddsTheNodeItsLabelReadsBackTo)
{
    Show(wb.Constraint, wb.tvConstraint);
    wb.SetCurrentTree(wb.tvConstraint);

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
    EXPECT_EQ(wb.Constraint.Nodes, expected);

    // The items carry the display's labels, so reading the tree back changes nothing.
    std::vector<std::string> expectedLabels;
    for (const TNode& node : expected)
        expectedLabels.push_back(NodeLabel(node));
    EXPECT_EQ(ChildLabels(wb.tvConstraint, "Nodes"), expectedLabels);
    TRepresentation readBack;
    ASSERT_TRUE(ReadRepresentationFromTree(wb.tvConstraint, readBack));
    EXPECT_EQ(readBack, wb.Constraint);
}

TEST_F(TreesTest, NodeLabelsAreExact)
{
    wb.Candidate.Input = Roots(1, 11);
    Show(wb.Candidate.Input, wb.tvInput);
    wb.SetCurrentTree(wb.tvInput);
    wb.AddFeatureNode("- c&onsonantal");
    wb.AddFeatureNode("+ spread glottis");
    wb.AddProsodicNode("&Syllable", 1);
    wb.AddProsodicNode("&Foot", 0);
    wb.AddKNode("&I");
    const std::vector<std::string> labels = ChildLabels(wb.tvInput, "Nodes");
    const std::vector<std::string> added(labels.end() - 5, labels.end());
    EXPECT_EQ(added, (std::vector<std::string>{"12: - consonantal", "13: + spread glottis", "14: Head  SYLLABLE",
                                              "15: Non-head FOOT", "16: - I"}));
    EXPECT_EQ(wb.Candidate.Input.Nodes[12], (TNode{"spread glottis", 1, 13}));
}

TEST_F(TreesTest, HeadSelectsTheNewItemAlone)
{
    Show(wb.Candidate.Input, wb.tvInput);
    wb.SetCurrentTree(wb.tvInput);
    wb.tvInput.ClickSelect(Item(wb.tvInput, "K"));
    wb.tvInput.ControlClickSelect(Item(wb.tvInput, "G"));
    wb.AddProsodicNode("&Mora", 1);
    EXPECT_EQ(wb.Candidate.Input.Nodes, (std::vector<TNode>{{"MORA", 1, 1}}));
    EXPECT_EQ(SelectedLabels(wb.tvInput), (std::vector<std::string>{"1: Head  MORA"}));
    EXPECT_EQ(wb.tvInput.Primary()->label, "1: Head  MORA");
}

TEST_F(TreesTest, NodeCommandsFindNodesAtAnyDepthAfterAnErrorsItem)
{
    AddError(wb.tvOutput, "No head feet specified", true);
    AddRepToTV(wb.Candidate.Output, wb.tvOutput);
    wb.SetCurrentTree(wb.tvOutput);
    wb.AddRootNode();
    EXPECT_EQ(ChildLabels(wb.tvOutput, "Nodes"), (std::vector<std::string>{"1: ROOT"}));

    // A loaded tree may hold "Nodes" deeper than the top level; the first one
    // in tree order receives the item.
    wb.tvConstraint.Clear();
    qm::testing::AppendOutline(wb.tvConstraint, {"Notes", "\tNodes", "Nodes"});
    wb.SetCurrentTree(wb.tvConstraint);
    wb.AddRootNode();
    EXPECT_EQ(Text(wb.tvConstraint), "Notes\n\tNodes\n\t\t1: ROOT\nNodes\n");
    EXPECT_EQ(wb.Constraint.Nodes, (std::vector<TNode>{{"ROOT", 0, 1}}));
}

TEST_F(TreesTest, NodeCommandsDoNothingWithoutANodesItemOrARepresentationTree)
{
    wb.Candidate.Input = Roots(1, 2);
    Show(wb.Candidate.Input, wb.tvInput);
    wb.AddRootNode(); // no current tree yet
    EXPECT_EQ(wb.Candidate.Input, Roots(1, 2));

    wb.tvInput.SetLabel(Item(wb.tvInput, "Nodes"), "Nodez");
    const std::string before = Text(wb.tvInput);
    wb.SetCurrentTree(wb.tvInput);
    wb.AddRootNode();
    wb.AddFeatureNode("+ voice");
    wb.AddProsodicNode("&Mora", 1);
    wb.AddKNode("&I");
    EXPECT_EQ(wb.Candidate.Input, Roots(1, 2));
    EXPECT_EQ(Text(wb.tvInput), before);

    // The violation list has "Nodes" items but no representation behind it.
    qm::testing::AppendOutline(wb.tvVLoci, {"1", "\tNodes", "\t\t3|0|ROOT"});
    wb.SetCurrentTree(wb.tvVLoci);
    wb.AddRootNode();
    EXPECT_EQ(Text(wb.tvVLoci), "1\n\tNodes\n\t\t3|0|ROOT\n");
    EXPECT_EQ(wb.Candidate.Input, Roots(1, 2));
    EXPECT_TRUE(wb.Constraint.Nodes.empty());
    EXPECT_TRUE(services.messages.empty());
}

// ---- Adding relations ------------------------------------------------------------------

TEST_F(TreesTest, EachRelationInTheConstraintRunsFromTheOtherItemToThePrimaryOne)
{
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
        wb.Constraint = Roots(1, 5);
        wb.Constraint.PrecRs.clear();
        Show(wb.Constraint, wb.tvConstraint);
        wb.SetCurrentTree(wb.tvConstraint);
        wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "3: ROOT"));
        wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "4: ROOT"));

        wb.AddRelation(c.tag, c.caption);

        TRepresentation expected = Roots(1, 5);
        expected.PrecRs.clear();
        AddRel(expected, c.tag, 3, 4);
        EXPECT_EQ(wb.Constraint, expected);
        EXPECT_EQ(ChildLabels(wb.tvConstraint, c.heading), (std::vector<std::string>{c.label}));
        EXPECT_EQ(SelectedLabels(wb.tvConstraint), (std::vector<std::string>{c.label}));
        EXPECT_EQ(wb.tvConstraint.Primary()->parent->label, c.heading);
        TRepresentation readBack;
        ASSERT_TRUE(ReadRepresentationFromTree(wb.tvConstraint, readBack));
        EXPECT_EQ(readBack, expected);
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TreesTest, RepeatingARelationAddsASecondEqualElementAndItem)
{
    wb.Constraint = Roots(1, 4);
    Show(wb.Constraint, wb.tvConstraint);
    wb.SetCurrentTree(wb.tvConstraint);
    for (int i = 0; i < 2; ++i) {
        wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "3: ROOT"));
        wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "4: ROOT"));
        wb.AddRelation(3, "&Dominance");
    }
    EXPECT_EQ(wb.Constraint.DomRs, (TPairs{{3, 4}, {3, 4}}));
    EXPECT_EQ(ChildLabels(wb.tvConstraint, "Dominance"), (std::vector<std::string>{"3 ^ 4", "3 ^ 4"}));

    // Nothing checks that the two ends differ: a node item made primary again
    // after it was clicked relates it to the other selected one.
    wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "4: ROOT"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "2: ROOT"));
    wb.AddRelation(1, "&Precedence");
    EXPECT_EQ(wb.Constraint.PrecRs.back(), (TPair{4, 2}));
}

TEST_F(TreesTest, WithSeveralSelectedNodesTheLastOtherOneInTreeOrderIsTheFirstEnd)
{
    wb.Constraint = Roots(1, 5);
    Show(wb.Constraint, wb.tvConstraint);
    wb.SetCurrentTree(wb.tvConstraint);
    wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "4: ROOT"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "1: ROOT"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "1 < 2")); // not a node item
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "2: ROOT"));
    wb.AddRelation(2, "&Immediate Precedence");
    EXPECT_EQ(wb.Constraint.iPrecRs, (TPairs{{4, 2}}));
}

TEST_F(TreesTest, RelationsWithinTheInputOrOutputTreeUseThatTreesSelection)
{
    wb.Candidate.Input = Roots(1, 3);
    Show(wb.Candidate.Input, wb.tvInput);
    Show(wb.Candidate.Output, wb.tvOutput);
    wb.tvOutput.ClickSelect(Item(wb.tvOutput, "Nodes"));
    wb.SetCurrentTree(wb.tvInput);
    wb.tvInput.ClickSelect(Item(wb.tvInput, "3: ROOT"));
    wb.tvInput.ControlClickSelect(Item(wb.tvInput, "1: ROOT"));
    wb.AddRelation(4, "&Immediate Dominance");
    EXPECT_EQ(wb.Candidate.Input.iDomRs, (TPairs{{3, 1}}));
    EXPECT_EQ(ChildLabels(wb.tvInput, "Immediate Dominance"), (std::vector<std::string>{"3 ^ 1"}));
    EXPECT_TRUE(wb.Candidate.Output.iDomRs.empty());
}

namespace {

// Input ROOTs 1..3, output ROOTs 4..6; 2: ROOT primary in the input tree and
// 5: ROOT primary in the output tree.
void SelectAcrossTheCandidate(Workbench& wb)
{
    wb.Candidate.Input = Roots(1, 3);
    wb.Candidate.Output = Roots(4, 6);
    wb.tvInput.Clear();
    AddRepToTV(wb.Candidate.Input, wb.tvInput);
    wb.tvOutput.Clear();
    AddRepToTV(wb.Candidate.Output, wb.tvOutput);
    wb.tvInput.ClickSelect(qm::testing::ItemLabelled(wb.tvInput, "2: ROOT"));
    wb.tvOutput.ClickSelect(qm::testing::ItemLabelled(wb.tvOutput, "5: ROOT"));
}

} // namespace

TEST_F(TreesTest, KAndGInTheCandidateLinkTheInputTreesItemToTheOutputTreesItem)
{
    struct Case { TreeModel* current; int tag; const char* caption; const char* heading; const char* label; };
    const Case cases[] = {
        {&wb.tvOutput, 5, "&K", "K", "2 K 5"},
        {&wb.tvInput, 5, "&K", "K", "2 K 5"},
        {&wb.tvOutput, 6, "&G - Input", "G", "I:2 G 5"},
        {&wb.tvInput, 6, "&G - Input", "G", "I:2 G 5"},
        // An output-side triple names the output ROOT first, as conversion makes them.
        {&wb.tvOutput, 7, "&G - Output", "G", "O:5 G 2"},
        {&wb.tvInput, 7, "&G - Output", "G", "O:5 G 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.current == &wb.tvInput ? " in the input" : " in the output"));
        SelectAcrossTheCandidate(wb);
        const TRepresentation input = wb.Candidate.Input;
        const TRepresentation output = wb.Candidate.Output;
        wb.SetCurrentTree(*c.current);

        wb.AddRelation(c.tag, c.caption);

        TRepresentation& changed = c.current == &wb.tvInput ? wb.Candidate.Input : wb.Candidate.Output;
        const TRepresentation& untouched = c.current == &wb.tvInput ? wb.Candidate.Output : wb.Candidate.Input;
        TRepresentation expected = c.current == &wb.tvInput ? input : output;
        if (c.tag == kRelGOutput)
            AddRel(expected, c.tag, 5, 2);
        else
            AddRel(expected, c.tag, 2, 5);
        EXPECT_EQ(changed, expected);
        EXPECT_EQ(untouched, c.current == &wb.tvInput ? output : input);
        EXPECT_EQ(ChildLabels(*c.current, c.heading), (std::vector<std::string>{c.label}));
        EXPECT_EQ(c.current->Primary()->label, c.label);
        TreeModel& otherTree = c.current == &wb.tvInput ? wb.tvOutput : wb.tvInput;
        EXPECT_TRUE(ChildLabels(otherTree, c.heading).empty());
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TreesTest, AnOutputSideGTripleMadeByHandMatchesTheConvertersArrangement)
{
    SelectAcrossTheCandidate(wb);
    wb.SetCurrentTree(wb.tvOutput);
    wb.AddRelation(kRelGOutput, "&G - Output");
    ASSERT_EQ(wb.Candidate.Output.GRs.size(), 1u);
    const TGTriple& triple = wb.Candidate.Output.GRs[0];
    EXPECT_FALSE(triple.FromInput);
    // RootId names a node of the output, TargetId one of the input.
    EXPECT_EQ(triple.RootId, 5);
    EXPECT_EQ(triple.TargetId, 2);
    EXPECT_NE(GetNodeById(wb.Candidate.Output, triple.RootId).Id, kNoNode);
    EXPECT_NE(GetNodeById(wb.Candidate.Input, triple.TargetId).Id, kNoNode);
    EXPECT_EQ(GetNodeById(wb.Candidate.Input, triple.RootId).Id, kNoNode);
}

TEST_F(TreesTest, AnUnreadableIdAbandonsTheRelationWithTheIntegerError)
{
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
        wb.Constraint = Roots(1, 3);
        Show(wb.Constraint, wb.tvConstraint);
        wb.SetCurrentTree(wb.tvConstraint);
        TreeItem* other = Item(wb.tvConstraint, "1: ROOT");
        if (c.otherLabel)
            wb.tvConstraint.SetLabel(other, c.otherLabel);
        wb.tvConstraint.ClickSelect(other);
        wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, c.primary));
        const std::string before = Text(wb.tvConstraint);
        const std::vector<std::string> selectedBefore = SelectedLabels(wb.tvConstraint);

        wb.AddRelation(1, "&Precedence");

        EXPECT_EQ(services.messages, (std::vector<std::string>{c.message}));
        EXPECT_EQ(wb.Constraint, Roots(1, 3));
        EXPECT_EQ(Text(wb.tvConstraint), before);
        EXPECT_EQ(SelectedLabels(wb.tvConstraint), selectedBefore);
        EXPECT_EQ(wb.tvConstraint.Primary()->label, c.primary);
    }
}

TEST_F(TreesTest, AnUnreadableIdInTheOtherTreeAbandonsAK)
{
    SelectAcrossTheCandidate(wb);
    wb.tvOutput.ClickSelect(Item(wb.tvOutput, "K"));
    wb.SetCurrentTree(wb.tvInput);
    const TCandidate before = wb.Candidate;
    wb.AddRelation(5, "&K");
    EXPECT_EQ(services.messages, (std::vector<std::string>{"'K' is not a valid integer value"}));
    EXPECT_EQ(wb.Candidate, before);
    EXPECT_TRUE(ChildLabels(wb.tvInput, "K").empty());
}

TEST_F(TreesTest, ARelationNeedsItsItems)
{
    wb.Constraint = Roots(1, 3);
    Show(wb.Constraint, wb.tvConstraint);
    wb.SetCurrentTree(wb.tvConstraint);

    // Only one node item selected.
    wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "2: ROOT"));
    wb.AddRelation(1, "&Precedence");
    // The other selected item is not a child of "Nodes".
    wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "1 < 2"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "2: ROOT"));
    wb.AddRelation(5, "&K");
    // Two node items selected but no primary one (it was deleted).
    wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "1: ROOT"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "2: ROOT"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "3: ROOT"));
    wb.tvConstraint.Remove(Item(wb.tvConstraint, "3: ROOT"));
    ASSERT_EQ(wb.tvConstraint.Primary(), nullptr);
    wb.AddRelation(3, "&Dominance");
    EXPECT_EQ(wb.Constraint, Roots(1, 3));

    // K in the candidate without a primary item in the output tree.
    SelectAcrossTheCandidate(wb);
    wb.tvOutput.ClickSelect(nullptr);
    wb.SetCurrentTree(wb.tvInput);
    wb.AddRelation(5, "&K");
    wb.SetCurrentTree(wb.tvOutput);
    wb.AddRelation(6, "&G - Input");
    EXPECT_TRUE(wb.Candidate.Input.KRs.empty());
    EXPECT_TRUE(wb.Candidate.Output.GRs.empty());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TreesTest, WithoutItsHeadingTheRelationIsStoredAndTheOtherItemSelectedAgain)
{
    wb.Constraint = Roots(1, 3);
    wb.tvConstraint.Clear();
    qm::testing::AppendOutline(wb.tvConstraint, {"Nodes", "	1: ROOT", "	2: ROOT", "	3: ROOT", "Precedence"});
    wb.SetCurrentTree(wb.tvConstraint);
    wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "1: ROOT"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "3: ROOT"));
    const std::string before = Text(wb.tvConstraint);

    wb.AddRelation(5, "&K");

    EXPECT_EQ(wb.Constraint.KRs, (TPairs{{1, 3}}));
    EXPECT_EQ(Text(wb.tvConstraint), before);
    EXPECT_EQ(SelectedLabels(wb.tvConstraint), (std::vector<std::string>{"1: ROOT"}));
    EXPECT_EQ(wb.tvConstraint.Primary()->label, "1: ROOT");
}

TEST_F(TreesTest, TheHeadingIsFoundAtAnyDepthFirstInTreeOrder)
{
    wb.Constraint = Roots(1, 2);
    wb.tvConstraint.Clear();
    qm::testing::AppendOutline(wb.tvConstraint, {"Errors", "	Dominance", "Nodes", "	1: ROOT", "	2: ROOT", "Dominance"});
    wb.SetCurrentTree(wb.tvConstraint);
    wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "1: ROOT"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "2: ROOT"));
    wb.AddRelation(3, "&Dominance");
    EXPECT_EQ(Text(wb.tvConstraint), "Errors\n\tDominance\n\t\t1 ^ 2\nNodes\n\t1: ROOT\n\t2: ROOT\nDominance\n");
}

TEST_F(TreesTest, RelationsInTheInputFindTheirNodesBelowAnErrorsItem)
{
    wb.Candidate.Input = Roots(1, 2);
    wb.tvInput.Clear();
    AddError(wb.tvInput, "No head feet specified", true);
    AddRepToTV(wb.Candidate.Input, wb.tvInput);
    wb.SetCurrentTree(wb.tvInput);
    wb.tvInput.ClickSelect(Item(wb.tvInput, "1: ROOT"));
    wb.tvInput.ControlClickSelect(Item(wb.tvInput, "2: ROOT"));
    wb.AddRelation(2, "&Immediate Precedence");
    EXPECT_EQ(wb.Candidate.Input.iPrecRs, (TPairs{{1, 2}}));
    EXPECT_EQ(ChildLabels(wb.tvInput, "Immediate Precedence"), (std::vector<std::string>{"1 < 2"}));
}

TEST_F(TreesTest, RelationCommandsDoNothingInAnEmptiedTreeOrWithAnUnknownTag)
{
    wb.Constraint = Roots(1, 3);
    Show(wb.Constraint, wb.tvConstraint);
    wb.SetCurrentTree(wb.tvConstraint);
    wb.tvConstraint.ClickSelect(Item(wb.tvConstraint, "1: ROOT"));
    wb.tvConstraint.ControlClickSelect(Item(wb.tvConstraint, "2: ROOT"));
    const std::string before = Text(wb.tvConstraint);
    wb.AddRelation(0, "&Precedence");
    wb.AddRelation(8, "&Precedence");
    EXPECT_EQ(wb.Constraint, Roots(1, 3));
    EXPECT_EQ(Text(wb.tvConstraint), before);

    wb.ClearCurrentTree();
    ASSERT_TRUE(wb.tvConstraint.Empty());
    for (const PopupMenuItem& item : AddRelationMenu().children)
        RunPopupItem(wb, item, AddRelationMenu());
    wb.AddRootNode();
    wb.AddProsodicNode("&Mora", 1);
    EXPECT_TRUE(wb.tvConstraint.Empty());
    EXPECT_EQ(wb.Constraint, Roots(1, 3));
    EXPECT_TRUE(services.messages.empty());
}
