// The convert commands as the window runs them: what each leaves in the
// representations, the trees and the message list.

#include "workbench/fake_services.h"

#include "model/node_store.h"
#include "trees/labels.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <memory>
#include <unistd.h>

using namespace qm;

namespace {

// t and a carry two features each; every other symbol none.
constexpr const char* kSmallTable = "t;1|consonantal,0|voice,\na;0|consonantal,1|voice,\n";

const std::string kEmptyTree =
    "Nodes\nPrecedence\nImmediate Precedence\nDominance\nImmediate Dominance\nK\nG\n";

// Each test gets its own folder, named by process id and test name, so that parallel runs and
// separate tests never share a segments file.
class ConvertCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("qm_convert_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing the folder first clears anything left behind by an earlier run that had the
        // same process id.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Binary mode writes the table byte for byte, with no line-ending translation.
        std::ofstream(folder / "segments.txt", std::ios::binary) << kSmallTable;
        // The workbench is built and started only after segments.txt is on disk, so it starts with
        // this two-symbol table.
        wb = std::make_unique<Workbench>(services, FoldersBesideProgram(folder));
        wb->StartUp();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Fills a grid as typed: character i goes to column i, a blank leaves the cell empty.
    void Type(const Grid& grid, const std::string& row) { wb->FillGrid(grid, row); }

    // Each tree item goes on its own line, with children indented by tabs as the expected strings
    // show.
    static std::string Text(const TreeModel& tree) { return TreeToText(tree, "\n"); }

    // Notes the revisions of each tree so that a test can see whether a command touched it.
    void MarkTrees()
    {
        // Both the structure revision and the state revision are recorded, so that even a change
        // of pictures or expansion counts as touching a tree.
        for (const TreeModel* tree : {&wb->InputTree(), &wb->OutputTree(), &wb->ConstraintTree()})
            marks[tree] = {tree->StructureRevision(), tree->StateRevision()};
    }
    bool Touched(const TreeModel& tree) const
    {
        // at throws when MarkTrees has not been called first, so Touched can only compare against
        // a recorded mark.
        return marks.at(&tree) != std::pair{tree.StructureRevision(), tree.StateRevision()};
    }
    // Keyed by the tree's address; the three trees live inside wb, so their addresses stay fixed
    // for the whole test.
    std::map<const TreeModel*, std::pair<uint64_t, uint64_t>> marks;

    std::filesystem::path folder;
    qm::testing::FakeServices services;
    std::unique_ptr<Workbench> wb;
};

TEST_F(ConvertCommands, ButtonConvertsAllThreeFormsAndFillsTheTrees)
{
    Type(wb->InputGrid(), "ta");
    Type(wb->OutputGrid(), "ta");
    Type(wb->ConstraintGrid(), "t");
    wb->SetCorrCols({{0, 0}, {1, 1}});
    wb->Run(Command::ConvertAll);

    // Each of t and a gets a ROOT (1 and 2) and two feature nodes (3–4 for t, 5–6 for a), each
    // dominated by its own root.
    EXPECT_EQ(Text(wb->InputTree()), "Nodes\n\t1: ROOT\n\t2: ROOT\n\t3: + consonantal\n\t4: - voice\n"
                                 "\t5: - consonantal\n\t6: + voice\n"
                                 "Precedence\n\t1 < 2\nImmediate Precedence\n\t1 < 2\n"
                                 "Dominance\n\t1 ^ 3\n\t1 ^ 4\n\t2 ^ 5\n\t2 ^ 6\n"
                                 "Immediate Dominance\n\t1 ^ 3\n\t1 ^ 4\n\t2 ^ 5\n\t2 ^ 6\nK\nG\n");
    // The output's finding comes first, above its representation.
    const std::string output = Text(wb->OutputTree());
    // Only the text before the first "Precedence" is compared; the output's feature nodes go on
    // from 7, above the input's highest number 6.
    EXPECT_EQ(output.substr(0, output.find("Precedence")),
              "Errors\n\tNo head feet specified\nNodes\n\t1: ROOT\n\t2: ROOT\n\t7: + consonantal\n\t8: - voice\n"
              "\t9: - consonantal\n\t10: + voice\n");
    // Each output root is paired with its input root by K, and the G line links the output to an
    // input node.
    EXPECT_NE(output.find("K\n\t1 K 1\n\t2 K 2\nG\n\tI:1 G 7\n"), std::string::npos);
    EXPECT_EQ(Text(wb->ConstraintTree()), "Nodes\n\t1: ROOT\n\t2: + consonantal\n\t3: - voice\nPrecedence\n"
                                      "Immediate Precedence\nDominance\n\t1 ^ 2\n\t1 ^ 3\n"
                                      "Immediate Dominance\n\t1 ^ 2\n\t1 ^ 3\nK\nG\n");
    // Grid columns {0,0} and {1,1} become root pairs {1,1} and {2,2}, since column i holds the
    // root numbered i + 1.
    EXPECT_EQ(wb->Candidate().CorrRs, (TPairs{{1, 1}, {2, 2}}));
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ConvertCommands, ErrorItemsCarryTheErrorAndWarningPictures)
{
    Type(wb->OutputGrid(), "(.{ta};)");
    wb->Run(Command::ConvertAll);
    // The error list is the first top-level item, placed above the Nodes heading.
    const TreeItem* errors = wb->OutputTree().TopLevel().front().get();
    ASSERT_EQ(errors->label, "Errors");
    ASSERT_EQ(errors->children.size(), 3u);
    EXPECT_EQ(errors->children[0]->label, "No head feet specified");
    // A warning and an error differ only by picture: the first finding is a warning, the next two
    // are errors.
    EXPECT_EQ(errors->children[0]->image, kImageWarning);
    EXPECT_EQ(errors->children[1]->label, "Every foot must have one and only one head syllable");
    EXPECT_EQ(errors->children[1]->image, kImageError);
    EXPECT_EQ(errors->children[2]->label, "Every syllable must have one and only one head mora");
    EXPECT_EQ(errors->children[2]->image, kImageError);
    // The findings do not replace the representation; Nodes follows the error list.
    EXPECT_EQ(wb->OutputTree().TopLevel()[1]->label, "Nodes");
}

TEST_F(ConvertCommands, ButtonKeepsTheConstraintsWarningsAndTheMenuItemDropsThem)
{
    // Typing would close the gap up; loading from a line keeps the blank cell that the warning is
    // about.
    wb->FillGridFromLine(wb->ConstraintGrid(), "t a"); // a saved line can hold a blank cell
    wb->Run(Command::ConvertAll);
    const std::string shown = "Errors\n\tRemove spaces between symbols\nNodes\n\t1: ROOT\n\t3: ROOT\n";
    // Only the opening of the tree is compared: the warning above the first nodes.
    EXPECT_EQ(Text(wb->ConstraintTree()).substr(0, shown.size()), shown);

    // The constraint menu item converts the same grid but shows no error list at all.
    wb->Run(Command::ConvertConstraint);
    EXPECT_EQ(wb->ConstraintTree().TopLevel().front()->label, "Nodes");
    EXPECT_EQ(wb->ConstraintTree().FindFirst("Errors"), nullptr);
}

TEST_F(ConvertCommands, ButtonStopsAtAnUnbalancedInput)
{
    // Forms converted before, with a line, which the failed conversion must not leave standing.
    Type(wb->InputGrid(), "ta");
    Type(wb->OutputGrid(), "ta");
    Type(wb->ConstraintGrid(), "t");
    wb->SetCorrCols({{0, 0}});
    // This first conversion succeeds and leaves a correspondence line and a constraint, which the
    // failing run that follows has to clear.
    wb->Run(Command::ConvertAll);
    ASSERT_FALSE(wb->Candidate().CorrRs.empty());
    ASSERT_NE(wb->Constraint(), TRepresentation{});
    // "{ta" opens a mora without closing it, so the input check stops the whole button.
    Type(wb->InputGrid(), "{ta");
    Type(wb->OutputGrid(), "ta");
    Type(wb->ConstraintGrid(), "t");
    MarkTrees();
    wb->Run(Command::ConvertAll);

    // Only the error list is shown for the input: no representation follows it.
    EXPECT_EQ(Text(wb->InputTree()), "Errors\n\tUnbalanced MORA boundaries { }\n\tToo many errors; input processing stopped\n");
    // The stop message carries the error picture.
    EXPECT_EQ(wb->InputTree().TopLevel()[0]->children[1]->image, kImageError);
    // Later stages are neither built nor shown again.
    EXPECT_FALSE(Touched(wb->OutputTree()));
    EXPECT_FALSE(Touched(wb->ConstraintTree()));
    // Both candidate and constraint are reset to empty, so the earlier correspondence line is gone
    // too.
    EXPECT_EQ(wb->Candidate(), TCandidate{});
    EXPECT_EQ(wb->Constraint(), TRepresentation{});
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ConvertCommands, InputAndOutputItemConvertsTheOutputEvenAfterAFailedInputCheck)
{
    TRepresentation shownBefore;
    // A one-node constraint is shown beforehand so it can be seen to survive the input-and-output
    // item.
    AddNode(shownBefore, {"ROOT", 0, 1});
    wb->ShowRepresentation(kTagConstraint, shownBefore);
    Type(wb->InputGrid(), "{ta");
    Type(wb->OutputGrid(), "ta");
    wb->SetCorrCols({{0, 0}});
    MarkTrees();
    // Unlike the button, this item goes on to the output after the input check has failed.
    wb->Run(Command::ConvertInputAndOutput);

    EXPECT_EQ(Text(wb->InputTree()), "Errors\n\tUnbalanced MORA boundaries { }\n\tToo many errors; input processing stopped\n");
    // Against the emptied input every output segment gets an I node.
    EXPECT_EQ(wb->Candidate().Output.KRs, (TPairs{{7, 1}, {8, 2}}));
    EXPECT_EQ(wb->OutputTree().TopLevel()[0]->label, "Errors");
    EXPECT_EQ(wb->OutputTree().TopLevel()[1]->label, "Nodes");
    EXPECT_EQ(wb->OutputTree().TopLevel()[1]->children.back()->label, "8: - I");
    // The constraint is left alone.
    EXPECT_EQ(wb->Constraint().Nodes.size(), 1u);
    EXPECT_FALSE(Touched(wb->ConstraintTree()));
}

TEST_F(ConvertCommands, ButtonStopsAtALaterStageLeavingEarlierTreesWithTheirErrorListsOnly)
{
    struct Case {
        const char* output;
        const char* constraint;
        std::string inputTree, outputTree;
        std::optional<std::string> constraintTree; // none: the constraint tree is left as it was
        bool outputBuilt;
    };
    // In the first case the output stops, so the constraint is never reached; in the second the
    // output converts with a warning and the constraint stops.
    const Case cases[] = {
        {"(ta", "t", "", "Errors\n\tUnbalanced FOOT boundaries ( )\n\tToo many errors; input processing stopped\n",
         std::nullopt, false},
        {"ta", ".t", "", "Errors\n\tNo head feet specified\n",
         "Errors\n\tUnbalanced SYLLABLE boundaries . ;\n\tToo many errors; input processing stopped\n", true},
    };
    for (const Case& c : cases) {
        Type(wb->InputGrid(), "ta");
        Type(wb->OutputGrid(), c.output);
        Type(wb->ConstraintGrid(), c.constraint);
        // The constraint is emptied before each case so that the closing check shows that the
        // failed run built none.
        wb->ShowRepresentation(kTagConstraint, TRepresentation{});
        MarkTrees();
        wb->Run(Command::ConvertAll);
        // An empty input tree means the button shows the input only when every stage succeeds, and
        // the input has no findings to list.
        EXPECT_EQ(Text(wb->InputTree()), c.inputTree) << c.output;
        EXPECT_EQ(Text(wb->OutputTree()), c.outputTree) << c.output;
        if (c.constraintTree)
            EXPECT_EQ(Text(wb->ConstraintTree()), *c.constraintTree) << c.output;
        else
            EXPECT_FALSE(Touched(wb->ConstraintTree())) << c.output;
        // The input is built in both cases: a ROOT and two features for each of t and a, 6 nodes.
        EXPECT_EQ(wb->Candidate().Input.Nodes.size(), 6u) << c.output; // built, but not shown
        EXPECT_EQ(wb->Candidate().Output.Nodes.empty(), !c.outputBuilt) << c.output;
        EXPECT_TRUE(wb->Constraint().Nodes.empty()) << c.output;
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ConvertCommands, GappedConstraintClosesUpAndConvertsTheSameTwice)
{
    // Typed with gaps, the four symbols are closed up into consecutive positions.
    Type(wb->ConstraintGrid(), "t  a    I O");
    wb->Run(Command::ConvertConstraint);
    const TRepresentation first = wb->Constraint();
    ASSERT_GE(first.Nodes.size(), 4u);
    EXPECT_EQ(std::vector<TNode>(first.Nodes.begin(), first.Nodes.begin() + 4),
              (std::vector<TNode>{{"ROOT", 0, 1}, {"ROOT", 0, 2}, {"I", 0, 3}, {"O", 0, 4}}));
    // After closing up, the immediate precedence chain runs 1 < 2 < 3 < 4 with no gaps.
    EXPECT_EQ(first.iPrecRs, (TPairs{{1, 2}, {2, 3}, {3, 4}}));
    // A second conversion gives an identical constraint, so numbering does not carry over from the
    // first run.
    wb->Run(Command::ConvertConstraint);
    EXPECT_EQ(wb->Constraint(), first);
}

TEST_F(ConvertCommands, ConstraintItemLeavesTheCandidateAlone)
{
    Type(wb->InputGrid(), "ta");
    Type(wb->OutputGrid(), "ta");
    wb->Run(Command::ConvertInputAndOutput);
    const TCandidate candidate = wb->Candidate();
    Type(wb->ConstraintGrid(), "IO");
    wb->Run(Command::ConvertConstraint);
    EXPECT_EQ(wb->Candidate(), candidate);
    // Converting the constraint on its own numbers its nodes from 1 and is not affected by the
    // candidate's node numbers.
    EXPECT_EQ(wb->Constraint().Nodes, (std::vector<TNode>{{"I", 0, 1}, {"O", 0, 2}}));
}

TEST_F(ConvertCommands, InputConvertedAfterTheOutputNumbersFeaturesAboveItAndPairsLines)
{
    Type(wb->InputGrid(), "ta");
    Type(wb->OutputGrid(), "at");
    // The {-1,-1} pair is dropped; the two others cross, so input root 1 pairs with output root 2
    // and input root 2 with output root 1.
    wb->SetCorrCols({{0, 1}, {-1, -1}, {1, 0}});
    wb->Run(Command::ConvertOutput); // the input is still empty: two I nodes, 7 and 8
    // The input is converted after the output has used numbers up to 8, so the input's first
    // feature node becomes 9.
    wb->Run(Command::ConvertInput);
    // Nodes[2] is the first feature of t, after the two roots.
    EXPECT_EQ(wb->Candidate().Input.Nodes[2], (TNode{"consonantal", 1, 9}));
    EXPECT_EQ(wb->Candidate().CorrRs, (TPairs{{1, 2}, {2, 1}}));
    EXPECT_EQ(wb->InputTree().TopLevel().front()->label, "Nodes");
}

TEST_F(ConvertCommands, AllItemRunsTheButtonsConversion)
{
    Type(wb->InputGrid(), "ta");
    Type(wb->OutputGrid(), "(.'{+ta};)");
    Type(wb->ConstraintGrid(), "{+t}");
    // The column pair {0,5} comes out as the node pair {1,6}, as checked at the end of this test.
    wb->SetCorrCols({{0, 5}});
    wb->Run(Command::ConvertAll);
    const TCandidate candidate = wb->Candidate();
    const TRepresentation constraint = wb->Constraint();
    const std::string trees = Text(wb->InputTree()) + Text(wb->OutputTree()) + Text(wb->ConstraintTree());

    // After ClearAll, converting again must give the same candidate, constraint and tree text, so
    // nothing from the first run affects the second.
    wb->Run(Command::ClearAll);
    wb->Run(Command::ConvertAll);
    EXPECT_EQ(wb->Candidate(), candidate);
    EXPECT_EQ(wb->Constraint(), constraint);
    EXPECT_EQ(Text(wb->InputTree()) + Text(wb->OutputTree()) + Text(wb->ConstraintTree()), trees);
    EXPECT_EQ(candidate.CorrRs, (TPairs{{1, 6}}));
}

TEST_F(ConvertCommands, AnyByteInACellConvertsOrIsReported)
{
    // Every byte a saved line can hold, in every grid, alone and among notation.
    for (int code = 1; code < 256; ++code) {
        if (code == '\n' || code == '\r')
            continue;
        const std::string c(1, static_cast<char>(code));
        // Each byte is set both among full notation and beside plain segments, in all three grids,
        // with correspondence columns that point at notation cells.
        wb->FillGridFromLine(wb->InputGrid(), "(.'{+" + c + "a};)");
        wb->FillGridFromLine(wb->OutputGrid(), c + "}" + c + "{");
        wb->FillGridFromLine(wb->ConstraintGrid(), "." + c);
        wb->SetCorrCols({{5, 0}, {4, 2}});
        wb->Run(Command::ConvertAll);
        wb->Run(Command::ConvertInputAndOutput);
        wb->Run(Command::ConvertConstraint);
        // No messages means no command hit an unexpected failure in Run; any problem with the byte
        // was reported in the trees instead.
        EXPECT_TRUE(services.messages.empty()) << code;
        // A non-empty tree holds either a representation or an error list, so each byte was either
        // converted or reported.
        EXPECT_FALSE(wb->InputTree().Empty()) << code;
        EXPECT_FALSE(wb->ConstraintTree().Empty()) << code;
    }
}

} // namespace
