// Constraints made from what is selected in the workbench's trees after an
// ordinary conversion: Control-clicks in the output (and input) tree, the
// selection read from the tree, the constraint matched against the same
// candidate, and the constraint surviving its display in a constraint tree.

#include "workbench/fake_services.h"
#include "workbench/select_items.h"

#include "model/segment_table.h"
#include "trees/labels.h"
#include "trees/read_back.h"
#include "trees/selection_constraint.h"
#include "violations/violations.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct ConvertedForms {
    testing::FakeServices services;
    Workbench wb{services, Folders{}};

    ConvertedForms(const char* input, const char* output)
    {
        const auto table = LoadSegmentTable(QM_SOURCE_DIR "/data");
        if (!table)
            throw std::runtime_error("no segment table");
        wb.UseSegmentTable(*table);
        wb.FillGridFromLine(wb.InputGrid(), input);
        wb.FillGridFromLine(wb.OutputGrid(), output);
        wb.Run(Command::PairOneToOne);
        wb.Run(Command::ConvertInputAndOutput);
    }

    // Control-clicks the node items with these labels, in this order.
    void Select(const TreeModel& tree, const std::vector<std::string>& labels)
    {
        testing::SelectItemsByLabel(wb, tree, labels);
    }
};

// The constraint as the constraint tree shows it, read back as a Delete would.
TRepresentation ShownAndReadBack(const TRepresentation& constraint)
{
    TreeModel tree(kTagConstraint);
    EXPECT_TRUE(AddRepToTV(constraint, tree));
    TRepresentation readBack;
    EXPECT_TRUE(ReadRepresentationFromTree(tree, readBack));
    return readBack;
}

// In [pat] typed as .p{+a}{t}; the nodes are numbered by position: the
// syllable 1, the head mora 3, the coda's mora 7, the ROOTs 2, 5 and 8. The
// features are numbered after the input's nodes: the coda t's "+ consonantal"
// is 78, as the output tree shows.
TEST(SelectionConstraints, NoCodaFromTheOutputTreeMarksTheClosedSyllable)
{
    ConvertedForms f("pat", ".p{+a}{t};");
    ASSERT_TRUE(f.services.messages.empty());
    f.Select(f.wb.OutputTree(), {"8: ROOT", "1: Non-head SYLLABLE", "7: Non-head MORA", "78: + consonantal"});
    f.wb.ClickTreeItem(f.wb.OutputTree(), f.wb.OutputTree().FindFirst(kHeadingDominance), true); // not a node: ignored
    EXPECT_EQ(SelectedNodeIds(f.wb.OutputTree()), (std::vector<int32_t>{8, 7, 1, 78})) << "tree order";

    const SelectionConstraint made =
        ConstraintFromSelection(f.wb.Candidate().Output, SelectedNodeIds(f.wb.OutputTree()), SelectionTree::Output);
    ASSERT_TRUE(made.Ok()) << made.error;
    EXPECT_EQ(ShownAndReadBack(made.constraint), made.constraint);

    std::vector<TtRep> marks;
    ASSERT_EQ(FindViolationLoci(made.constraint, f.wb.Candidate(), marks), MatchOutcome::Done);
    ASSERT_EQ(marks.size(), 1u);
    std::vector<int32_t> bound;
    for (const TtNode& node : marks[0].Nodes)
        bound.push_back(node.BoundId);
    EXPECT_EQ(bound, (std::vector<int32_t>{8, 7, 1, 78})) << "the ROOT, its mora, the syllable, the feature";
}

// /ata/ -> [ada], as the trees show it: the d is output ROOT 2 with "76: + voice",
// the a before it has "59: + voice"; the t's voice is "28: - voice" in the input.
TEST(SelectionConstraints, IdentFromTheTwoTreesIsReadyForTheIdentPath)
{
    ConvertedForms f("ata", "ada");
    f.Select(f.wb.OutputTree(), {"2: ROOT", "76: + voice"});
    f.Select(f.wb.InputTree(), {"28: - voice"});
    const SelectionConstraint made =
        IdentConstraintFromSelectedIds(f.wb.Candidate(), SelectedNodeIds(f.wb.OutputTree()), SelectedNodeIds(f.wb.InputTree()));
    ASSERT_TRUE(made.Ok()) << made.error;
    EXPECT_EQ(ShownAndReadBack(made.constraint), made.constraint);

    std::vector<TtRep> marks;
    ASSERT_EQ(FindViolationLoci(made.constraint, f.wb.Candidate(), marks), MatchOutcome::Done);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].Nodes.at(0).BoundId, 2);
    ASSERT_EQ(marks[0].GRs.size(), 1u);
    EXPECT_EQ(marks[0].GRs[0].BoundSecond, 28) << "the input t's - voice";

    // The a's + voice is not the d's: refused with its sentence.
    f.Select(f.wb.OutputTree(), {"2: ROOT", "59: + voice"});
    EXPECT_EQ(IdentConstraintFromSelectedIds(f.wb.Candidate(), SelectedNodeIds(f.wb.OutputTree()),
                                             SelectedNodeIds(f.wb.InputTree()))
                  .error,
              kIdentFeatureNotOfRootMessage);
}

} // namespace
} // namespace qm
