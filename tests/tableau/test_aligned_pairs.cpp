// Candidates whose PAIRS field is "auto": the lines come from aligning the
// segments, they count as if they had been written out, an empty field still
// means no lines, and the drawn lines are what a save writes.

#include "tableau_fixture.h"

#include "tableau/evaluation.h"
#include "tableau/tableau_file.h"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::Counts;
using testing::SaveTypedConstraint;
using testing::ShippedSegments;
using testing::TempFolder;

std::string TableauText(const std::vector<std::string>& pairs)
{
    // An insertion at the left end, a deletion in the middle with a changed
    // segment, an insertion at the right end, and syllables around the segments.
    return "Quillmark tableau 1\n"
           "constraint\tMax\n"
           "constraint\tDep\n"
           "constraint\t*t\n"
           "input\tpasta\n"
           "candidate\tapasta\t" + pairs[0] + "\t0\n"
           "candidate\tpada\t" + pairs[1] + "\t1\n"
           "candidate\tpastai\t" + pairs[2] + "\t0\n"
           "input\t.pa;.ta;\n"
           "candidate\t.pa;.a;\t" + pairs[3] + "\t1\n";
}

const std::vector<std::string> kAuto = {"auto", "auto", "auto", "auto"};
const std::vector<std::string> kWrittenOut = {"0:1,1:2,2:3,3:4,4:5", "0:0,1:1,3:2,4:3", "0:0,1:1,2:2,3:3,4:4",
                                              "1:1,2:2,6:5"};
const std::vector<std::string> kEmpty = {"", "", "", ""};

Tableau Read(const std::string& text)
{
    const TableauFileRead read = ReadTableauText(text);
    EXPECT_TRUE(read.faults.empty()) << (read.faults.empty() ? "" : FaultLines(read).front());
    return read.tableau.value_or(Tableau{});
}

class AlignedPairs : public ::testing::Test {
protected:
    void SetUp() override
    {
        SaveTypedConstraint(folder.path(), "Max", "O");
        SaveTypedConstraint(folder.path(), "Dep", "I");
        SaveTypedConstraint(folder.path(), "*t", "t");
    }
    std::vector<std::vector<std::vector<int>>> CountsOf(const Tableau& tableau)
    {
        const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments());
        EXPECT_TRUE(evaluation.Complete());
        return Counts(evaluation);
    }
    TempFolder folder;
};

TEST_F(AlignedPairs, AutoGivesTheCountsOfTheLinesWrittenOut)
{
    const Tableau automatic = Read(TableauText(kAuto));
    const Tableau written = Read(TableauText(kWrittenOut));
    const std::vector<std::vector<std::vector<int>>> expected = {
        {{0, 1, 1}, {1, 0, 0}, {0, 1, 1}},
        {{1, 0, 0}},
    };
    EXPECT_EQ(CountsOf(written), expected);
    // Evaluated as read, and after the lines were drawn into the tableau.
    EXPECT_EQ(CountsOf(automatic), expected);
    Tableau drawn = automatic;
    DrawAlignedPairs(drawn, ShippedSegments());
    EXPECT_EQ(drawn, written);
    EXPECT_EQ(CountsOf(drawn), expected);
}

TEST_F(AlignedPairs, AnEmptyFieldStillMeansNoLines)
{
    const Tableau none = Read(TableauText(kEmpty));
    for (const TableauInput& input : none.inputs)
        for (const TableauCandidate& candidate : input.candidates) {
            EXPECT_TRUE(candidate.pairs.empty());
            EXPECT_FALSE(candidate.alignPairs);
        }
    // Every input segment without a partner, every output segment inserted.
    EXPECT_EQ(CountsOf(none), (std::vector<std::vector<std::vector<int>>>{
                                  {{5, 6, 1}, {5, 4, 0}, {5, 6, 1}},
                                  {{4, 3, 0}},
                              }));
}

TEST(AlignedPairsFile, AutoIsKeptUntilDrawnAndTheDrawnLinesAreWritten)
{
    Tableau tableau = Read(TableauText({"auto", "0:0", "", "auto"}));
    const TableauCandidate& first = tableau.inputs[0].candidates[0];
    EXPECT_TRUE(first.alignPairs);
    EXPECT_TRUE(first.pairs.empty());
    EXPECT_FALSE(tableau.inputs[0].candidates[1].alignPairs);
    // Not drawn yet: the file says "auto" again, and reads back the same.
    const std::string undrawn = TableauFileText(tableau);
    EXPECT_THAT(undrawn, ::testing::HasSubstr("candidate\tapasta\tauto\t0\r\n"));
    EXPECT_EQ(ReadTableauText(undrawn).tableau, tableau);

    DrawAlignedPairs(tableau, ShippedSegments());
    const std::string drawn = TableauFileText(tableau);
    EXPECT_THAT(drawn, ::testing::HasSubstr("candidate\tapasta\t0:1,1:2,2:3,3:4,4:5\t0\r\n"));
    EXPECT_THAT(drawn, ::testing::HasSubstr("candidate\tpada\t0:0\t1\r\n"));
    EXPECT_THAT(drawn, ::testing::HasSubstr("candidate\tpastai\t\t0\r\n"));
    EXPECT_THAT(drawn, ::testing::HasSubstr("candidate\t.pa;.a;\t1:1,2:2,6:5\t1\r\n"));
    EXPECT_THAT(drawn, ::testing::Not(::testing::HasSubstr("auto")));
}

TEST(AlignedPairsFile, TheSameCandidateTwiceWithAutoIsAFaultButBesideWrittenLinesIsNot)
{
    const std::string head = "Quillmark tableau 1\ninput\tpat\n";
    const TableauFileRead twice = ReadTableauText(head + "candidate\tpa\tauto\t0\ncandidate\tpa\tauto\t0\n");
    EXPECT_THAT(FaultLines(twice), ::testing::ElementsAre("line 4: the candidate \"pa\" is already under this input"));
    EXPECT_TRUE(ReadTableauText(head + "candidate\tpa\tauto\t0\ncandidate\tpa\t\t0\n").faults.empty());
    // Only the lower-case word means the alignment.
    EXPECT_EQ(ReadTableauText(head + "candidate\tpa\tAuto\t0\n").faults.size(), 1u);
}

} // namespace
} // namespace qm
