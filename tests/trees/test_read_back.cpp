/*
 * Checks ReadRepresentationFromTree, which parses a tree of headings and labels back into a
 * TRepresentation, and RelationItemIds, which takes the two ids out of a single relation label.
 * Most cases use ReadOne to build a one-child tree and compare both the success flag and the
 * fields read. Other cases lay out tab-indented lines with AppendOutline, or write a
 * representation with AddRepToTV and compare what reads back with the original. A failed read
 * returns false but keeps every field it filled before the failure.
 */
#include "trees/read_back.h"

#include "model/node_values.h"
#include "trees/labels.h"
#include "trees/tree_outline.h"

#include <gtest/gtest.h>

#include <random>

using namespace qm;
using qm::testing::AppendOutline;

namespace {

// Reads one child under the heading; returns whether the read succeeded.
bool ReadOne(const char* heading, const std::string& label, TRepresentation& rep)
{
    // The leading tab makes the label the heading's only child.
    TreeModel tree(1);
    AppendOutline(tree, {heading, std::string("\t") + label});
    return ReadRepresentationFromTree(tree, rep);
}

} // namespace

TEST(ReadRepresentationFromTree, NodeLabels)
{
    // Even on failure, exactly one node is expected, holding whatever id and name were read before
    // the read stopped.
    struct Case { std::string label; bool ok; TNode node; };
    // "12: RANDOM" reads as ROOT, just as "12: ROOT" does. Head words give values 1 and 0, and "+"
    // and "-" give 1 and 0 for feature names. A bare name without a sign, or a number such as "2",
    // leaves the name empty and the value 0, while "-1 voice" reads as the sign "-" followed by
    // the name "1 voice". Blanks around fields are trimmed and a leading "+" on the id is
    // accepted. A blank before ":" or an id too large to store fails.
    const Case cases[] = {
        {"12: ROOT", true, {"ROOT", 0, 12}},
        {"12: RANDOM", true, {"ROOT", 0, 12}},
        {"5: Head  MORA", true, {"MORA", 1, 5}},
        {"5: Non-head MORA", true, {"MORA", 0, 5}},
        {"6: Head SYLLABLE", true, {"SYLLABLE", 1, 6}},
        {"7: + constricted glottis", true, {"constricted glottis", 1, 7}},
        {"9: - I", true, {"I", 0, 9}},
        {"9: I", true, {"", 0, 9}},
        {"7: 2 voice", true, {"", 0, 7}},
        {"5: 2 FOOT", true, {"", 0, 5}},
        {"7: -1 voice", true, {"1 voice", 0, 7}},
        {" 12: ROOT", true, {"ROOT", 0, 12}},
        {"+5: + voice", true, {"voice", 1, 5}},
        {"-3: - voice", true, {"voice", 0, -3}},
        {"7:+voice", true, {"voice", 1, 7}},
        {"7: +  voice \t", true, {"voice", 1, 7}},
        {"4:\t- x\r", true, {"x", 0, 4}},
        {"8: + a: b", true, {"a: b", 1, 8}}, // only the first ":" ends the id
        {"8: +", true, {"", 1, 8}},
        // Failures keep the fields read before the failure.
        {"12:", false, {"", 0, 12}},
        {"12:   ", false, {"", 0, 12}},
        {"12 : ROOT", false, {"", 0, 0}},
        {"\v12: ROOT", false, {"", 0, 0}}, // only blanks may stand before the number
        {"x: ROOT", false, {"", 0, 0}},
        {": ROOT", false, {"", 0, 0}},
        {"3: ROOT extra: 4", true, {"ROOT", 0, 3}},
        {"99999999999: ROOT", false, {"", 0, 0}},
        {"ROOT", false, {"", 0, 0}},
        {"", false, {"", 0, 0}},
    };
    // A fresh rep for each case keeps nodes from earlier cases out of the comparison.
    for (const Case& c : cases) {
        TRepresentation rep;
        EXPECT_EQ(ReadOne("Nodes", c.label, rep), c.ok) << '"' << c.label << '"';
        ASSERT_EQ(rep.Nodes.size(), 1u) << c.label;
        EXPECT_EQ(rep.Nodes[0], c.node) << '"' << c.label << '"';
    }
}

