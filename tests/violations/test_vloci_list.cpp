// The violation list: numbered loci with their headings and item texts,
// everything expanded, no pictures, rebuilt from scratch on every refill.

#include "rep_builders.h"

#include "trees/tree_model.h"
#include "violations/vloci_list.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace qm::testing;

// Refills the list and checks that the refill reports success and leaves no batch open. It then
// returns the tree as text, one line per item, with one tab of indent per level.
std::string Refilled(const std::vector<TtRep>& loci, TreeModel& tree)
{
    EXPECT_TRUE(RefillViolationList(loci, tree));
    EXPECT_FALSE(tree.InBatch());
    return TreeToText(tree, "\n");
}

// Each locus becomes a top-level item numbered from 1. A node item reads bound id, Value and Name,
// and a relation item reads its two bound ends. Apart from Nodes, a heading appears only when its
// list is non-empty, so locus 2 has Nodes alone.
TEST(ViolationList, ShowsEachLocusNumberedWithItsBoundNodesAndRelations)
{
    const std::vector<TtRep> loci{
        Working({Bound(1, Root(1)), Bound(5, Feature("voice", 1, 3))}, {Rel(1, 2, 1, 2)},
                {Rel(2, 5, 2, 3), Rel(9, 3, 4, 1)}),
        Working({Bound(-1, Feature("constricted glottis", 0, 7))}, {}, {}),
        Working({Bound(1, Root(1))}, {}, {}, {TtGRel{false, 1, 5, 1, 3}, TtGRel{true, 1, 7, 1, 2}}),
    };
    TreeModel tree(0, false);
    EXPECT_EQ(Refilled(loci, tree), "1\n"
                                    "\tNodes\n"
                                    "\t\t1|0|ROOT\n"
                                    "\t\t5|1|voice\n"
                                    "\tiPrecRs\n"
                                    "\t\t1 < 2\n"
                                    "\tiDomRs\n"
                                    "\t\t2 ^ 5\n"
                                    "\t\t9 ^ 3\n"
                                    "2\n"
                                    "\tNodes\n"
                                    "\t\t-1|0|constricted glottis\n"
                                    "3\n"
                                    "\tNodes\n"
                                    "\t\t1|0|ROOT\n"
                                    "\tG\n"
                                    "\t\t1 G 3\n" // the constraint id of the partner, not the node it is bound to
                                    "\t\t1 G 2\n");
    // Every item that Items() lists must be expanded and must have no image.
    for (const TreeItem* item : tree.Items()) {
        EXPECT_TRUE(item->expanded) << item->label;
        EXPECT_EQ(item->image, kImageNone) << item->label;
    }
}

// An empty locus still gets its number and the Nodes heading, with nothing under it.
TEST(ViolationList, NodesIsShownEvenWithoutNodes)
{
    TreeModel tree(0, false);
    EXPECT_EQ(Refilled({TtRep{}}, tree), "1\n\tNodes\n");
}

// Marks of the exact matcher also list the relations that need not be
// immediate and K, each heading where the order of the tree's headings puts it.
TEST(ViolationList, AnExactMarkListsEveryKindOfRelationItHas)
{
    // The headings come out in a fixed order: Nodes, PrecRs, iPrecRs, DomRs, iDomRs, KRs, G. This
    // holds whatever order the lists were filled in. The G item shows bound first end 4 and
    // constraint second id 6, not its bound end 30.
    TtRep locus = Working({Bound(4, Root(1))}, {Rel(4, 5, 1, 2)}, {Rel(9, 4, 3, 1)}, {TtGRel{false, 4, 30, 1, 6}});
    locus.PrecRs.push_back(Rel(4, 7, 1, 8));
    locus.DomRs.push_back(Rel(9, 5, 3, 2));
    locus.KRs.push_back(Rel(21, 4, 5, 1));
    TreeModel tree(0, false);
    EXPECT_EQ(Refilled({locus}, tree), "1\n\tNodes\n\t\t4|0|ROOT\n"
                                       "\tPrecRs\n\t\t4 < 7\n\tiPrecRs\n\t\t4 < 5\n"
                                       "\tDomRs\n\t\t9 ^ 5\n\tiDomRs\n\t\t9 ^ 4\n"
                                       "\tKRs\n\t\t21 K 4\n\tG\n\t\t4 G 6\n");
}

TEST(ViolationList, ARefillReplacesWhatWasShown)
{
    TreeModel tree(0, false);
    // The stale top-level item must be gone after the refill. An empty loci list then empties the
    // tree, and the refill still reports success.
    tree.AddTopLevel("old item");
    Refilled({Working({Bound(4, Root(1))}, {}, {}), Working({Bound(6, Root(1))}, {}, {})}, tree);
    EXPECT_EQ(TreeToText(tree, "\n"), "1\n\tNodes\n\t\t4|0|ROOT\n2\n\tNodes\n\t\t6|0|ROOT\n");
    EXPECT_EQ(Refilled({}, tree), "");
}

// The diagram highlights the mark of whichever item is selected under its number.
TEST(ViolationList, EveryItemLeadsBackToItsMark)
{
    const std::vector<TtRep> loci{
        Working({Bound(1, Root(1))}, {}, {Rel(1, 5, 1, 3)}),
        Working({Bound(2, Root(1))}, {Rel(2, 4, 1, 2)}, {}, {TtGRel{false, 2, 9, 1, 3}}),
    };
    TreeModel tree(0, false);
    ASSERT_TRUE(RefillViolationList(loci, tree));
    // LocusIndexOfItem gives the zero-based mark index at all three depths: the number, each
    // heading, and each item under a heading.
    for (size_t mark = 0; mark < loci.size(); ++mark) {
        const TreeItem* numbered = tree.TopLevel()[mark].get();
        EXPECT_EQ(LocusIndexOfItem(tree, numbered), static_cast<int>(mark));
        for (const auto& heading : numbered->children) {
            EXPECT_EQ(LocusIndexOfItem(tree, heading.get()), static_cast<int>(mark)) << heading->label;
            for (const auto& item : heading->children)
                EXPECT_EQ(LocusIndexOfItem(tree, item.get()), static_cast<int>(mark)) << item->label;
        }
    }
    // Null gives -1, and so does an item of another tree labelled "1", so a matching label alone
    // is not enough.
    EXPECT_EQ(LocusIndexOfItem(tree, nullptr), -1);
    TreeModel other(0, false);
    EXPECT_EQ(LocusIndexOfItem(tree, other.AddTopLevel("1")), -1);
}

} // namespace
} // namespace qm
