// Constraints made from selected nodes: which items count as a selection, how
// the nodes are renumbered, which relations come along, and the checks of
// the IDENT variant.

#include "trees/selection_constraint.h"

#include "support/typed_candidate.h"
#include "trees/labels.h"
#include "trees/tree_outline.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TNode Node(const std::string& name, int32_t value, int32_t id) { return TNode{name, value, id}; }

// Ids 10, 20, 30 are ROOTs; 40 a syllable over 10 and 20; 50 a feature of 30;
// 60 an I node. Every relation array has pairs inside and across any selection.
// Read as a constraint tree, every pair and triple joins its own nodes.
TRepresentation SmallOutput()
{
    TRepresentation rep;
    rep.Nodes = {Node("ROOT", 0, 10), Node("ROOT", 0, 20), Node("ROOT", 0, 30), Node("SYLLABLE", 1, 40),
                 Node("voice", 1, 50), Node("I", 0, 60)};
    rep.PrecRs = {{10, 20}, {10, 30}, {20, 30}};
    rep.iPrecRs = {{10, 20}, {20, 30}};
    rep.DomRs = {{40, 10}, {40, 20}, {30, 50}};
    rep.iDomRs = {{40, 10}, {40, 20}, {30, 50}};
    rep.KRs = {{10, 10}, {30, 20}, {60, 30}}; // input 10 -> output 10, input 30 -> output 20, I -> 30
    rep.GRs = {{true, 10, 50}, {false, 30, 40}};
    return rep;
}

TEST(SelectionConstraint, KeepsNodesInRepresentationOrderRenumberedFromOneWithTheRelationsAmongThem)
{
    // Selection order, a repeat and an id no node has do not matter.
    const SelectionConstraint made =
        ConstraintFromSelection(SmallOutput(), {50, 30, 20, 50, 99, 40}, SelectionTree::Constraint);
    ASSERT_TRUE(made.Ok()) << made.error;
    const TRepresentation& c = made.constraint;
    // 20 -> 1, 30 -> 2, 40 -> 3, 50 -> 4
    EXPECT_EQ(c.Nodes, (std::vector<TNode>{Node("ROOT", 0, 1), Node("ROOT", 0, 2), Node("SYLLABLE", 1, 3),
                                           Node("voice", 1, 4)}));
    EXPECT_EQ(c.PrecRs, (TPairs{{1, 2}}));
    EXPECT_EQ(c.iPrecRs, (TPairs{{1, 2}}));
    EXPECT_EQ(c.DomRs, (TPairs{{3, 1}, {2, 4}}));
    EXPECT_EQ(c.iDomRs, (TPairs{{3, 1}, {2, 4}}));
    EXPECT_EQ(c.KRs, (TPairs{{2, 1}}));
    EXPECT_EQ(c.GRs, (TGTriples{{false, 2, 3}}));
}

TEST(SelectionConstraint, TakesOnlyTheKPairsThatLieInsideTheSelectedTree)
{
    struct Case {
        SelectionTree tree;
        TPairs kRs;
    };
    // Selecting 10, 20, 30 and the I node 60. In the output, (10, 10) and
    // (30, 20) start at input ROOTs whose ids happen to be output ids too.
    const std::vector<Case> cases = {
        {SelectionTree::Constraint, {{1, 1}, {3, 2}, {4, 3}}},
        {SelectionTree::Output, {{4, 3}}},
        {SelectionTree::Input, {}},
    };
    for (const Case& c : cases) {
        const SelectionConstraint made = ConstraintFromSelection(SmallOutput(), {10, 20, 30, 60}, c.tree);
        EXPECT_EQ(made.constraint.KRs, c.kRs) << static_cast<int>(c.tree);
    }
}