TEST(ReadRepresentationFromTree, OpenValuesAndVariables)
{
    // Variables are numbered from 0. The flag selects the negated form, which is written with "-"
    // directly before the letter.
    const int32_t alpha = ValueOfVariable({0, false});
    const int32_t minusAlpha = ValueOfVariable({0, true});
    const int32_t omega = ValueOfVariable({24, false});
    struct Case { std::string label; TNode node; };
    // An open value needs "*" or a lower-case variable letter (optionally with "-" touching it),
    // then a blank, then a name. With a blank between "-" and the letter, "-" is read as the sign
    // and the letter joins the name. With no blank after the value, or no name at all, the name
    // comes back empty. "* ROOT" keeps kAnyValue, unlike a plain ROOT, which reads as 0.
    const Case cases[] = {
        {"5: * voice", {"voice", kAnyValue, 5}},
        {"5: * SYLLABLE", {"SYLLABLE", kAnyValue, 5}},
        {"5: * constricted glottis", {"constricted glottis", kAnyValue, 5}},
        {"5: \u03b1 voice", {"voice", alpha, 5}},
        {"5: -\u03b1 voice", {"voice", minusAlpha, 5}},
        {"5: \u03c9 voice", {"voice", omega, 5}},
        {"5: -\u03b2 MORA", {"MORA", ValueOfVariable({1, true}), 5}},
        // Readings of before stay where they gave a name.
        {"5: - \u03b1 voice", {"\u03b1 voice", 0, 5}},
        {"5: -\u03b1voice", {"\u03b1voice", 0, 5}},
        {"5: *voice", {"", 0, 5}},
        {"5: \u03b1", {"", 0, 5}},
        {"5: \u0391 voice", {"", 0, 5}}, // a capital letter is no variable
        {"5: * ROOT", {"ROOT", kAnyValue, 5}},
    };
    for (const Case& c : cases) {
        TRepresentation rep;
        EXPECT_TRUE(ReadOne("Nodes", c.label, rep)) << c.label;
        ASSERT_EQ(rep.Nodes.size(), 1u) << c.label;
        EXPECT_EQ(rep.Nodes[0], c.node) << c.label;
    }
}

TEST(ReadRepresentationFromTree, TheAbsentHeadingFillsTheAbsentPartOnly)
{
    TreeModel tree(1);
    // Under "Absent", the children are headings like the top-level ones, and their children fill
    // rep.Absent. An unknown nested heading such as "Notes" is passed over.
    AppendOutline(tree, {"Nodes", "\t1: * SYLLABLE", "\t2: ROOT", "Dominance", "\t1 ^ 2", "Absent", "\tNodes",
                         "\t\t6: ROOT", "\tImmediate Precedence", "\t\t6 < 2", "\tDominance", "\t\t1 ^ 6",
                         "\tNotes", "\t\t7: ROOT"});
    TRepresentation rep;
    ASSERT_TRUE(ReadRepresentationFromTree(tree, rep));
    TRepresentation expected;
    expected.Nodes = {{"SYLLABLE", kAnyValue, 1}, {"ROOT", 0, 2}};
    expected.DomRs = {{1, 2}};
    expected.Absent.Nodes = {{"ROOT", 0, 6}};
    expected.Absent.iPrecRs = {{6, 2}};
    expected.Absent.DomRs = {{1, 6}};
    // Comparing whole representations also checks that no other array got entries.
    EXPECT_EQ(rep, expected);

    // Written back, the tree has the heading after "G", and only then.
    TreeModel written(1);
    // "Absent" is written as an eighth top-level item, last, and only when the absent part has
    // content. Once emptied, the plain seven headings remain.
    AddRepToTV(rep, written);
    EXPECT_EQ(written.TopLevel().back()->label, "Absent");
    EXPECT_EQ(written.TopLevel().size(), 8u);
    rep.Absent = {};
    TreeModel plain(1);
    AddRepToTV(rep, plain);
    EXPECT_EQ(plain.TopLevel().size(), 7u);
}

