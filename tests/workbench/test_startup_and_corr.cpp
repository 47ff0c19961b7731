// Start-up, the clear commands, the help hook and the correspondence lines of
// the window, run headless through the workbench.

#include "fake_services.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace qm;
using qm::testing::FakeServices;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kHeadings = {"Nodes", "Precedence", "Immediate Precedence", "Dominance",
                                            "Immediate Dominance", "K", "G"};

std::vector<std::string> TopLabels(const TreeModel& tree)
{
    std::vector<std::string> labels;
    for (const auto& item : tree.TopLevel())
        labels.push_back(item->label);
    return labels;
}

class WorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = fs::temp_directory_path() /
                  ("qm_startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(program);
        fs::create_directories(program);
    }
    void TearDown() override { fs::remove_all(program); }

    void WithShippedTable() { fs::copy_file(QM_SOURCE_DIR "/data/segments.txt", program / "segments.txt"); }

    Workbench& Started()
    {
        wb = std::make_unique<Workbench>(services, FoldersBesideProgram(program));
        wb->StartUp();
        return *wb;
    }

    static void Type(Workbench& wb, Grid& grid, const std::string& text)
    {
        grid.SetCurrentColumn(0);
        for (char c : text)
            wb.TypeInGrid(grid, static_cast<unsigned char>(c));
    }

    fs::path program;
    FakeServices services;
    std::unique_ptr<Workbench> wb;
};

TEST_F(WorkbenchTest, StartUpShowsThreeEmptyRepresentationsAndMakesTheSaveFolder)
{
    WithShippedTable();
    Workbench& w = Started();
    EXPECT_TRUE(services.messages.empty());
    for (TreeModel* tree : {&w.tvInput, &w.tvOutput, &w.tvConstraint}) {
        EXPECT_EQ(TopLabels(*tree), kHeadings);
        for (const auto& heading : tree->TopLevel())
            EXPECT_TRUE(heading->children.empty());
    }
    EXPECT_TRUE(w.tvVLoci.Empty());
    EXPECT_EQ(w.StatusText(), "");
    EXPECT_EQ(w.CurrentTree, nullptr);
    EXPECT_FALSE(w.CorrMode());
    EXPECT_EQ(w.PendingInCol, -1);
    EXPECT_EQ(w.PendingOutCol, -1);
    EXPECT_TRUE(fs::is_directory(program / "save"));
}

TEST_F(WorkbenchTest, MissingSegmentTableGivesOneMessageAndSegmentsWithoutFeatures)
{
    Workbench& w = Started();
    ASSERT_EQ(services.messages, std::vector<std::string>{kMissingSegmentsMessage});
    for (const auto& [grid, text] : {std::pair{&w.sgInput, "ta"}, std::pair{&w.sgOutput, "ta"}})
        Type(w, *grid, text);
    w.ConvertAll();
    EXPECT_EQ(services.messages.size(), 1u);
    ASSERT_EQ(w.Candidate.Input.Nodes.size(), 2u);
    EXPECT_EQ(w.Candidate.Input.Nodes[0], (TNode{"ROOT", 0, 1}));
    EXPECT_EQ(w.Candidate.Input.Nodes[1], (TNode{"ROOT", 0, 2}));
    EXPECT_EQ(w.Candidate.Input.iPrecRs, (TPairs{{1, 2}}));
}

