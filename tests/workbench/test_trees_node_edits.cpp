// The commands on selected nodes: a value for several nodes, making nodes
// absent and present again with their relations, and deleting nodes with
// their relations. Each case runs both from the Edit menu's row and from the
// trees' pop-up, checks the tree, that the representation reads as the tree,
// and that Undo gives back the state before and Redo the state after.

#include "test_trees_fixture.h"

#include "model/node_values.h"
#include "select_items.h"
#include "trees/node_editing.h"
#include "trees/popup_menu.h"
#include "trees/read_back.h"
#include "workbench/command_table.h"

#include <functional>
#include <stdexcept>

using namespace qm;
using namespace qm::trees_testing;

namespace {

using Outline = std::vector<std::string>;

// Puts "\n" after every line, the last one included, so the expected text has the same line ending
// that TreesTest::Text is compared against; {"Nodes", "K"} gives "Nodes\nK\n".
std::string OutlineText(const Outline& outline)
{
    std::string text;
    for (const std::string& line : outline)
        text += line + "\n";
    return text;
}

// Finds a row by object name only inside the top-level row named "Edit1". Rows in other menus are
// never searched. It throws rather than returning null, so an unknown name fails the test with the
// name in the message.
const MenuRow& EditRow(const std::string& objectName)
{
    // This is a std::function rather than a plain lambda because it calls itself on each row's
    // items. The search is depth first, checking a row before its children, and the first match
    // wins.
    std::function<const MenuRow*(const std::vector<MenuRow>&)> find = [&](const std::vector<MenuRow>& rows) {
        for (const MenuRow& row : rows) {
            if (row.objectName == objectName)
                return &row;
            if (const MenuRow* inner = find(row.items))
                return inner;
        }
        // The cast gives every return the one type const MenuRow*, which lambda return type
        // deduction requires; a bare nullptr would deduce std::nullptr_t.
        return static_cast<const MenuRow*>(nullptr);
    };
    const MenuRow* edit = nullptr;
    // There is no break, so if several top-level rows carried "Edit1" the last one would be used.
    for (const MenuRow& row : MainMenuRows())
        if (row.objectName == "Edit1")
            edit = &row;
    // A missing Edit row and a missing inner row both fall through to the same exception.
    const MenuRow* row = edit ? find(edit->items) : nullptr;
    if (!row)
        throw std::runtime_error("no Edit row " + objectName);
    return *row;
}

// The pop-up item with this caption, at the top level or in a sub-menu.
struct FoundPopupItem {
    // Points into the menu that ConstraintPopupMenu returns.
    const PopupMenuItem* item;
    // Empty for a top-level item, otherwise the caption of the parent item; RunPopupItem is given
    // it alongside the item.
    std::string submenu;
};

// Searches only two levels: top-level items and the direct children of top-level items. Only
// leaves match, so a sub-menu heading that shares a caption with a command is passed over. The
// first match in menu order wins.
FoundPopupItem PopupItem(const std::string& caption)
{
    for (const PopupMenuItem& item : ConstraintPopupMenu()) {
        if (item.caption == caption && item.children.empty())
            return {&item, ""};
        for (const PopupMenuItem& leaf : item.children)
            if (leaf.caption == caption && leaf.children.empty())
                return {&leaf, item.caption};
    }
    // An unknown caption throws, so the case stops with the caption in the message.
    throw std::runtime_error("no pop-up item " + caption);
}

// ONSET as a phonologist builds it: everything present, the ROOT before the
// nucleus still among the present nodes.
const Outline kOnsetAllPresent = {
    "Nodes", "\t1: Non-head SYLLABLE", "\t2: ROOT", "\t3: + vocalic", "\t6: ROOT",
    "Precedence",
    "Immediate Precedence", "\t6 < 2",
    "Dominance", "\t1 ^ 2", "\t1 ^ 6",
    "Immediate Dominance", "\t2 ^ 3",
    "K", "G",
};

// The same with node 6 absent: exactly as the label writer writes ONSET.
const Outline kOnset = {
    "Nodes", "\t1: Non-head SYLLABLE", "\t2: ROOT", "\t3: + vocalic",
    "Precedence", "Immediate Precedence",
    "Dominance", "\t1 ^ 2",
    "Immediate Dominance", "\t2 ^ 3",
    "K", "G",
    "Absent",
    "\tNodes", "\t\t6: ROOT",
    "\tPrecedence",
    "\tImmediate Precedence", "\t\t6 < 2",
    "\tDominance", "\t\t1 ^ 6",
    "\tImmediate Dominance", "\tK", "\tG",
};

// One command run on one tree. The same case is run once from the Edit menu and once from the
// pop-up.
struct NodeEditCase {
    const char* name;
    // The outline loaded into the tree before the command, with TABs for depth.
    Outline before;
    int tag;                       // the tree it runs in
    // Labels of the items to select; SelectItemsByLabel picks them, relation items and headings
    // included.
    std::vector<std::string> selected;
    const char* editRow;           // the Edit menu's object name
    const char* popupCaption;      // the same command in the pop-up
    Outline after;                 // equal to `before`: nothing changes and no undo entry
    // The expected Undo caption after the command. It is left empty and never checked when `after`
    // equals `before`.
    const char* undoCaption;
};

// Built once on first call as a function-local static, so both test runs share the same case
// objects.
const std::vector<NodeEditCase>& Cases()
{
    // The undo captions show which path a case takes. When a node is selected, Delete With
    // Relations records "&Undo Delete With Relations". When only relations or headings are
    // selected, it records "&Undo Delete".
    static const std::vector<NodeEditCase> cases = {
        {"any value on a syllable and a feature; the ROOT keeps its label",
         kOnsetAllPresent, kTagConstraint, {"1: Non-head SYLLABLE", "2: ROOT", "3: + vocalic"},
         "ValueAny1", "&Any (*)",
         {"Nodes", "\t1: * SYLLABLE", "\t2: ROOT", "\t3: * vocalic", "\t6: ROOT", "Precedence",
          "Immediate Precedence", "\t6 < 2", "Dominance", "\t1 ^ 2", "\t1 ^ 6", "Immediate Dominance", "\t2 ^ 3",
          "K", "G"},
         "&Undo Set Value"},
        {"a variable on an absent feature",
         {"Nodes", "\t1: ROOT", "Precedence", "Immediate Precedence", "Dominance", "Immediate Dominance", "K",
          "G", "Absent", "\tNodes", "\t\t2: + voice", "\tPrecedence", "\tImmediate Precedence", "\tDominance",
          "\tImmediate Dominance", "\t\t1 ^ 2", "\tK", "\tG"},
         kTagConstraint, {"2: + voice"}, "ValueMinusBeta1", "-\xCE\xB2",
         {"Nodes", "\t1: ROOT", "Precedence", "Immediate Precedence", "Dominance", "Immediate Dominance", "K",
          "G", "Absent", "\tNodes", "\t\t2: -\xCE\xB2 voice", "\tPrecedence", "\tImmediate Precedence",
          "\tDominance", "\tImmediate Dominance", "\t\t1 ^ 2", "\tK", "\tG"},
         "&Undo Set Value"},
        {"a value in the output tree",
         {"Nodes", "\t4: ROOT", "\t5: + voice", "Precedence", "Immediate Precedence", "Dominance",
          "Immediate Dominance", "\t4 ^ 5", "K", "G"},
         kTagOutput, {"5: + voice"}, "ValueMinus1", "&-",
         {"Nodes", "\t4: ROOT", "\t5: - voice", "Precedence", "Immediate Precedence", "Dominance",
          "Immediate Dominance", "\t4 ^ 5", "K", "G"},
         "&Undo Set Value"},
        {"a value on a ROOT alone changes nothing",
         kOnsetAllPresent, kTagConstraint, {"2: ROOT"}, "ValueAlpha1", "\xCE\xB1", kOnsetAllPresent, ""},
        {"make absent moves the node with every relation naming it, after G",
         kOnsetAllPresent, kTagConstraint, {"6: ROOT"}, "MakeAbsent1", "Make A&bsent", kOnset,
         "&Undo Make Absent"},
        {"make present undoes make absent and removes the emptied heading",
         kOnset, kTagConstraint, {"6: ROOT"}, "MakePresent1", "Make &Present", kOnsetAllPresent,
         "&Undo Make Present"},
        {"a relation between two absent nodes stays absent",
         {"Nodes", "\t1: ROOT", "Precedence", "Immediate Precedence", "Dominance", "Immediate Dominance", "K",
          "G", "Absent", "\tNodes", "\t\t6: ROOT", "\t\t7: ROOT", "\tPrecedence", "\tImmediate Precedence",
          "\t\t6 < 7", "\tDominance", "\t\t1 ^ 7", "\tImmediate Dominance", "\tK", "\tG"},
         kTagConstraint, {"7: ROOT"}, "MakePresent1", "Make &Present",
         {"Nodes", "\t1: ROOT", "\t7: ROOT", "Precedence", "Immediate Precedence", "Dominance", "\t1 ^ 7",
          "Immediate Dominance", "K", "G", "Absent", "\tNodes", "\t\t6: ROOT", "\tPrecedence",
          "\tImmediate Precedence", "\t\t6 < 7", "\tDominance", "\tImmediate Dominance", "\tK", "\tG"},
         "&Undo Make Present"},
        {"an Absent heading written by hand gets the sub-heading it lacks, in its place",
         {"Nodes", "\t1: ROOT", "\t2: - I", "Precedence", "Immediate Precedence", "Dominance",
          "Immediate Dominance", "K", "\t2 K 1", "G", "\tO:1 G 2", "Absent", "\tNodes", "\tG"},
         kTagConstraint, {"2: - I"}, "MakeAbsent1", "Make A&bsent",
         {"Nodes", "\t1: ROOT", "Precedence", "Immediate Precedence", "Dominance", "Immediate Dominance", "K",
          "G", "Absent", "\tNodes", "\t\t2: - I", "\tK", "\t\t2 K 1", "\tG", "\t\tO:1 G 2"},
         "&Undo Make Absent"},
        {"make absent in the input tree changes nothing",
         {"Nodes", "\t4: ROOT", "Precedence", "Immediate Precedence", "Dominance", "Immediate Dominance", "K",
          "G"},
         kTagInput, {"4: ROOT"}, "MakeAbsent1", "Make A&bsent",
         {"Nodes", "\t4: ROOT", "Precedence", "Immediate Precedence", "Dominance", "Immediate Dominance", "K",
          "G"},
         ""},
        {"make absent on a relation item or a heading changes nothing",
         kOnsetAllPresent, kTagConstraint, {"6 < 2", "Dominance"}, "MakeAbsent1", "Make A&bsent",
         kOnsetAllPresent, ""},
        {"make present on a present node changes nothing",
         kOnset, kTagConstraint, {"2: ROOT"}, "MakePresent1", "Make &Present", kOnset, ""},
        {"delete with relations removes the node and every relation naming it",
         kOnsetAllPresent, kTagConstraint, {"2: ROOT"}, "DeleteWithRelations1", "&Delete With Relations",
         {"Nodes", "\t1: Non-head SYLLABLE", "\t3: + vocalic", "\t6: ROOT", "Precedence", "Immediate Precedence",
          "Dominance", "\t1 ^ 6", "Immediate Dominance", "K", "G"},
         "&Undo Delete With Relations"},
        {"delete with relations reaches the absent part, K and G",
         {"Nodes", "\t1: ROOT", "\t2: - I", "\t3: + voice", "Precedence", "Immediate Precedence", "Dominance",
          "Immediate Dominance", "\t1 ^ 3", "K", "\t2 K 1", "G", "\tO:1 G 3", "Absent", "\tNodes",
          "\t\t6: ROOT", "\tPrecedence", "\tImmediate Precedence", "\t\t6 < 1", "\tDominance",
          "\tImmediate Dominance", "\tK", "\tG"},
         kTagConstraint, {"1: ROOT"}, "DeleteWithRelations1", "&Delete With Relations",
         {"Nodes", "\t2: - I", "\t3: + voice", "Precedence", "Immediate Precedence", "Dominance",
          "Immediate Dominance", "K", "G", "Absent", "\tNodes", "\t\t6: ROOT", "\tPrecedence",
          "\tImmediate Precedence", "\tDominance", "\tImmediate Dominance", "\tK", "\tG"},
         "&Undo Delete With Relations"},
        {"deleting the last absent node takes the Absent heading along",
         kOnset, kTagConstraint, {"6: ROOT"}, "DeleteWithRelations1", "&Delete With Relations",
         {"Nodes", "\t1: Non-head SYLLABLE", "\t2: ROOT", "\t3: + vocalic", "Precedence",
          "Immediate Precedence", "Dominance", "\t1 ^ 2", "Immediate Dominance", "\t2 ^ 3", "K", "G"},
         "&Undo Delete With Relations"},
        {"several nodes and a selected relation in the input tree",
         {"Nodes", "\t1: ROOT", "\t2: ROOT", "\t3: ROOT", "Precedence", "\t1 < 2", "\t2 < 3",
          "Immediate Precedence", "\t1 < 3", "Dominance", "Immediate Dominance", "K", "G"},
         kTagInput, {"1: ROOT", "2: ROOT", "1 < 3"}, "DeleteWithRelations1", "&Delete With Relations",
         {"Nodes", "\t3: ROOT", "Precedence", "Immediate Precedence", "Dominance", "Immediate Dominance", "K",
          "G"},
         "&Undo Delete With Relations"},
        {"with no node selected it does what the Delete key does: a heading is emptied",
         kOnsetAllPresent, kTagConstraint, {"Dominance"}, "DeleteWithRelations1", "&Delete With Relations",
         {"Nodes", "\t1: Non-head SYLLABLE", "\t2: ROOT", "\t3: + vocalic", "\t6: ROOT", "Precedence",
          "Immediate Precedence", "\t6 < 2", "Dominance", "Immediate Dominance", "\t2 ^ 3", "K", "G"},
         "&Undo Delete"},
        {"with no node selected only the primary relation goes",
         kOnsetAllPresent, kTagConstraint, {"1 ^ 2", "6 < 2"}, "DeleteWithRelations1", "&Delete With Relations",
         {"Nodes", "\t1: Non-head SYLLABLE", "\t2: ROOT", "\t3: + vocalic", "\t6: ROOT", "Precedence",
          "Immediate Precedence", "Dominance", "\t1 ^ 2", "\t1 ^ 6", "Immediate Dominance", "\t2 ^ 3", "K", "G"},
         "&Undo Delete"},
    };
    return cases;
}

// All tests share one Workbench. Its undo history and recorded messages therefore carry from one
// case to the next.
class NodeEdits : public TreesTest {
protected:
    // Any tag that is not input or output, kTagConstraint included, gives the constraint tree.
    const TreeModel& TreeOfTag(int tag)
    {
        switch (tag) {
        case kTagInput: return wb.InputTree();
        case kTagOutput: return wb.OutputTree();
        default: return wb.ConstraintTree();
        }
    }