TEST(ReadRepresentationFromTree, PairLabels)
{
    struct Case { const char* heading; std::string label; bool ok; TPair pair; };
    // Pair labels are an id, the heading's separator and an id. Blanks and control characters
    // around the ids are trimmed, and blanks may be left out. A failed read still appends a pair
    // holding the first id if it was read, else zeros. A second separator, another heading's
    // separator, or extra text before the separator makes the read fail.
    const Case cases[] = {
        {"Precedence", "3 < 4", true, {3, 4}},
        {"Precedence", "3<4", true, {3, 4}},
        {"Precedence", " 3 < 4 ", true, {3, 4}},
        {"Precedence", "-1 < -4", true, {-1, -4}},
        {"Precedence", "\v3\t<\t4\r", true, {3, 4}}, // trimming takes control characters too
        {"Precedence", "3 < 4 < 5", false, {3, 0}},
        {"Precedence", "3 ^ 4", false, {0, 0}},
        {"Precedence", "< 4", false, {0, 0}},
        {"Precedence", "3 <", false, {3, 0}},
        {"Precedence", "3 4 < 5", false, {0, 0}},
        {"Precedence", "", false, {0, 0}},
        {"Immediate Precedence", "2 < 1", true, {2, 1}},
        {"Dominance", "10 ^ 3", true, {10, 3}},
        {"Dominance", "10 < 3", false, {0, 0}},
        {"Immediate Dominance", "10^3", true, {10, 3}},
        {"K", "3 K 12", true, {3, 12}},
        {"K", "3K12", true, {3, 12}},
        {"K", "3 k 12", false, {0, 0}}, // separators are case-sensitive
    };
    for (const Case& c : cases) {
        TRepresentation rep;
        EXPECT_EQ(ReadOne(c.heading, c.label, rep), c.ok) << c.heading << " \"" << c.label << '"';
        const std::string heading = c.heading;
        // Picks the array the heading fills; "K" is the only remaining heading among the cases, so
        // it falls through to KRs.
        const TPairs& pairs = heading == "Precedence"             ? rep.PrecRs
                              : heading == "Immediate Precedence" ? rep.iPrecRs
                              : heading == "Dominance"            ? rep.DomRs
                              : heading == "Immediate Dominance"  ? rep.iDomRs
                                                                  : rep.KRs;
        ASSERT_EQ(pairs.size(), 1u) << c.label;
        EXPECT_EQ(pairs[0], c.pair) << c.heading << " \"" << c.label << '"';
    }
}

TEST(ReadRepresentationFromTree, GLabels)
{
    struct Case { std::string label; bool ok; TGTriple triple; };
    // Only an upper-case "I" as the first character sets the flag; any other character, lower-case
    // "i" included, gives false. The character after it is skipped even when it is not ":", so
    // "I-3" reads id 3. Partial reads keep the flag and the first id if it was read.
    const Case cases[] = {
        {"I:3 G 7", true, {true, 3, 7}},
        {"O:3 G 7", true, {false, 3, 7}},
        {"O: 3 G 7", true, {false, 3, 7}},
        {"X:3 G 7", true, {false, 3, 7}}, // the prefix is skipped whatever it holds
        {"I-3 G 7", true, {true, 3, 7}},
        {"I:-1 G -2", true, {true, -1, -2}},
        {"I:3G7", true, {true, 3, 7}},
        {"i:3 G 7", true, {false, 3, 7}},
        {"I:3 G", false, {true, 3, 0}},
        {"I:3 7", false, {true, 0, 0}},
        {"I: x G 7", false, {true, 0, 0}},
        {"I:G 7", false, {true, 0, 0}},
        {"G 7", false, {false, 0, 0}},
        {"I:3 G 7 G 8", false, {true, 3, 0}},
        {"", false, {false, 0, 0}},
    };
    for (const Case& c : cases) {
        TRepresentation rep;
        EXPECT_EQ(ReadOne("G", c.label, rep), c.ok) << '"' << c.label << '"';
        ASSERT_EQ(rep.GRs.size(), 1u) << c.label;
        EXPECT_EQ(rep.GRs[0], c.triple) << '"' << c.label << '"';
    }
}

