// Generated candidates counted by constraints, as a tableau of them counts:
// MAX (the typed form "O") marks each deletion, DEP (the typed "I") each
// insertion, and the textbook IDENT(voice) each change that alters voicing,
// none that keeps it. The lines the generator draws are what decide it.

#include "tableau/tableau_fixture.h"

#include "generate/candidate_generator.h"
#include "tableau/evaluation.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

using testing::ShippedSegments;

struct MarksCase {
    const char* input;
    std::function<void(GenerationOptions&)> set;
    bool changesAlterVoice; // every change pair alters voicing, or none does
};

class GeneratedMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::SaveTypedConstraint(folder.path(), "Max", "O");
        testing::SaveTypedConstraint(folder.path(), "Dep", "I");
        std::filesystem::copy_file(QM_SOURCE_DIR "/tests/workbench/data/textbook/IdentVoice.constraint",
                                   folder.path() / "IdentVoice.constraint");
    }

    testing::TempFolder folder;
};

TEST_F(GeneratedMarks, AreTheOperationsTheOptionsAllowed)
{
    const MarksCase cases[] = {
        {"bad",
         [](GenerationOptions& o) {
             o.deletions = 1;
             o.insertions = 1;
             o.insertSymbols = {'?', '@'};
             o.changes = 2;
             o.changePairs = {{'d', 't'}, {'b', 'p'}};
         },
         true},
        {"tagdi",
         [](GenerationOptions& o) {
             o.deletions = 2;
             o.changes = 1;
             o.changePairs = {{'g', 'k'}, {'t', 'd'}};
             o.feet = true;
         },
         true},
        // Changes of place and height keep voicing: IDENT(voice) has nothing to mark.
        {"pita",
         [](GenerationOptions& o) {
             o.insertions = 1;
             o.insertSymbols = {'i'};
             o.changes = 2;
             o.changePairs = {{'p', 't'}, {'i', 'e'}};
             o.feet = true;
             o.unparsedSyllables = true;
         },
         false},
    };
    for (const MarksCase& c : cases) {
        GenerationOptions options;
        c.set(options);
        const Generation generation = GenerateCandidates(c.input, options, ShippedSegments());
        ASSERT_TRUE(generation.problems.empty()) << c.input;
        ASSERT_FALSE(generation.LimitReached()) << c.input;
        Tableau tableau;
        tableau.constraints = {"Max", "Dep", "IdentVoice"};
        tableau.inputs.push_back({c.input, {}});
        for (const GeneratedCandidate& candidate : generation.candidates)
            tableau.inputs[0].candidates.push_back({candidate.row, candidate.pairs, 0});
        const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), ShippedSegments());
        ASSERT_TRUE(evaluation.Complete()) << evaluation.FailureLines(tableau).front();
        const std::vector<std::vector<int>> counts = testing::Counts(evaluation).at(0);
        bool sawEach[3] = {false, false, false};
        for (size_t k = 0; k < generation.candidates.size(); ++k) {
            const GeneratedCandidate& candidate = generation.candidates[k];
            const int identMarks = c.changesAlterVoice ? candidate.changes : 0;
            EXPECT_EQ(counts[k], (std::vector<int>{candidate.deletions, candidate.insertions, identMarks}))
                << c.input << " -> " << candidate.row;
            sawEach[0] |= candidate.deletions > 0;
            sawEach[1] |= candidate.insertions > 0;
            sawEach[2] |= candidate.changes > 0;
        }
        // Each case asks for operations that its candidates use.
        EXPECT_EQ(sawEach[0], options.deletions > 0) << c.input;
        EXPECT_EQ(sawEach[1], options.insertions > 0) << c.input;
        EXPECT_EQ(sawEach[2], options.changes > 0) << c.input;
    }
}

} // namespace
} // namespace qm