TEST_F(WorkbenchTest, ClearCommandsEmptyOnlyWhatTheySay)
{
    WithShippedTable();
    Workbench& w = Started();
    Type(w, w.sgInput, "ta");
    Type(w, w.sgOutput, "ta");
    Type(w, w.sgConstraint, "t");
    w.PairOneToOne();
    w.ConvertAll();
    w.Violations();
    ASSERT_FALSE(w.Candidate.CorrRs.empty());
    ASSERT_FALSE(w.VLoci.empty());
    const TCandidate converted = w.Candidate;
    const TPairs lines = w.CorrCols();

    w.ClearConstraint(); // "Clear &Constraint"
    EXPECT_TRUE(w.Constraint.Nodes.empty());
    EXPECT_EQ(w.Candidate.Input, converted.Input);
    EXPECT_EQ(w.Candidate.Output, converted.Output);
    EXPECT_TRUE(w.Candidate.CorrRs.empty());
    EXPECT_EQ(TopLabels(w.tvConstraint), kHeadings);
    EXPECT_EQ(w.tvInput.FindFirst("Nodes")->children.size(), converted.Input.Nodes.size());

    w.ClearAll();
    EXPECT_EQ(w.Candidate, TCandidate{});
    EXPECT_TRUE(w.tvVLoci.Empty());
    EXPECT_FALSE(w.VLoci.empty()); // the loci stay; only the list is emptied
    for (TreeModel* tree : {&w.tvInput, &w.tvOutput, &w.tvConstraint})
        EXPECT_EQ(TopLabels(*tree), kHeadings);
    EXPECT_EQ(w.sgInput.GridText(), "ta"); // grids and lines untouched
    EXPECT_EQ(w.CorrCols(), lines);

    w.ClearInputGrid();
    EXPECT_EQ(w.sgInput.GridText(), "");
    EXPECT_EQ(w.sgOutput.GridText(), "ta");
    w.ClearOutputGrid();
    w.ClearConstraintGrid();
    EXPECT_EQ(w.sgOutput.GridText() + w.sgConstraint.GridText(), "");
    EXPECT_EQ(TopLabels(w.tvInput), kHeadings);
}

TEST_F(WorkbenchTest, HelpOpensContentsOrANumberedPage)
{
    Workbench& w = Started();
    w.OpenHelpContents();
    w.OpenHelpPage(42);
    ASSERT_EQ(services.helpRequests.size(), 2u);
    EXPECT_EQ(services.helpRequests[0].first, program / "quillmark.qch");
    EXPECT_EQ(services.helpRequests[0].second, "");
    EXPECT_EQ(services.helpRequests[1].second, "H00042.htm");
}

// ---- Correspondence lines --------------------------------------------------------

TEST_F(WorkbenchTest, PickingTheSameCellsAgainRemovesTheLine)
{
    Workbench& w = Started();
    w.ToggleCorrMode();
    w.SelectGridCell(w.sgInput, 3);
    w.SelectGridCell(w.sgOutput, 5);
    EXPECT_EQ(w.CorrCols(), (TPairs{{3, 5}}));
    EXPECT_EQ(w.VisibleCorrLines(), (TPairs{{3, 5}}));
    w.SelectGridCell(w.sgInput, 3);
    w.SelectGridCell(w.sgOutput, 5);
    EXPECT_EQ(w.CorrCols(), (TPairs{{-1, -1}}));
    EXPECT_TRUE(w.VisibleCorrLines().empty());
}

TEST_F(WorkbenchTest, PendingPicksSurviveModeChanges)
{
    Workbench& w = Started();
    // Mode off: picks change nothing.
    w.SelectGridCell(w.sgInput, 1);
    w.SelectGridCell(w.sgOutput, 1);
    EXPECT_TRUE(w.CorrCols().empty());

    // Picked while on, paired by the next output pick after the mode is off.
    w.ToggleCorrMode();
    w.SelectGridCell(w.sgInput, 3);
    w.SelectGridCell(w.sgOutput, 5);
    w.SelectGridCell(w.sgOutput, 6); // leaves 6 pending
    w.SelectGridCell(w.sgInput, 2);  // pending, not yet paired
    EXPECT_EQ(w.CorrCols(), (TPairs{{3, 5}}));
    w.ToggleCorrMode();
    EXPECT_FALSE(w.CorrMode());
    w.SelectGridCell(w.sgOutput, 9); // mode off: the pending pair (2, 6) is made
    EXPECT_EQ(w.CorrCols(), (TPairs{{3, 5}, {2, 6}}));
}