    // The tree as a file would load it, read back, current and selected.
    const TreeModel& SetUp(const NodeEditCase& c)
    {
        const TreeModel& tree = TreeOfTag(c.tag);
        // Loading rebuilds the representation from the text, so the representation snapshot taken
        // next matches `before`.
        ShowOutline(tree, c.before);
        // The commands run later are given no tree, so this call and the selection decide what
        // they act on.
        wb.SetCurrentTree(tree);
        qm::testing::SelectItemsByLabel(wb, tree, c.selected);
        return tree;
    }

    // Parses the tree's items back into a representation. A failed read is recorded by
    // EXPECT_TRUE, and whatever rep then holds is still returned.
    static TRepresentation ReadBack(const TreeModel& tree)
    {
        TRepresentation rep;
        EXPECT_TRUE(ReadRepresentationFromTree(tree, rep));
        return rep;
    }
};

} // namespace

TEST_F(NodeEdits, EachCommandChangesTreeAndRepresentationTogetherAndIsOneUndoStep)
{
    // Each case reloads its tree through SetUp, but nothing resets the undo history, so counts are
    // compared relative to a per-run baseline.
    for (const NodeEditCase& c : Cases()) {
        for (const bool fromPopup : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromPopup ? " (pop-up)" : " (Edit menu)"));
            // Taken before SetUp, so loading the outline and selecting items must add no undo
            // entry, or the no-change check below fails.
            const size_t entriesBefore = wb.UndoHistory().UndoCount();
            const TreeModel& tree = SetUp(c);
            // A copy, not a reference, because the command replaces the representation being
            // compared against.
            const TRepresentation repBefore = *wb.RepresentationOfTag(c.tag);
            if (fromPopup) {
                const FoundPopupItem found = PopupItem(c.popupCaption);
                wb.RunPopupItem(*found.item, found.submenu);
            } else {
                wb.Run(EditRow(c.editRow).run);
            }
            // No case is expected to show any message, including the ones that change nothing.
            EXPECT_EQ(services.messages, std::vector<std::string>{});
            EXPECT_EQ(TreesTest::Text(tree), OutlineText(c.after));
            const TRepresentation repAfter = *wb.RepresentationOfTag(c.tag);
            // The representation after the command must equal one read back from the tree, proving
            // that both were changed together.
            EXPECT_EQ(repAfter, ReadBack(tree));

            // A command that leaves the tree as it was must also leave no undo entry. Its caption
            // is not checked.
            if (c.after == c.before) {
                EXPECT_EQ(wb.UndoHistory().UndoCount(), entriesBefore);
                continue;
            }
            EXPECT_EQ(wb.UndoCaption(), c.undoCaption);
            // One Undo restores both tree and representation, and one Redo restores both again, so
            // each command is a single undo step.
            wb.Run(Command::Undo);
            EXPECT_EQ(TreesTest::Text(tree), OutlineText(c.before));
            EXPECT_EQ(*wb.RepresentationOfTag(c.tag), repBefore);
            wb.Run(Command::Redo);
            EXPECT_EQ(TreesTest::Text(tree), OutlineText(c.after));
            EXPECT_EQ(*wb.RepresentationOfTag(c.tag), repAfter);
        }
    }
}