TEST(ReadRepresentationFromTree, EmptyTreesReadAsEmptyRepresentations)
{
    // rep starts non-empty to show that reading replaces its contents instead of appending to
    // them.
    TRepresentation rep;
    rep.Nodes = {{"ROOT", 0, 1}};
    rep.KRs = {{1, 1}};

    // Headings without children, and a tree with no items at all, both read as success with an
    // empty result.
    TreeModel headingsOnly(1);
    AddRepToTV(TRepresentation{}, headingsOnly);
    EXPECT_TRUE(ReadRepresentationFromTree(headingsOnly, rep));
    EXPECT_EQ(rep, TRepresentation{});

    rep.Nodes = {{"ROOT", 0, 1}};
    TreeModel noItems(1);
    EXPECT_TRUE(ReadRepresentationFromTree(noItems, rep));
    EXPECT_EQ(rep, TRepresentation{});
}

TEST(ReadRepresentationFromTree, OnlyTopLevelHeadingsAndTheirDirectChildrenAreRead)
{
    TreeModel tree(2);
    // Only exactly spelled top-level headings are read: "Errors", "Notes", "nodes" and "K " (with
    // a trailing blank) are ignored along with everything under them. Grandchildren of a heading
    // are skipped, and a heading given twice ("Precedence") appends to the same array.
    AppendOutline(tree, {
        "Errors", "\tNo head feet specified",
        "Notes", "\t1: ROOT", "\tNodes", "\t\t2: ROOT",
        "Precedence", "\t1 < 2", "\t\tnot read at all",
        "Nodes", "\t3: ROOT", "\t\t4: ROOT",
        "nodes", "\t5: ROOT",
        "Precedence", "\t5 < 6",
        "G", "\tO:3 G 7",
        "K ", "\t1 K 2",
    });
    // The text taken before the read is compared afterwards, showing that reading leaves the tree
    // unchanged.
    const std::string before = TreeToText(tree, "\n");
    TRepresentation rep;
    ASSERT_TRUE(ReadRepresentationFromTree(tree, rep));
    TRepresentation expected;
    expected.Nodes = {{"ROOT", 0, 3}};
    expected.PrecRs = {{1, 2}, {5, 6}};
    expected.GRs = {{false, 3, 7}};
    EXPECT_EQ(rep, expected);
    EXPECT_EQ(TreeToText(tree, "\n"), before);
}

TEST(ReadRepresentationFromTree, StopsAtTheFirstUnreadableLabelKeepingWhatWasRead)
{
    TreeModel tree(1);
    // "12:" fails, so the third node and the whole Precedence heading are never read. The earlier
    // DomRs entry is gone even though the read fails.
    AppendOutline(tree, {
        "Nodes", "\t1: ROOT", "\t12:", "\t13: ROOT",
        "Precedence", "\t1 < 12",
    });
    TRepresentation rep;
    rep.DomRs = {{9, 9}};
    EXPECT_FALSE(ReadRepresentationFromTree(tree, rep));
    TRepresentation expected;
    expected.Nodes = {{"ROOT", 0, 1}, {"", 0, 12}};
    EXPECT_EQ(rep, expected);
}

