// The violations command and the violation list in the window's state: the
// list shown after a run, the failure that leaves it alone, and clearing it.

#include "violations/rep_builders.h"
#include "workbench/fake_services.h"

#include "model/segment_table.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using testing::Rep;
using testing::Root;

constexpr const char* kViolationsFailed = "Unable to process the violations";

TNode Voice(int32_t value, int32_t id) { return TNode{"voice", value, id}; }

class ViolationsCommand : public ::testing::Test {
protected:
    testing::FakeServices services;
    Workbench wb{services, Folders{}};

    std::string ListText() const { return TreeToText(wb.VLociTree(), "\n"); }

    // Two adjacent ROOTs, the second voiced: found twice in three ROOTs.
    void UseTwoRootExample()
    {
        wb.ShowRepresentation(kTagConstraint, Rep({Root(1), Root(2), Voice(1, 3)}, {{1, 2}}, {{2, 3}}));
        wb.ShowRepresentation(kTagOutput, Rep({Root(1), Root(2), Root(3), Voice(0, 4), Voice(1, 5), Voice(1, 6)}, {{1, 2}, {2, 3}},
                                  {{1, 4}, {2, 5}, {3, 6}}));
    }
};

constexpr const char* kTwoRootList = "1\n"
                                     "\tNodes\n"
                                     "\t\t1|0|ROOT\n"
                                     "\t\t2|0|ROOT\n"
                                     "\t\t5|1|voice\n"
                                     "\tiPrecRs\n"
                                     "\t\t1 < 2\n"
                                     "\tiDomRs\n"
                                     "\t\t2 ^ 5\n"
                                     "2\n"
                                     "\tNodes\n"
                                     "\t\t2|0|ROOT\n"
                                     "\t\t3|0|ROOT\n"
                                     "\t\t6|1|voice\n"
                                     "\tiPrecRs\n"
                                     "\t\t2 < 3\n"
                                     "\tiDomRs\n"
                                     "\t\t3 ^ 6\n";

TEST_F(ViolationsCommand, ListsEveryLocusExpanded)
{
    UseTwoRootExample();
    wb.Run(Command::Violations);
    EXPECT_EQ(ListText(), kTwoRootList);
    EXPECT_EQ(wb.VLoci().size(), 2u);
    EXPECT_TRUE(services.messages.empty());
    for (const TreeItem* item : wb.VLociTree().Items())
        EXPECT_TRUE(item->expanded) << item->label;
    EXPECT_FALSE(wb.VLociTree().InBatch());

    wb.Run(Command::Violations); // unchanged forms: the same list again
    EXPECT_EQ(ListText(), kTwoRootList);
}

TEST_F(ViolationsCommand, AnIdentConstraintListsOneRootWithItsDaughterAndGPartner)
{
    wb.ShowRepresentation(kTagConstraint, Rep({Root(1), Voice(1, 2), Voice(0, 3)}, {}, {{1, 2}}, {TGTriple{false, 1, 3}}));
    wb.ShowRepresentation(kTagInput, Rep({Root(1), Voice(0, 5)}, {}, {{1, 5}}));
    wb.ShowRepresentation(kTagOutput, Rep({Root(1), Voice(1, 7)}, {}, {{1, 7}}, {TGTriple{true, 1, 7}, TGTriple{false, 1, 5}}));
    wb.Run(Command::Violations);
    EXPECT_EQ(ListText(), "1\n\tNodes\n\t\t1|0|ROOT\n\tiDomRs\n\t\t1 ^ 7\n\tG\n\t\t1 G 3\n");
    EXPECT_TRUE(services.messages.empty());
}

// A constraint without nodes has no seed to offer: the command stops with its
// message and the list keeps what it showed; an empty output needs no seed.
TEST_F(ViolationsCommand, AConstraintWithoutNodesLeavesTheListAsItWas)
{
    UseTwoRootExample();
    wb.Run(Command::Violations);
    wb.SetTreeItemExpanded(wb.VLociTree(), wb.VLociTree().TopLevel()[1].get(), false);
    const std::string shown = ListText();

    wb.ShowRepresentation(kTagConstraint, TRepresentation{});
    wb.Run(Command::Violations);
    EXPECT_EQ(services.messages, std::vector<std::string>{kViolationsFailed});
    EXPECT_EQ(ListText(), shown);
    EXPECT_FALSE(wb.VLociTree().TopLevel()[1]->expanded);
    EXPECT_TRUE(wb.VLoci().empty());

    wb.ShowRepresentation(kTagOutput, TRepresentation{});
    wb.Run(Command::Violations);
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(ListText(), "");
}