// Every choice of the Value sub-menu, from the Edit menu and the pop-up alike,
// writes its value into the representation and its label into the tree.
TEST_F(NodeEdits, EveryValueChoiceGivesItsValueOnFeaturesAndProsodicNodes)
{
    // One Value choice, with the labels that nodes 2 and 3 must show afterwards.
    struct ValueCase {
        const char* editRow;
        // The raw value expected in the representation for both nodes.
        int32_t value;
        const char* feature;  // the label of node 2 after
        const char* syllable; // the label of node 3 after
    };
    // The order must match NodeValueChoices(), because both are indexed by the same i.
    const ValueCase cases[] = {
        {"ValuePlus1", 1, "2: + voice", "3: Head  SYLLABLE"},
        {"ValueMinus1", 0, "2: - voice", "3: Non-head SYLLABLE"},
        {"ValueAny1", kAnyValue, "2: * voice", "3: * SYLLABLE"},
        {"ValueAlpha1", ValueOfVariable({0, false}), "2: \xCE\xB1 voice", "3: \xCE\xB1 SYLLABLE"},
        {"ValueMinusAlpha1", ValueOfVariable({0, true}), "2: -\xCE\xB1 voice", "3: -\xCE\xB1 SYLLABLE"},
        {"ValueBeta1", ValueOfVariable({1, false}), "2: \xCE\xB2 voice", "3: \xCE\xB2 SYLLABLE"},
        {"ValueMinusBeta1", ValueOfVariable({1, true}), "2: -\xCE\xB2 voice", "3: -\xCE\xB2 SYLLABLE"},
    };
    const std::vector<NodeValueChoice>& choices = NodeValueChoices();
    // A choice added without a matching case here fails the test.
    ASSERT_EQ(choices.size(), std::size(cases));
    for (size_t i = 0; i < choices.size(); ++i) {
        const ValueCase& c = cases[i];
        EXPECT_EQ(choices[i].value, c.value);
        // The Edit row's caption equals the choice's caption, so the same caption finds the item
        // in the pop-up.
        EXPECT_EQ(EditRow(c.editRow).caption, choices[i].caption);
        for (const bool fromPopup : {false, true}) {
            SCOPED_TRACE(std::string(c.editRow) + (fromPopup ? " (pop-up)" : ""));
            // Start from a value the choice does not give, so that it always changes something.
            const bool startsPlus = c.value != 1;
            // Only `before`, `tag` and `selected` are read by SetUp; the other fields are left
            // empty.
            const NodeEditCase setUp{"", {"Nodes", "\t1: ROOT", startsPlus ? "\t2: + voice" : "\t2: - voice",
                                          startsPlus ? "\t3: Head  SYLLABLE" : "\t3: Non-head SYLLABLE"},
                                     kTagConstraint, {startsPlus ? "2: + voice" : "2: - voice",
                                                      startsPlus ? "3: Head  SYLLABLE" : "3: Non-head SYLLABLE"},
                                     "", "", {}, ""};
            const TreeModel& tree = SetUp(setUp);
            if (fromPopup) {
                const FoundPopupItem found = PopupItem(choices[i].caption);
                // Each value choice lives under the Value sub-menu, never at the pop-up's top
                // level.
                EXPECT_EQ(found.submenu, kValueMenuCaption);
                wb.RunPopupItem(*found.item, found.submenu);
            } else {
                wb.Run(EditRow(c.editRow).run);
            }
            // A prosodic node takes the same value as a feature. For example, value 0 gives "2: -
            // voice" and "3: Non-head SYLLABLE", and the ROOT keeps its label.
            EXPECT_EQ(ChildLabels(tree, "Nodes"), (std::vector<std::string>{"1: ROOT", c.feature, c.syllable}));
            ASSERT_EQ(wb.Constraint().Nodes.size(), 3u);
            // Nodes is indexed from 0, so Nodes[1] holds node id 2.
            EXPECT_EQ(wb.Constraint().Nodes[1], (TNode{"voice", c.value, 2}));
            EXPECT_EQ(wb.Constraint().Nodes[2], (TNode{"SYLLABLE", c.value, 3}));
            EXPECT_EQ(wb.UndoCaption(), "&Undo Set Value");
        }
    }
}