TEST_F(WorkbenchTest, TypingInTheOutputGridCountsAsOutputPicks)
{
    Workbench& w = Started();
    w.ToggleCorrMode();
    w.SelectGridCell(w.sgInput, 0);
    w.SelectGridCell(w.sgOutput, 0); // pairs (0, 0)
    w.SelectGridCell(w.sgInput, 1);
    w.TypeInGrid(w.sgOutput, 'p'); // cursor moves to column 1: pairs (1, 1)
    EXPECT_EQ(w.CorrCols(), (TPairs{{0, 0}, {1, 1}}));
}

TEST_F(WorkbenchTest, AddOneToOneSkipsPunctuationAndTurnsTheModeOn)
{
    Workbench& w = Started();
    w.sgInput.FillFromLine("pa.ta");
    w.sgOutput.FillFromLine("pata");
    w.SetCorrCols({{7, 7}});
    w.PairOneToOne();
    EXPECT_EQ(w.CorrCols(), (TPairs{{0, 0}, {1, 1}, {3, 2}, {4, 3}}));
    EXPECT_TRUE(w.CorrMode());
    w.PairOneToOne(); // stays on
    EXPECT_TRUE(w.CorrMode());

    w.ClearLines();
    EXPECT_TRUE(w.CorrCols().empty());
    EXPECT_TRUE(w.CorrMode());
    w.ToggleCorrMode();
    w.ClearLines(); // the menu's Clear turns it on again
    EXPECT_TRUE(w.CorrMode());
}

TEST_F(WorkbenchTest, AlignSegmentsJoinsTheCheapestPairsInPlaceOfTheLines)
{
    WithShippedTable();
    Workbench& w = Started();
    // A deleted /s/ in the middle, after which one-to-one pairing joins every
    // segment to the wrong partner.
    w.sgInput.FillFromLine(".pas;.ta;");
    w.sgOutput.FillFromLine(".pa;.ta;");
    w.SetCorrCols({{7, 7}, {-1, -1}, {0, 0}});
    w.Run(&Workbench::PairAlignedSegments);
    EXPECT_EQ(w.CorrCols(), (TPairs{{1, 1}, {2, 2}, {6, 5}, {7, 6}}));
    EXPECT_TRUE(w.CorrMode());
    EXPECT_EQ(w.UndoCaption(), "&Undo Align Segments");
    w.Run(&Workbench::Undo); // one step back to the lines before
    EXPECT_EQ(w.CorrCols(), (TPairs{{7, 7}, {-1, -1}, {0, 0}}));

    w.Run(&Workbench::PairOneToOne);
    EXPECT_EQ(w.CorrCols(), (TPairs{{1, 1}, {2, 2}, {3, 5}, {6, 6}}));
    w.Run(&Workbench::PairAlignedSegments);
    EXPECT_EQ(w.CorrCols(), (TPairs{{1, 1}, {2, 2}, {6, 5}, {7, 6}}));

    // An insertion at the left end and a deletion in the middle of one form.
    w.sgInput.FillFromLine("patka");
    w.sgOutput.FillFromLine("apata");
    w.Run(&Workbench::PairAlignedSegments);
    EXPECT_EQ(w.CorrCols(), (TPairs{{0, 1}, {1, 2}, {2, 3}, {4, 4}}));
    EXPECT_EQ(services.messages, std::vector<std::string>{});
}

TEST_F(WorkbenchTest, OneToOneWithLongerInputLeavesExtraSegmentsUnjoined)
{
    Workbench& w = Started();
    w.sgInput.FillFromLine("(.'{+tak};)");
    w.sgOutput.FillFromLine("ta");
    w.PairOneToOne();
    EXPECT_EQ(w.CorrCols(), (TPairs{{5, 0}, {6, 1}}));
}

} // namespace
