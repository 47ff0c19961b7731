// IDENT(voice) on typed forms with insertions, deletions and prosody: the
// output's G triples are read from the output ROOT's side only, and their
// targets are input nodes, although input and output ids overlap.

#include "workbench/fake_services.h"

#include "model/segment_table.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>


namespace qm {
namespace {

// A voiceless output segment whose input correspondent is voiced.
constexpr const char* kIdentVoiceTree = "Nodes\r\n"
                                        "\t1: ROOT\r\n"
                                        "\t2: - voice\r\n"
                                        "\t3: + voice\r\n"
                                        "Precedence\r\n"
                                        "Immediate Precedence\r\n"
                                        "Dominance\r\n"
                                        "Immediate Dominance\r\n"
                                        "\t1 ^ 2\r\n"
                                        "K\r\n"
                                        "G\r\n"
                                        "\tI:1 G 3\r\n";

struct IdentCase {
    const char* input;
    const char* output;
    TPairs lines;
    std::vector<int32_t> markedOutputRoots; // the output ROOT ids bound, in list order
};

void PrintTo(const IdentCase& c, std::ostream* out) { *out << c.input << " -> " << c.output; }

class IdentOnTypedForms : public ::testing::TestWithParam<IdentCase> {};

TEST_P(IdentOnTypedForms, MarksOnlyVoicelessSegmentsWithAVoicedCorrespondent)
{
    const auto table = LoadSegmentTable(QM_SOURCE_DIR "/data");
    ASSERT_TRUE(table.has_value());
    const IdentCase& c = GetParam();
    testing::FakeServices services;
    Workbench wb{services, Folders{}};
    wb.UseSegmentTable(*table);
    wb.FillGridFromLine(wb.InputGrid(), c.input);
    wb.FillGridFromLine(wb.OutputGrid(), c.output);
    wb.SetCorrCols(c.lines);
    wb.Run(Command::ConvertInputAndOutput);
    ASSERT_TRUE(wb.LoadTreeAndRebuild(wb.ConstraintTree(), kIdentVoiceTree));
    ASSERT_EQ(wb.Constraint().GRs.size(), 1u);

    wb.Run(Command::Violations);
    EXPECT_TRUE(services.messages.empty());
    std::vector<int32_t> marked;
    for (const TtRep& locus : wb.VLoci())
        marked.push_back(locus.Nodes.at(0).BoundId);
    EXPECT_EQ(marked, c.markedOutputRoots) << c.input << " -> " << c.output;
}

INSTANTIATE_TEST_SUITE_P(
    InsertionsDeletionsAndProsody, IdentOnTypedForms,
    ::testing::Values(
        // A deleted z shifts the input ids: input ROOT 1 (z, voiced) must not
        // stand in for the correspondent of output ROOT 1 (b).
        IdentCase{"zbat", "bat", {{1, 0}, {2, 1}, {3, 2}}, {}},
        // An inserted a: only the last t has a voiced correspondent (d).
        IdentCase{"tad", "atat", {{0, 1}, {1, 2}, {2, 3}}, {4}},
        // Feature ids of the input equal ids of output prosody or ROOTs: the
        // target is still the input's voice.
        IdentCase{"d", "(.'{+ta};.{da};)", {{0, 5}}, {6}},
        IdentCase{"d", "(.'{+ta};)", {{0, 5}}, {6}},
        IdentCase{"bad", "bat", {{0, 0}, {1, 1}, {2, 2}}, {3}}));

} // namespace
} // namespace qm