TEST(SelectionConstraint, TakesGTriplesOnlyFromAConstraintTree)
{
    // Selecting 10, 30, 40 and 50: (I:10 G 50) has both ends selected, (O:30 G 40) too.
    const std::vector<int32_t> ids{10, 30, 40, 50};
    EXPECT_EQ(ConstraintFromSelection(SmallOutput(), ids, SelectionTree::Constraint).constraint.GRs,
              (TGTriples{{true, 1, 4}, {false, 2, 3}}));
    EXPECT_TRUE(ConstraintFromSelection(SmallOutput(), ids, SelectionTree::Output).constraint.GRs.empty());
    EXPECT_TRUE(ConstraintFromSelection(SmallOutput(), ids, SelectionTree::Input).constraint.GRs.empty());
    // One end selected is not enough.
    EXPECT_TRUE(ConstraintFromSelection(SmallOutput(), {10, 40}, SelectionTree::Constraint).constraint.GRs.empty());
}

TEST(SelectionConstraint, ANodeIdHeldTwiceGivesOneNodeAsTheIdNamesIt)
{
    TRepresentation rep;
    rep.Nodes = {Node("ROOT", 0, 1), Node("voice", 0, 2), Node("ROOT", 0, 3), Node("voice", 1, 2)};
    rep.iDomRs = {{1, 2}};
    const SelectionConstraint made = ConstraintFromSelection(rep, {1, 2}, SelectionTree::Constraint);
    // At the place of its first node, with the content of its last, as every lookup by id reads it.
    EXPECT_EQ(made.constraint.Nodes, (std::vector<TNode>{Node("ROOT", 0, 1), Node("voice", 1, 2)}));
    EXPECT_EQ(made.constraint.iDomRs, (TPairs{{1, 2}}));
}

TEST(SelectionConstraint, NoSelectedNodeIsReportedAndGivesNoConstraint)
{
    for (const std::vector<int32_t>& ids : {std::vector<int32_t>{}, std::vector<int32_t>{7, 99}}) {
        const SelectionConstraint made = ConstraintFromSelection(SmallOutput(), ids, SelectionTree::Output);
        EXPECT_EQ(made.error, kNoNodesSelectedMessage);
        EXPECT_EQ(made.constraint, TRepresentation{});
    }
}

TEST(SelectionConstraint, SelectedNodeIdsReadsOnlySelectedNodeItemsInTreeOrder)
{
    TreeModel tree(3);
    AddError(tree, "Remove spaces between symbols", true);
    ASSERT_TRUE(AddRepToTV(SmallOutput(), tree));
    testing::AppendOutline(tree, {"Nodes", "\t7: + voice"}); // a second "Nodes" heading is not read
    TreeItem* nodes = tree.FindFirst(kHeadingNodes);
    // Selected: the heading, a relation, the error item, three node items
    // (clicked out of tree order), one node label made unreadable, and the item under the second "Nodes".
    tree.ClickSelect(nodes);
    tree.ControlClickSelect(testing::ItemLabelled(tree, "20 < 30"));
    tree.ControlClickSelect(testing::ItemLabelled(tree, "Remove spaces between symbols"));
    tree.ControlClickSelect(testing::ItemLabelled(tree, "50: + voice"));
    tree.ControlClickSelect(testing::ItemLabelled(tree, "10: ROOT"));
    tree.ControlClickSelect(testing::ItemLabelled(tree, "40: Head  SYLLABLE"));
    TreeItem* unreadable = testing::ItemLabelled(tree, "30: ROOT");
    tree.SetLabel(unreadable, "x30: ROOT");
    tree.ControlClickSelect(unreadable);
    tree.ControlClickSelect(testing::ItemLabelled(tree, "7: + voice"));
    EXPECT_EQ(SelectedNodeIds(tree), (std::vector<int32_t>{10, 40, 50}));
}

// ---- IDENT -----------------------------------------------------------------------

// /ata/ -> [ada], one to one: output ROOT 2 (d) answers to input ROOT 2 (t).
struct AtaToAda {
    TCandidate candidate = testing::TypedCandidate("ata", "ada");

    int32_t OutputFeature(int32_t root, const std::string& name) const { return FeatureOf(candidate.Output, root, name); }
    int32_t InputFeature(int32_t root, const std::string& name) const { return FeatureOf(candidate.Input, root, name); }