// The moved items stay selected, so Make Present right after Make Absent
// takes them back, and the headings that received them are open.
TEST_F(NodeEdits, MovedNodesStaySelectedAndInView)
{
    // Only `before`, `tag` and `selected` matter here; node 6 is selected in ONSET with every node
    // present.
    const NodeEditCase setUp{"", kOnsetAllPresent, kTagConstraint, {"6: ROOT"}, "", "", {}, ""};
    const TreeModel& tree = SetUp(setUp);
    wb.Run(Command::MakeNodesAbsent);
    // Item finds the first item with this label, which after the move is the one under the Absent
    // part.
    TreeItem* moved = Item(tree, "6: ROOT");
    EXPECT_TRUE(moved->selected);
    EXPECT_EQ(tree.Primary(), moved);
    EXPECT_TRUE(InAbsentPart(*moved));
    // In the kOnset layout the node's parent is the Nodes sub-heading and its grandparent the
    // Absent heading; both must be open.
    EXPECT_TRUE(moved->parent->expanded);
    EXPECT_TRUE(moved->parent->parent->expanded);

    // Runs without selecting again, relying on the selection the move kept.
    wb.Run(Command::MakeNodesPresent);
    EXPECT_EQ(TreesTest::Text(tree), OutlineText(kOnsetAllPresent));
    // With node 6 back among the present nodes, the Absent part equals a default-constructed one.
    EXPECT_EQ(wb.Constraint().Absent, TAbsentPart{});
}

