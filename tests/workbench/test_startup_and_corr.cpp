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

// The seven top-level headings each empty tree shows, in order; comparing TopLabels with this list
// checks that a tree has been reset to its empty form.
const std::vector<std::string> kHeadings = {"Nodes", "Precedence", "Immediate Precedence", "Dominance",
                                            "Immediate Dominance", "K", "G"};

// Collects the labels of the tree's top-level items in display order, without descending into
// their children.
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
        // Each test gets its own folder named after the test, and any leftover from an earlier run
        // is removed so that start-up sees only what the test puts there.
        program = fs::temp_directory_path() /
                  ("qm_startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(program);
        fs::create_directories(program);
    }
    void TearDown() override { fs::remove_all(program); }

    // Copies the segment table beside the program folder; it must run before Started, since tests
    // that skip it get the missing-segments message at start-up.
    void WithShippedTable() { fs::copy_file(QM_SOURCE_DIR "/data/segments.txt", program / "segments.txt"); }

    Workbench& Started()
    {
        // Makes a fresh Workbench whose folders lie beside the test's program folder.
        wb = std::make_unique<Workbench>(services, FoldersBesideProgram(program));
        wb->StartUp();
        return *wb;
    }

    static void Type(Workbench& wb, const Grid& grid, const std::string& text)
    {
        // Selecting column 0 first makes the typed text begin at the start of the grid; each typed
        // character then moves the current column on by one.
        wb.SelectGridCell(grid, 0);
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
    for (const TreeModel* tree : {&w.InputTree(), &w.OutputTree(), &w.ConstraintTree()}) {
        EXPECT_EQ(TopLabels(*tree), kHeadings);
        for (const auto& heading : tree->TopLevel())
            EXPECT_TRUE(heading->children.empty());
    }
    EXPECT_TRUE(w.VLociTree().Empty());
    EXPECT_EQ(w.StatusText(), "");
    EXPECT_EQ(w.CurrentTree(), nullptr);
    EXPECT_FALSE(w.CorrMode());
    EXPECT_EQ(w.PendingInCol(), -1);
    EXPECT_EQ(w.PendingOutCol(), -1);
    EXPECT_TRUE(fs::is_directory(program / "save"));
}

TEST_F(WorkbenchTest, MissingSegmentTableGivesOneMessageAndSegmentsWithoutFeatures)
{
    Workbench& w = Started();
    // Without a table, start-up gives exactly this one message.
    ASSERT_EQ(services.messages, std::vector<std::string>{kMissingSegmentsMessage});
    for (const auto& [grid, text] : {std::pair{&w.InputGrid(), "ta"}, std::pair{&w.OutputGrid(), "ta"}})
        Type(w, *grid, text);
    // Converting later adds no second message; each segment still becomes a bare ROOT, here ids 1
    // and 2, joined by immediate precedence (1, 2).
    w.Run(Command::ConvertAll);
    EXPECT_EQ(services.messages.size(), 1u);
    ASSERT_EQ(w.Candidate().Input.Nodes.size(), 2u);
    EXPECT_EQ(w.Candidate().Input.Nodes[0], (TNode{"ROOT", 0, 1}));
    EXPECT_EQ(w.Candidate().Input.Nodes[1], (TNode{"ROOT", 0, 2}));
    EXPECT_EQ(w.Candidate().Input.iPrecRs, (TPairs{{1, 2}}));
}

