/*
 * Checks the text the display writes for a representation: sign and head words for values, node
 * labels chosen by node name, relation labels with their separators, the outline AddRepToTV builds
 * from a TRepresentation, and the "Errors" item AddError adds. The Outline helper flattens a
 * TreeModel into (depth, label) pairs so that a whole tree can be compared in one check.
 */
#include "trees/labels.h"

#include "model/node_values.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(Labels, SignAndHeadTexts)
{
    // Each case pairs a value with its expected PlusMinusText and HeadText. 0 and 1 become signs
    // or head words, and other values, negative ones included, are written as plain numbers. "Head
    // " ends in a blank, which is why a head MORA label shows two blanks after the id.
    struct Case { int32_t value; const char* pm; const char* hn; };
    const Case cases[] = {
        {0, "-", "Non-head"}, {1, "+", "Head "}, {2, "2", "2"}, {-1, "-1", "-1"}, {10, "10", "10"},
    };
    for (const Case& c : cases) {
        // The value streamed after the check names the failing case in the test output.
        EXPECT_EQ(PlusMinusText(c.value), c.pm) << c.value;
        EXPECT_EQ(HeadText(c.value), c.hn) << c.value;
    }
}

TEST(Labels, OpenValuesAreWrittenAsTheyAreTyped)
{
    // kAnyValue prints as "*" and a variable prints as its letter, with "-" directly in front when
    // it is negated. This holds for feature names and upper-case node names alike, while plain
    // values on MORA get head words instead.
    EXPECT_EQ(NodeLabel({"voice", kAnyValue, 5}), "5: * voice");
    EXPECT_EQ(NodeLabel({"SYLLABLE", kAnyValue, 5}), "5: * SYLLABLE");
    EXPECT_EQ(NodeLabel({"voice", ValueOfVariable({0, false}), 5}), "5: \u03b1 voice");
    EXPECT_EQ(NodeLabel({"voice", ValueOfVariable({0, true}), 5}), "5: -\u03b1 voice");
    EXPECT_EQ(NodeLabel({"MORA", ValueOfVariable({24, true}), 5}), "5: -\u03c9 MORA");
    // The numbers next to the reserved range stay numbers.
    EXPECT_EQ(PlusMinusText(ValueOfVariable({24, true}) + 1), std::to_string(ValueOfVariable({24, true}) + 1));
}

TEST(Labels, NodeLabelTakesTheFirstMatchingRowByName)
{
    // ROOT never shows its value. MORA and SYLLABLE take head words, FOOT with value 2 shows "2",
    // and any other name takes the sign form, including mixed-case "Mora" and "Root". The id and
    // ": " always come first, even for negative or zero ids, and an empty name leaves a trailing
    // blank.
    struct Case { TNode node; const char* label; };
    const Case cases[] = {
        {{"ROOT", 0, 3}, "3: ROOT"},
        {{"ROOT", 7, 3}, "3: ROOT"}, // the value is not shown
        {{"MORA", 1, 5}, "5: Head  MORA"},
        {{"MORA", 0, 5}, "5: Non-head MORA"},
        {{"SYLLABLE", 0, 6}, "6: Non-head SYLLABLE"},
        {{"FOOT", 2, 5}, "5: 2 FOOT"},
        {{"voice", 1, 7}, "7: + voice"},
        {{"voice", 0, 7}, "7: - voice"},
        {{"voice", 2, 7}, "7: 2 voice"},
        {{"constricted glottis", 0, 8}, "8: - constricted glottis"},
        {{"I", 0, 9}, "9: - I"},
        {{"O", 0, 9}, "9: - O"},
        {{"Mora", 1, 4}, "4: + Mora"}, // not upper case: a feature row
        {{"Root", 0, 4}, "4: - Root"},
        {{"voice", 1, -2}, "-2: + voice"},
        {{"", 1, 0}, "0: + "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NodeLabel(c.node), c.label) << c.label;
}

TEST(Labels, RelationLabelsUseTheirSeparators)
{
    // Each relation kind has its own separator. For G, the flag picks the "I:" (true) or "O:"
    // (false) prefix, and negative ids keep their minus sign.
    EXPECT_EQ(PrecedenceLabel({3, 4}), "3 < 4");
    EXPECT_EQ(PrecedenceLabel({-1, 4}), "-1 < 4");
    EXPECT_EQ(DominanceLabel({10, 3}), "10 ^ 3");
    EXPECT_EQ(KLabel({3, 12}), "3 K 12");
    EXPECT_EQ(GLabel({true, 3, 7}), "I:3 G 7");
    EXPECT_EQ(GLabel({false, 2, 5}), "O:2 G 5");
    EXPECT_EQ(GLabel({false, -1, -2}), "O:-1 G -2");
}

namespace {

// (depth, label) of every item in tree order.
std::vector<std::pair<int, std::string>> Outline(const TreeModel& tree)
{
    std::vector<std::pair<int, std::string>> outline;
    // Items() lists parents before their children, so the outline reads like the tab-indented text
    // of the tree.
    for (const TreeItem* item : tree.Items())
        outline.emplace_back(item->Depth(), item->label);
    return outline;
}

} // namespace

TEST(AddRepToTV, EmptyRepresentationGivesTheSevenHeadingsCollapsedAndUnselected)
{
    TreeModel tree(1);
    // Even an empty representation gets all seven headings in a fixed order, and the call reports
    // success.
    EXPECT_TRUE(AddRepToTV(TRepresentation{}, tree));
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Nodes"}, {0, "Precedence"}, {0, "Immediate Precedence"}, {0, "Dominance"},
        {0, "Immediate Dominance"}, {0, "K"}, {0, "G"},
    };
    EXPECT_EQ(Outline(tree), expected);
    for (const TreeItem* item : tree.Items()) {
        EXPECT_FALSE(item->expanded);
        EXPECT_FALSE(item->selected);
        EXPECT_EQ(item->image, kImageDefault);
    }
    EXPECT_EQ(tree.Primary(), nullptr);
    EXPECT_FALSE(tree.InBatch());
}