// Shift+Delete's row: the key of the Edit menu, and shown beside the pop-up's item.
TEST(NodeEditRows, DeleteWithRelationsHasShiftDeleteInBothMenus)
{
    // Both menus must show the same shortcut text for Delete With Relations.
    EXPECT_EQ(EditRow("DeleteWithRelations1").shortcut, "Shift+Del");
    EXPECT_EQ(PopupItem("&Delete With Relations").item->shortcut, "Shift+Del");
    // The Edit rows use the same caption constants that the pop-up code uses.
    EXPECT_EQ(EditRow("MakeAbsent1").caption, kMakeAbsentCaption);
    EXPECT_EQ(EditRow("MakePresent1").caption, kMakePresentCaption);
    EXPECT_EQ(EditRow("Value1").caption, kValueMenuCaption);
}

// Constraint from selection keeps the values of the selected nodes as they
// are, open ones included; Value > Any then opens one more, as the guide
// shows it.
TEST_F(NodeEdits, ConstraintFromSelectionKeepsOpenValuesAndValueOpensMore)
{
    // A constraint written with open values: an any value on the syllable and two variable values
    // on the voice features.
    const Outline written = {
        "Nodes", "\t1: * SYLLABLE", "\t2: ROOT", "\t3: \xCE\xB1 voice", "\t4: -\xCE\xB1 voice", "\t5: Head  MORA",
        "Precedence", "Immediate Precedence", "Dominance", "\t1 ^ 2", "\t1 ^ 5", "Immediate Dominance",
        "\t2 ^ 3", "\t2 ^ 4", "K", "G",
    };
    // Every node is selected, so the new constraint takes all five.
    const NodeEditCase setUp{"", written, kTagConstraint,
                             {"1: * SYLLABLE", "2: ROOT", "3: \xCE\xB1 voice", "4: -\xCE\xB1 voice", "5: Head  MORA"},
                             "", "", {}, ""};
    SetUp(setUp);
    // Makes a new constraint from the selected nodes in the current tree, here the constraint tree
    // itself.
    wb.Run(Command::MakeConstraintFromSelection);
    EXPECT_EQ(services.messages, std::vector<std::string>{});
    // The written labels give these values: the any value becomes kAnyValue, a ROOT holds 0, the
    // two variable labels become variable 0 plain and negated, and "Head  MORA" gives 1.
    const std::vector<TNode> expected = {
        {"SYLLABLE", kAnyValue, 1}, {"ROOT", 0, 2}, {"voice", ValueOfVariable({0, false}), 3},
        {"voice", ValueOfVariable({0, true}), 4}, {"MORA", 1, 5},
    };
    EXPECT_EQ(wb.Constraint().Nodes, expected);
    EXPECT_EQ(ChildLabels(wb.ConstraintTree(), "Nodes"),
              (std::vector<std::string>{"1: * SYLLABLE", "2: ROOT", "3: \xCE\xB1 voice", "4: -\xCE\xB1 voice",
                                        "5: Head  MORA"}));

    // A selection in the output tree gives its values as they are ...
    const NodeEditCase output{"", {"Nodes", "\t7: Non-head SYLLABLE", "\t8: ROOT", "Precedence",
                                   "Immediate Precedence", "Dominance", "\t7 ^ 8", "Immediate Dominance",
                                   "\t7 ^ 8", "K", "G"},
                              kTagOutput, {"7: Non-head SYLLABLE", "8: ROOT"}, "", "", {}, ""};
    // SetUp makes the output tree current, so the next command reads its selection there.
    SetUp(output);
    wb.Run(Command::MakeConstraintFromSelection);
    // The constraint is replaced as a whole, and the ids 7 and 8 come out as 1 and 2. The Non-head
    // syllable keeps value 0.
    EXPECT_EQ(wb.Constraint().Nodes, (std::vector<TNode>{{"SYLLABLE", 0, 1}, {"ROOT", 0, 2}}));
    // ... and Value > Any in the constraint tree opens the syllable's.
    wb.SetCurrentTree(wb.ConstraintTree());
    // The new constraint's syllable has value 0, so it is selected by its "Non-head" label.
    wb.Run([&] { qm::testing::SelectItemsByLabel(wb, wb.ConstraintTree(), {"1: Non-head SYLLABLE"}); });
    // Only the selected syllable changes; the ROOT keeps value 0 and its plain label.
    wb.Run(Command::SetNodesValueAny);
    EXPECT_EQ(wb.Constraint().Nodes[0], (TNode{"SYLLABLE", kAnyValue, 1}));
    EXPECT_EQ(ChildLabels(wb.ConstraintTree(), "Nodes"), (std::vector<std::string>{"1: * SYLLABLE", "2: ROOT"}));
}