TEST_F(WorkbenchTest, ClearCommandsEmptyOnlyWhatTheySay)
{
    WithShippedTable();
    Workbench& w = Started();
    Type(w, w.InputGrid(), "ta");
    Type(w, w.OutputGrid(), "ta");
    Type(w, w.ConstraintGrid(), "t");
    w.Run(Command::PairOneToOne);
    w.Run(Command::ConvertAll);
    w.Run(Command::Violations);
    // These preconditions make sure that the emptiness checked below comes from the clear
    // commands.
    ASSERT_FALSE(w.Candidate().CorrRs.empty());
    ASSERT_FALSE(w.VLoci().empty());
    const TCandidate converted = w.Candidate();
    const TPairs lines = w.CorrCols();

    // Clearing the constraint also empties the candidate's correspondences but keeps its converted
    // input and output and their trees.
    w.Run(Command::ClearConstraint); // "Clear &Constraint"
    EXPECT_TRUE(w.Constraint().Nodes.empty());
    EXPECT_EQ(w.Candidate().Input, converted.Input);
    EXPECT_EQ(w.Candidate().Output, converted.Output);
    EXPECT_TRUE(w.Candidate().CorrRs.empty());
    EXPECT_EQ(TopLabels(w.ConstraintTree()), kHeadings);
    EXPECT_EQ(w.InputTree().FindFirst("Nodes")->children.size(), converted.Input.Nodes.size());

    w.Run(Command::ClearAll);
    // Clear All resets the candidate and the trees to empty, while the grids and the
    // correspondence columns are kept.
    EXPECT_EQ(w.Candidate(), TCandidate{});
    EXPECT_TRUE(w.VLociTree().Empty());
    EXPECT_FALSE(w.VLoci().empty()); // the loci stay; only the list is emptied
    for (const TreeModel* tree : {&w.InputTree(), &w.OutputTree(), &w.ConstraintTree()})
        EXPECT_EQ(TopLabels(*tree), kHeadings);
    EXPECT_EQ(w.InputGrid().GridText(), "ta"); // grids and lines untouched
    EXPECT_EQ(w.CorrCols(), lines);

    // Each grid-clear command empties only its own grid; the trees keep their empty headings.
    w.Run(Command::ClearInputGrid);
    EXPECT_EQ(w.InputGrid().GridText(), "");
    EXPECT_EQ(w.OutputGrid().GridText(), "ta");
    w.Run(Command::ClearOutputGrid);
    w.Run(Command::ClearConstraintGrid);
    EXPECT_EQ(w.OutputGrid().GridText() + w.ConstraintGrid().GridText(), "");
    EXPECT_EQ(TopLabels(w.InputTree()), kHeadings);
}

TEST_F(WorkbenchTest, HelpOpensContentsOrANumberedPage)
{
    Workbench& w = Started();
    w.Run(Command::OpenHelpContents);
    w.OpenHelpPage(42);
    // Each help request is recorded as a (file, page) pair: the contents use an empty page, and
    // page 42 becomes the zero-padded name H00042.htm.
    ASSERT_EQ(services.helpRequests.size(), 2u);
    EXPECT_EQ(services.helpRequests[0].first, program / "quillmark.qch");
    EXPECT_EQ(services.helpRequests[0].second, "");
    EXPECT_EQ(services.helpRequests[1].second, "H00042.htm");
}

// ---- Correspondence lines --------------------------------------------------------

TEST_F(WorkbenchTest, PickingTheSameCellsAgainRemovesTheLine)
{
    Workbench& w = Started();
    w.Run(Command::ToggleCorrMode);
    // With the mode on, an input pick followed by an output pick makes one pair of columns.
    w.SelectGridCell(w.InputGrid(), 3);
    w.SelectGridCell(w.OutputGrid(), 5);
    EXPECT_EQ(w.CorrCols(), (TPairs{{3, 5}}));
    EXPECT_EQ(w.VisibleCorrLines(), (TPairs{{3, 5}}));
    w.SelectGridCell(w.InputGrid(), 3);
    w.SelectGridCell(w.OutputGrid(), 5);
    // Picking a pair that already exists leaves (-1, -1) in its slot rather than erasing the
    // entry; VisibleCorrLines omits such slots.
    EXPECT_EQ(w.CorrCols(), (TPairs{{-1, -1}}));
    EXPECT_TRUE(w.VisibleCorrLines().empty());
}

TEST_F(WorkbenchTest, PendingPicksSurviveModeChanges)
{
    Workbench& w = Started();
    // Mode off: picks change nothing.
    w.SelectGridCell(w.InputGrid(), 1);
    w.SelectGridCell(w.OutputGrid(), 1);
    EXPECT_TRUE(w.CorrCols().empty());

    // Picked while on, paired by the next output pick after the mode is off.
    w.Run(Command::ToggleCorrMode);
    w.SelectGridCell(w.InputGrid(), 3);
    w.SelectGridCell(w.OutputGrid(), 5);
    // An output pick with no input pending stays pending, and so does the input pick that follows
    // it.
    w.SelectGridCell(w.OutputGrid(), 6); // leaves 6 pending
    w.SelectGridCell(w.InputGrid(), 2);  // pending, not yet paired
    EXPECT_EQ(w.CorrCols(), (TPairs{{3, 5}}));
    w.Run(Command::ToggleCorrMode);
    EXPECT_FALSE(w.CorrMode());
    // The output pick completes the pending pair (2, 6) even with the mode off; column 9 itself
    // joins nothing.
    w.SelectGridCell(w.OutputGrid(), 9); // mode off: the pending pair (2, 6) is made
    EXPECT_EQ(w.CorrCols(), (TPairs{{3, 5}, {2, 6}}));
}