TEST_F(ViolationsCommand, NoLociEmptiesTheList)
{
    UseTwoRootExample();
    wb.Run(Command::Violations);
    wb.ShowRepresentation(kTagOutput, Rep({Root(1), Voice(0, 2)}, {}, {{1, 2}}));
    wb.Run(Command::Violations);
    EXPECT_EQ(ListText(), "");
    EXPECT_TRUE(wb.VLoci().empty());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ViolationsCommand, ClearViolationsEmptiesOnlyTheList)
{
    UseTwoRootExample();
    wb.Run(Command::Violations);
    const std::vector<TtRep> loci = wb.VLoci();
    wb.Run(Command::ClearViolations);
    EXPECT_EQ(ListText(), "");
    EXPECT_EQ(wb.VLoci(), loci);
    wb.Run(Command::Violations);
    EXPECT_EQ(ListText(), kTwoRootList);
}

// The list says it is out of date while the forms differ from those it was
// filled from, and no longer once Violations runs or the list is emptied.
TEST_F(ViolationsCommand, TheListIsOutOfDateWhenTheFormsChangeAfterARun)
{
    EXPECT_FALSE(wb.ViolationListOutOfDate()); // never filled
    UseTwoRootExample();
    EXPECT_FALSE(wb.ViolationListOutOfDate());
    wb.Run(Command::Violations);
    EXPECT_FALSE(wb.ViolationListOutOfDate());
    EXPECT_EQ(wb.ViolationListHeading(), "Violation Marks");

    const TRepresentation constraint = wb.Constraint();
    TRepresentation minusVoice = constraint;
    minusVoice.Nodes[2].Value = 0;
    wb.ShowRepresentation(kTagConstraint, minusVoice);
    EXPECT_TRUE(wb.ViolationListOutOfDate());
    EXPECT_EQ(wb.ViolationListHeading(), "Violation Marks (out of date)");
    wb.ShowRepresentation(kTagConstraint, constraint); // the very forms of the list again
    EXPECT_FALSE(wb.ViolationListOutOfDate());

    const TCandidate candidate = wb.Candidate();
    TRepresentation shorter = candidate.Output;
    shorter.Nodes.pop_back();
    wb.ShowRepresentation(kTagOutput, shorter);
    EXPECT_TRUE(wb.ViolationListOutOfDate());
    wb.Run(Command::Violations);
    EXPECT_FALSE(wb.ViolationListOutOfDate());

    // A run that finds nothing is out of date as well: "no marks" was said of other forms.
    wb.ShowRepresentation(kTagOutput, candidate.Output);
    EXPECT_TRUE(wb.ViolationListOutOfDate());

    // A run that fails leaves the old list, still out of date.
    wb.ShowRepresentation(kTagConstraint, TRepresentation{});
    wb.Run(Command::Violations);
    EXPECT_EQ(services.messages, std::vector<std::string>{kViolationsFailed});
    EXPECT_TRUE(wb.ViolationListOutOfDate());

    wb.Run(Command::ClearViolations); // an empty list tells nothing to be out of date
    EXPECT_FALSE(wb.ViolationListOutOfDate());
    wb.ShowRepresentation(kTagConstraint, constraint);
    EXPECT_FALSE(wb.ViolationListOutOfDate());
}

// Typed forms through the converters: a one-segment constraint is found at
// every output segment like it, its ROOT bound to the segment's position.
TEST_F(ViolationsCommand, TypedFormsAreMatchedAfterConversion)
{
    const auto table = LoadSegmentTable(QM_SOURCE_DIR "/data");
    ASSERT_TRUE(table.has_value());
    wb.UseSegmentTable(*table);
    wb.FillGridFromLine(wb.InputGrid(), "pata");
    wb.FillGridFromLine(wb.OutputGrid(), "pabpa");
    wb.FillGridFromLine(wb.ConstraintGrid(), "p");
    wb.Run(Command::ConvertAll);
    ASSERT_TRUE(services.messages.empty());
    wb.Run(Command::Violations);
    std::vector<int32_t> boundRoots;
    for (const TtRep& locus : wb.VLoci())
        boundRoots.push_back(locus.Nodes.at(0).BoundId);
    EXPECT_EQ(boundRoots, (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(wb.VLociTree().TopLevel().size(), 2u);
}

} // namespace
} // namespace qm