TEST(ReadRepresentationFromTree, ReadsBackWhatTheDisplayWrote)
{
    // Varied representations within the grammar's faithful range: ROOT values
    // 0, other values 0 or 1, names without blanks at their ends.
    const std::vector<std::string> names = {"ROOT", "MORA", "SYLLABLE", "FOOT", "I", "O", "voice",
                                            "constricted glottis", "Mora", "ATR", "x y z"};
    // A fixed seed makes the rounds repeatable.
    std::mt19937 random(20240611);
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto pairs = [&](int count) {
        TPairs result;
        for (int i = 0; i < count; ++i)
            result.push_back({number(-3, 40), number(-3, 40)});
        return result;
    };
    for (int round = 0; round < 50; ++round) {
        TRepresentation rep;
        for (int i = number(0, 12); i > 0; --i) {
            const std::string& name = names[static_cast<size_t>(number(0, int(names.size()) - 1))];
            // Plain values stay at 0 for ROOT and at 0 or 1 for other names, since other values do
            // not survive the round trip (see the next test).
            rep.Nodes.push_back({name, name == "ROOT" ? 0 : number(0, 1), number(-5, 2000)});
        }
        rep.PrecRs = pairs(number(0, 5));
        rep.iPrecRs = pairs(number(0, 5));
        rep.DomRs = pairs(number(0, 5));
        rep.iDomRs = pairs(number(0, 5));
        rep.KRs = pairs(number(0, 5));
        for (int i = number(0, 4); i > 0; --i)
            rep.GRs.push_back({number(0, 1) == 1, number(-2, 40), number(-2, 40)});
        // Open values on some nodes, and an absent part in every other round.
        for (TNode& node : rep.Nodes)
            if (node.Name != "ROOT" && number(0, 3) == 0)
                node.Value = number(0, 2) == 0 ? kAnyValue : ValueOfVariable({number(0, 24), number(0, 1) == 1});
        if (round % 2 == 1) {
            // Odd rounds get a non-empty absent part, so its heading is written and read back as
            // well.
            rep.Absent.Nodes = {{"ROOT", 0, number(41, 60)}, {"MORA", kAnyValue, number(41, 60)}};
            rep.Absent.iPrecRs = pairs(number(0, 2));
            rep.Absent.DomRs = pairs(number(1, 2));
            rep.Absent.GRs.push_back({true, number(-2, 40), number(-2, 40)});
        }

        TreeModel tree(1);
        AddRepToTV(rep, tree);
        TRepresentation back;
        // On failure the tree text is printed, showing which label did not parse.
        ASSERT_TRUE(ReadRepresentationFromTree(tree, back)) << TreeToText(tree, "\n");
        ASSERT_EQ(back, rep) << TreeToText(tree, "\n");
    }
}

TEST(ReadRepresentationFromTree, TheThreeValuesTheDisplayCannotCarryBack)
{
    // ROOT hides its value, and plain values other than 0 and 1 lose both name and value. A
    // negative value turns its digits into the name, and blanks at a name's ends are trimmed away.
    struct Case { TNode shown; TNode readBack; };
    const Case cases[] = {
        {{"ROOT", 5, 3}, {"ROOT", 0, 3}},           // a ROOT's value is not shown
        {{"voice", 2, 7}, {"", 0, 7}},              // "7: 2 voice"
        {{"FOOT", 3, 5}, {"", 0, 5}},               // "5: 3 FOOT"
        {{"voice", -1, 7}, {"1 voice", 0, 7}},      // "7: -1 voice"
        {{" voice ", 1, 7}, {"voice", 1, 7}},       // blanks at the ends are lost
    };
    for (const Case& c : cases) {
        TRepresentation rep;
        rep.Nodes = {c.shown};
        TreeModel tree(1);
        AddRepToTV(rep, tree);
        TRepresentation back;
        EXPECT_TRUE(ReadRepresentationFromTree(tree, back));
        ASSERT_EQ(back.Nodes.size(), 1u);
        EXPECT_EQ(back.Nodes[0], c.readBack) << NodeLabel(c.shown);
    }
}

// The ids a relation item names, read with its heading's own separator.
TEST(RelationItemIds, ReadsBothEndsAsTheReadBackDoes)
{
    // ids is empty when the label does not parse with its own heading's separator, or when the
    // heading is not a relation heading.
    struct Case {
        const char* heading;
        const char* label;
        std::optional<TPair> ids;
    };
    const Case cases[] = {
        {"Precedence", "3 < 4", TPair{3, 4}},
        {"Immediate Precedence", " 12<-1 ", TPair{12, -1}},
        {"Dominance", "10 ^ 3", TPair{10, 3}},
        {"Immediate Dominance", "10 ^ 3", TPair{10, 3}},
        {"K", "3 K 12", TPair{3, 12}},
        {"G", "I:3 G 7", TPair{3, 7}},
        {"G", "O:2 G 5", TPair{2, 5}},
        {"Dominance", "3 < 4", std::nullopt}, // the separator of another heading
        {"K", "3 ^ 12", std::nullopt},
        {"Nodes", "3: ROOT", std::nullopt},
        {"Notes", "3 < 4", std::nullopt},
        {"Precedence", "3 < x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.heading) + " / " + c.label);
        // For G the two ids come back without the I/O flag. The same blanks are accepted as in the
        // full read.
        EXPECT_EQ(RelationItemIds(c.heading, c.label), c.ids);
    }
}