TEST_F(WorkbenchTest, TypingInTheOutputGridCountsAsOutputPicks)
{
    Workbench& w = Started();
    w.Run(Command::ToggleCorrMode);
    w.SelectGridCell(w.InputGrid(), 0);
    w.SelectGridCell(w.OutputGrid(), 0); // pairs (0, 0)
    w.SelectGridCell(w.InputGrid(), 1);
    // Typing moves the cursor to column 1, which counts as an output pick and pairs it with the
    // pending input 1.
    w.TypeInGrid(w.OutputGrid(), 'p'); // cursor moves to column 1: pairs (1, 1)
    EXPECT_EQ(w.CorrCols(), (TPairs{{0, 0}, {1, 1}}));
}

TEST_F(WorkbenchTest, AddOneToOneSkipsPunctuationAndTurnsTheModeOn)
{
    Workbench& w = Started();
    w.FillGridFromLine(w.InputGrid(), "pa.ta");
    w.FillGridFromLine(w.OutputGrid(), "pata");
    // The earlier line (7, 7) is replaced. In "pa.ta" the columns are p0 a1 .2 t3 a4 and in "pata"
    // p0 a1 t2 a3, so the dot at 2 is skipped and the result is (0,0) (1,1) (3,2) (4,3).
    w.SetCorrCols({{7, 7}});
    w.Run(Command::PairOneToOne);
    EXPECT_EQ(w.CorrCols(), (TPairs{{0, 0}, {1, 1}, {3, 2}, {4, 3}}));
    EXPECT_TRUE(w.CorrMode());
    w.Run(Command::PairOneToOne); // stays on
    EXPECT_TRUE(w.CorrMode());

    // Clearing the lines leaves the mode on, and it turns the mode on again when it is off.
    w.Run(Command::ClearLines);
    EXPECT_TRUE(w.CorrCols().empty());
    EXPECT_TRUE(w.CorrMode());
    w.Run(Command::ToggleCorrMode);
    w.Run(Command::ClearLines); // the menu's Clear turns it on again
    EXPECT_TRUE(w.CorrMode());
}

TEST_F(WorkbenchTest, AlignSegmentsJoinsTheCheapestPairsInPlaceOfTheLines)
{
    WithShippedTable();
    Workbench& w = Started();
    // A deleted /s/ in the middle, after which one-to-one pairing joins every
    // segment to the wrong partner.
    w.FillGridFromLine(w.InputGrid(), ".pas;.ta;");
    w.FillGridFromLine(w.OutputGrid(), ".pa;.ta;");
    w.SetCorrCols({{7, 7}, {-1, -1}, {0, 0}});
    w.Run(Command::PairAlignedSegments);
    EXPECT_EQ(w.CorrCols(), (TPairs{{1, 1}, {2, 2}, {6, 5}, {7, 6}}));
    EXPECT_TRUE(w.CorrMode());
    // Undo restores the exact earlier list, including the removed slot (-1, -1).
    EXPECT_EQ(w.UndoCaption(), "&Undo Align Segments");
    w.Run(Command::Undo); // one step back to the lines before
    EXPECT_EQ(w.CorrCols(), (TPairs{{7, 7}, {-1, -1}, {0, 0}}));

    w.Run(Command::PairOneToOne);
    // One-to-one pairs the segment columns 1 2 3 6 7 with 1 2 5 6 in order, so s3 takes t5 and a7
    // is left over; aligning then puts back the right pairs.
    EXPECT_EQ(w.CorrCols(), (TPairs{{1, 1}, {2, 2}, {3, 5}, {6, 6}}));
    w.Run(Command::PairAlignedSegments);
    EXPECT_EQ(w.CorrCols(), (TPairs{{1, 1}, {2, 2}, {6, 5}, {7, 6}}));

    // An insertion at the left end and a deletion in the middle of one form.
    w.FillGridFromLine(w.InputGrid(), "patka");
    w.FillGridFromLine(w.OutputGrid(), "apata");
    w.Run(Command::PairAlignedSegments);
    EXPECT_EQ(w.CorrCols(), (TPairs{{0, 1}, {1, 2}, {2, 3}, {4, 4}}));
    EXPECT_EQ(services.messages, std::vector<std::string>{});
}

TEST_F(WorkbenchTest, OneToOneWithLongerInputLeavesExtraSegmentsUnjoined)
{
    Workbench& w = Started();
    // Only t5 and a6 are segments among (0 .1 '2 {3 +4 t5 a6 k7 }8 ;9 )10, so they pair with
    // output 0 and 1, and k7 has no partner left.
    w.FillGridFromLine(w.InputGrid(), "(.'{+tak};)");
    w.FillGridFromLine(w.OutputGrid(), "ta");
    w.Run(Command::PairOneToOne);
    EXPECT_EQ(w.CorrCols(), (TPairs{{5, 0}, {6, 1}}));
}

} // namespace