    static int32_t FeatureOf(const TRepresentation& rep, int32_t root, const std::string& name)
    {
        for (const TPair& pair : rep.iDomRs)
            for (const TNode& node : rep.Nodes)
                if (pair.first == root && node.Id == pair.second && node.Name == name)
                    return node.Id;
        throw std::runtime_error("no feature " + name + " under " + std::to_string(root));
    }
};

TEST(IdentSelectionConstraint, RootFirstThenItsDaughtersThenGPartnersFromTheInput)
{
    const AtaToAda f;
    const int32_t outVoice = f.OutputFeature(2, "voice");
    const int32_t outCons = f.OutputFeature(2, "consonantal");
    const int32_t inVoice = f.InputFeature(2, "voice");
    const SelectionConstraint made = IdentConstraintFromSelectedIds(f.candidate, {outVoice, 2, outCons, outVoice}, {inVoice});
    ASSERT_TRUE(made.Ok()) << made.error;
    const TRepresentation& c = made.constraint;
    // consonantal comes before voice in the segment table, so in node order too.
    EXPECT_EQ(c.Nodes, (std::vector<TNode>{Node("ROOT", 0, 1), Node("consonantal", 1, 2), Node("voice", 1, 3),
                                           Node("voice", 0, 4)}));
    EXPECT_EQ(c.iDomRs, (TPairs{{1, 2}, {1, 3}}));
    EXPECT_EQ(c.DomRs, (TPairs{{1, 2}, {1, 3}}));
    EXPECT_EQ(c.GRs, (TGTriples{{true, 1, 4}}));
    EXPECT_TRUE(c.PrecRs.empty() && c.iPrecRs.empty() && c.KRs.empty());
}

TEST(IdentSelectionConstraint, RefusesSelectionsThatDoNotDescribeOneSegmentAndItsCorrespondent)
{
    const AtaToAda f;
    const int32_t outVoiceOf2 = f.OutputFeature(2, "voice");
    const int32_t outVoiceOf1 = f.OutputFeature(1, "voice");
    const int32_t inVoiceOf2 = f.InputFeature(2, "voice");
    const int32_t inVoiceOf1 = f.InputFeature(1, "voice");
    const TCandidate noLines = testing::TypedCandidate("ata", "ada", {});
    struct Case {
        const char* what;
        const TCandidate& candidate;
        std::vector<int32_t> outputIds, inputIds;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no ROOT", f.candidate, {outVoiceOf2}, {inVoiceOf2}, kIdentNeedsOneOutputRootMessage},
        {"two ROOTs", f.candidate, {1, 2, outVoiceOf2}, {inVoiceOf2}, kIdentNeedsOneOutputRootMessage},
        {"another segment's feature", f.candidate, {2, outVoiceOf1}, {inVoiceOf2}, kIdentFeatureNotOfRootMessage},
        {"an id no node has", f.candidate, {2, 999}, {inVoiceOf2}, kIdentFeatureNotOfRootMessage},
        {"no input feature", f.candidate, {2, outVoiceOf2}, {}, kIdentNeedsInputFeatureMessage},
        {"no correspondent", noLines, {2, outVoiceOf2}, {inVoiceOf2}, kIdentNoCorrespondentMessage},
        {"feature of another input segment", f.candidate, {2, outVoiceOf2}, {inVoiceOf1},
         kIdentFeatureNotOfCorrespondentMessage},
        {"an input ROOT", f.candidate, {2, outVoiceOf2}, {2}, kIdentFeatureNotOfCorrespondentMessage},
    };
    for (const Case& c : cases) {
        const SelectionConstraint made = IdentConstraintFromSelectedIds(c.candidate, c.outputIds, c.inputIds);
        EXPECT_EQ(made.error, c.error) << c.what;
        EXPECT_EQ(made.constraint, TRepresentation{}) << c.what;
    }
    // The lower-level entry checks its ROOT too: an input-only id is no output ROOT.
    EXPECT_EQ(IdentConstraintFromSelection(f.candidate, inVoiceOf2, {}, {inVoiceOf2}).error,
              kIdentNeedsOneOutputRootMessage);
}

} // namespace
} // namespace qm
