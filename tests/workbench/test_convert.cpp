// The convert commands as the window runs them: what each leaves in the
// representations, the trees and the message list.

#include "workbench/fake_services.h"

#include "model/node_store.h"
#include "trees/labels.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <unistd.h>

using namespace qm;

namespace {

// t and a carry two features each; every other symbol none.
constexpr const char* kSmallTable = "t;1|consonantal,0|voice,\na;0|consonantal,1|voice,\n";

const std::string kEmptyTree =
    "Nodes\nPrecedence\nImmediate Precedence\nDominance\nImmediate Dominance\nK\nG\n";

class ConvertCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("qm_convert_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "segments.txt", std::ios::binary) << kSmallTable;
        wb = std::make_unique<Workbench>(services, FoldersBesideProgram(folder));
        wb->StartUp();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Fills a grid as typed: character i goes to column i, a blank leaves the cell empty.
    static void Type(Grid& grid, const std::string& row)
    {
        grid.Clear();
        for (size_t i = 0; i < row.size(); ++i)
            if (row[i] != ' ')
                grid.SetCell(static_cast<int>(i), std::string(1, row[i]));
    }

    static std::string Text(const TreeModel& tree) { return TreeToText(tree, "\n"); }

    // Puts an item into each tree so that a test can see whether a command touched it.
    void MarkTrees()
    {
        for (TreeModel* tree : {&wb->tvInput, &wb->tvOutput, &wb->tvConstraint})
            tree->AddTopLevel("shown before");
    }

    std::filesystem::path folder;
    qm::testing::FakeServices services;
    std::unique_ptr<Workbench> wb;
};

TEST_F(ConvertCommands, ButtonConvertsAllThreeFormsAndFillsTheTrees)
{
    Type(wb->sgInput, "ta");
    Type(wb->sgOutput, "ta");
    Type(wb->sgConstraint, "t");
    wb->SetCorrCols({{0, 0}, {1, 1}});
    wb->ConvertAll();

    EXPECT_EQ(Text(wb->tvInput), "Nodes\n\t1: ROOT\n\t2: ROOT\n\t3: + consonantal\n\t4: - voice\n"
                                 "\t5: - consonantal\n\t6: + voice\n"
                                 "Precedence\n\t1 < 2\nImmediate Precedence\n\t1 < 2\n"
                                 "Dominance\n\t1 ^ 3\n\t1 ^ 4\n\t2 ^ 5\n\t2 ^ 6\n"
                                 "Immediate Dominance\n\t1 ^ 3\n\t1 ^ 4\n\t2 ^ 5\n\t2 ^ 6\nK\nG\n");
    // The output's finding comes first, above its representation.
    const std::string output = Text(wb->tvOutput);
    EXPECT_EQ(output.substr(0, output.find("Precedence")),
              "Errors\n\tNo head feet specified\nNodes\n\t1: ROOT\n\t2: ROOT\n\t7: + consonantal\n\t8: - voice\n"
              "\t9: - consonantal\n\t10: + voice\n");
    EXPECT_NE(output.find("K\n\t1 K 1\n\t2 K 2\nG\n\tI:1 G 7\n"), std::string::npos);
    EXPECT_EQ(Text(wb->tvConstraint), "Nodes\n\t1: ROOT\n\t2: + consonantal\n\t3: - voice\nPrecedence\n"
                                      "Immediate Precedence\nDominance\n\t1 ^ 2\n\t1 ^ 3\n"
                                      "Immediate Dominance\n\t1 ^ 2\n\t1 ^ 3\nK\nG\n");
    EXPECT_EQ(wb->Candidate.CorrRs, (TPairs{{1, 1}, {2, 2}}));
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ConvertCommands, ErrorItemsCarryTheErrorAndWarningPictures)
{
    Type(wb->sgOutput, "(.{ta};)");
    wb->ConvertAll();
    const TreeItem* errors = wb->tvOutput.TopLevel().front().get();
    ASSERT_EQ(errors->label, "Errors");
    ASSERT_EQ(errors->children.size(), 3u);
    EXPECT_EQ(errors->children[0]->label, "No head feet specified");
    EXPECT_EQ(errors->children[0]->image, kImageWarning);
    EXPECT_EQ(errors->children[1]->label, "Every foot must have one and only one head syllable");
    EXPECT_EQ(errors->children[1]->image, kImageError);
    EXPECT_EQ(errors->children[2]->label, "Every syllable must have one and only one head mora");
    EXPECT_EQ(errors->children[2]->image, kImageError);
    EXPECT_EQ(wb->tvOutput.TopLevel()[1]->label, "Nodes");
}

TEST_F(ConvertCommands, ButtonKeepsTheConstraintsWarningsAndTheMenuItemDropsThem)
{
    wb->sgConstraint.FillFromLine("t a"); // a saved line can hold a blank cell
    wb->ConvertAll();
    const std::string shown = "Errors\n\tRemove spaces between symbols\nNodes\n\t1: ROOT\n\t3: ROOT\n";
    EXPECT_EQ(Text(wb->tvConstraint).substr(0, shown.size()), shown);

    wb->ConvertConstraint();
    EXPECT_EQ(wb->tvConstraint.TopLevel().front()->label, "Nodes");
    EXPECT_EQ(wb->tvConstraint.FindFirst("Errors"), nullptr);
}

TEST_F(ConvertCommands, ButtonStopsAtAnUnbalancedInput)
{
    AddNode(wb->Candidate.Output, {"ROOT", 0, 1});
    AddNode(wb->Constraint, {"ROOT", 0, 1});
    wb->Candidate.CorrRs = {{1, 1}};
    Type(wb->sgInput, "{ta");
    Type(wb->sgOutput, "ta");
    Type(wb->sgConstraint, "t");
    MarkTrees();
    wb->ConvertAll();

    EXPECT_EQ(Text(wb->tvInput), "Errors\n\tUnbalanced MORA boundaries { }\n\tToo many errors; input processing stopped\n");
    EXPECT_EQ(wb->tvInput.TopLevel()[0]->children[1]->image, kImageError);
    // Later stages are neither built nor shown again.
    EXPECT_EQ(Text(wb->tvOutput), kEmptyTree + "shown before\n");
    EXPECT_EQ(Text(wb->tvConstraint), kEmptyTree + "shown before\n");
    EXPECT_EQ(wb->Candidate, TCandidate{});
    EXPECT_EQ(wb->Constraint, TRepresentation{});
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ConvertCommands, InputAndOutputItemConvertsTheOutputEvenAfterAFailedInputCheck)
{
    AddNode(wb->Constraint, {"ROOT", 0, 1});
    Type(wb->sgInput, "{ta");
    Type(wb->sgOutput, "ta");
    wb->SetCorrCols({{0, 0}});
    MarkTrees();
    wb->ConvertInputAndOutput();

    EXPECT_EQ(Text(wb->tvInput), "Errors\n\tUnbalanced MORA boundaries { }\n\tToo many errors; input processing stopped\n");
    // Against the emptied input every output segment gets an I node.
    EXPECT_EQ(wb->Candidate.Output.KRs, (TPairs{{7, 1}, {8, 2}}));
    EXPECT_EQ(wb->tvOutput.TopLevel()[0]->label, "Errors");
    EXPECT_EQ(wb->tvOutput.TopLevel()[1]->label, "Nodes");
    EXPECT_EQ(wb->tvOutput.TopLevel()[1]->children.back()->label, "8: - I");
    // The constraint is left alone.
    EXPECT_EQ(wb->Constraint.Nodes.size(), 1u);
    EXPECT_EQ(Text(wb->tvConstraint), kEmptyTree + "shown before\n");
}

TEST_F(ConvertCommands, ButtonStopsAtALaterStageLeavingEarlierTreesWithTheirErrorListsOnly)
{
    struct Case {
        const char* output;
        const char* constraint;
        std::string inputTree, outputTree, constraintTree;
        bool outputBuilt;
    };
    const Case cases[] = {
        {"(ta", "t", "", "Errors\n\tUnbalanced FOOT boundaries ( )\n\tToo many errors; input processing stopped\n",
         kEmptyTree + "shown before\n", false},
        {"ta", ".t", "", "Errors\n\tNo head feet specified\n",
         "Errors\n\tUnbalanced SYLLABLE boundaries . ;\n\tToo many errors; input processing stopped\n", true},
    };
    for (const Case& c : cases) {
        Type(wb->sgInput, "ta");
        Type(wb->sgOutput, c.output);
        Type(wb->sgConstraint, c.constraint);
        wb->tvInput.Clear();
        wb->tvOutput.Clear();
        wb->tvConstraint.Clear();
        AddRepToTV(TRepresentation{}, wb->tvConstraint);
        MarkTrees();
        wb->ConvertAll();
        EXPECT_EQ(Text(wb->tvInput), c.inputTree) << c.output;
        EXPECT_EQ(Text(wb->tvOutput), c.outputTree) << c.output;
        EXPECT_EQ(Text(wb->tvConstraint), c.constraintTree) << c.output;
        EXPECT_EQ(wb->Candidate.Input.Nodes.size(), 6u) << c.output; // built, but not shown
        EXPECT_EQ(wb->Candidate.Output.Nodes.empty(), !c.outputBuilt) << c.output;
        EXPECT_TRUE(wb->Constraint.Nodes.empty()) << c.output;
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ConvertCommands, GappedConstraintClosesUpAndConvertsTheSameTwice)
{
    Type(wb->sgConstraint, "t  a    I O");
    wb->ConvertConstraint();
    const TRepresentation first = wb->Constraint;
    ASSERT_GE(first.Nodes.size(), 4u);
    EXPECT_EQ(std::vector<TNode>(first.Nodes.begin(), first.Nodes.begin() + 4),
              (std::vector<TNode>{{"ROOT", 0, 1}, {"ROOT", 0, 2}, {"I", 0, 3}, {"O", 0, 4}}));
    EXPECT_EQ(first.iPrecRs, (TPairs{{1, 2}, {2, 3}, {3, 4}}));
    wb->ConvertConstraint();
    EXPECT_EQ(wb->Constraint, first);
}

TEST_F(ConvertCommands, ConstraintItemLeavesTheCandidateAlone)
{
    Type(wb->sgInput, "ta");
    Type(wb->sgOutput, "ta");
    wb->ConvertInputAndOutput();
    const TCandidate candidate = wb->Candidate;
    Type(wb->sgConstraint, "IO");
    wb->ConvertConstraint();
    EXPECT_EQ(wb->Candidate, candidate);
    EXPECT_EQ(wb->Constraint.Nodes, (std::vector<TNode>{{"I", 0, 1}, {"O", 0, 2}}));
}

TEST_F(ConvertCommands, InputConvertedAfterTheOutputNumbersFeaturesAboveItAndPairsLines)
{
    Type(wb->sgInput, "ta");
    Type(wb->sgOutput, "at");
    wb->SetCorrCols({{0, 1}, {-1, -1}, {1, 0}});
    wb->ConvertOutput(); // the input is still empty: two I nodes, 7 and 8
    wb->ConvertInput();
    EXPECT_EQ(wb->Candidate.Input.Nodes[2], (TNode{"consonantal", 1, 9}));
    EXPECT_EQ(wb->Candidate.CorrRs, (TPairs{{1, 2}, {2, 1}}));
    EXPECT_EQ(wb->tvInput.TopLevel().front()->label, "Nodes");
}

TEST_F(ConvertCommands, AllItemRunsTheButtonsConversion)
{
    Type(wb->sgInput, "ta");
    Type(wb->sgOutput, "(.'{+ta};)");
    Type(wb->sgConstraint, "{+t}");
    wb->SetCorrCols({{0, 5}});
    wb->ConvertAll();
    const TCandidate candidate = wb->Candidate;
    const TRepresentation constraint = wb->Constraint;
    const std::string trees = Text(wb->tvInput) + Text(wb->tvOutput) + Text(wb->tvConstraint);

    wb->ClearAll();
    wb->ConvertAll();
    EXPECT_EQ(wb->Candidate, candidate);
    EXPECT_EQ(wb->Constraint, constraint);
    EXPECT_EQ(Text(wb->tvInput) + Text(wb->tvOutput) + Text(wb->tvConstraint), trees);
    EXPECT_EQ(candidate.CorrRs, (TPairs{{1, 6}}));
}

TEST_F(ConvertCommands, AnyByteInACellConvertsOrIsReported)
{
    // Every byte a saved line can hold, in every grid, alone and among notation.
    for (int code = 1; code < 256; ++code) {
        if (code == '\n' || code == '\r')
            continue;
        const std::string c(1, static_cast<char>(code));
        wb->sgInput.FillFromLine("(.'{+" + c + "a};)");
        wb->sgOutput.FillFromLine(c + "}" + c + "{");
        wb->sgConstraint.FillFromLine("." + c);
        wb->SetCorrCols({{5, 0}, {4, 2}});
        wb->ConvertAll();
        wb->ConvertInputAndOutput();
        wb->ConvertConstraint();
        EXPECT_TRUE(services.messages.empty()) << code;
        EXPECT_FALSE(wb->tvInput.Empty()) << code;
        EXPECT_FALSE(wb->tvConstraint.Empty()) << code;
    }
}

} // namespace