TEST(AddRepToTV, EveryArrayGoesUnderItsHeadingInArrayOrder)
{
    TRepresentation rep;
    rep.Nodes = {{"ROOT", 0, 1}, {"MORA", 1, 2}, {"voice", 0, 3}};
    // Duplicates are not merged: two equal pairs give two identical child items.
    rep.PrecRs = {{1, 2}, {1, 2}}; // equal pairs give equal items
    rep.iPrecRs = {{2, 1}};
    rep.DomRs = {{2, 1}};
    rep.iDomRs = {{-1, 4}};
    rep.KRs = {{3, 12}};
    rep.GRs = {{true, 3, 7}, {false, 3, 7}};
    TreeModel tree(2);
    AddRepToTV(rep, tree);
    // Each heading is followed directly by its children at depth 1, in array order.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Nodes"}, {1, "1: ROOT"}, {1, "2: Head  MORA"}, {1, "3: - voice"},
        {0, "Precedence"}, {1, "1 < 2"}, {1, "1 < 2"},
        {0, "Immediate Precedence"}, {1, "2 < 1"},
        {0, "Dominance"}, {1, "2 ^ 1"},
        {0, "Immediate Dominance"}, {1, "-1 ^ 4"},
        {0, "K"}, {1, "3 K 12"},
        {0, "G"}, {1, "I:3 G 7"}, {1, "O:3 G 7"},
    };
    EXPECT_EQ(Outline(tree), expected);
}

TEST(AddRepToTV, AppendsWithoutEmptyingTheTree)
{
    TreeModel tree(3);
    // The existing "Errors" item stays first, and the seven headings are appended after it, giving
    // 8 top-level items.
    AddError(tree, "a warning", true);
    AddRepToTV(TRepresentation{}, tree);
    ASSERT_EQ(tree.TopLevel().size(), 8u);
    EXPECT_EQ(tree.TopLevel()[0]->label, "Errors");
    EXPECT_EQ(tree.TopLevel()[1]->label, "Nodes");
}

TEST(AddError, CollectsFindingsUnderOneErrorsItemWithTheirPictures)
{
    TreeModel tree(2);
    // The flag picks the picture: false gives kImageError and true gives kImageWarning. Both
    // findings share one "Errors" top-level item, which the second call reuses.
    AddError(tree, "first", false);
    AddError(tree, "second", true);
    ASSERT_EQ(tree.TopLevel().size(), 1u);
    const TreeItem& errors = *tree.TopLevel()[0];
    EXPECT_EQ(errors.label, "Errors");
    ASSERT_EQ(errors.children.size(), 2u);
    EXPECT_EQ(errors.children[0]->label, "first");
    EXPECT_EQ(errors.children[0]->image, kImageError);
    EXPECT_EQ(errors.children[1]->label, "second");
    EXPECT_EQ(errors.children[1]->image, kImageWarning);
}
