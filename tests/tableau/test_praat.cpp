// The Praat export read by Praat itself: for every input, the winner Praat
// finds under the exported ranking values is an optimal candidate of the
// tableau under the same column order. Praat runs headless with a script.

#include "export_fixture.h"

#include "tableau/exports.h"
#include "tableau/ranking.h"

#include <gmock/gmock.h>

#include <fstream>
#include <numeric>
#include <sstream>

namespace qm {
namespace {

using testing::AwkwardTableau;
using testing::TempFolder;

const std::string kPraat = QM_PRAAT;

// For each tableau: "input TAB winner"; then each constraint name.
constexpr const char* kWinnersScript = R"(form Winners
  sentence grammar
endform
Read from file: grammar$
n = Get number of tableaus
for i to n
  w = Get winner: i
  input$ = Get input: i
  candidate$ = Get candidate: i, w
  appendInfoLine: input$, tab$, candidate$
endfor
m = Get number of constraints
for c to m
  name$ = Get constraint: c
  appendInfoLine: name$
endfor
)";

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Praat's standard output for the grammar file, or nothing when it failed.
std::optional<std::string> RunPraat(const std::filesystem::path& folder, const std::filesystem::path& grammar)
{
    const std::filesystem::path script = folder / "winners.praat";
    const std::filesystem::path out = folder / "out.txt";
    WriteFile(script, kWinnersScript);
    const std::string command = "'" + kPraat + "' --no-pref-files --run '" + script.string() + "' '" +
                                grammar.string() + "' >'" + out.string() + "' 2>&1";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "praat failed: " << ReadFile(out);
        return std::nullopt;
    }
    return ReadFile(out);
}

TEST(PraatReadsTheExport, ItsWinnersAreQuillmarksOptimalCandidatesUnderEveryColumnOrder)
{
    ASSERT_FALSE(kPraat.empty()) << "praat is not installed (scripts/setup.sh installs it)";
    AwkwardTableau awkward;
    ASSERT_TRUE(awkward.evaluation.Complete());
    TempFolder folder;

    // Each rotation of the columns is another ranking with other winners.
    const size_t columns = awkward.tableau.constraints.size();
    for (size_t shift = 0; shift < columns; ++shift) {
        Tableau tableau = awkward.tableau;
        Evaluation evaluation = awkward.evaluation;
        std::vector<size_t> order(columns);
        for (size_t c = 0; c < columns; ++c)
            order[c] = (c + shift) % columns;
        ReorderColumns(tableau, evaluation, order);

        const ExportResult grammar = ExportPraatOTGrammar(tableau, evaluation);
        ASSERT_TRUE(grammar.Written());
        const std::filesystem::path file = folder.path / ("rotation" + std::to_string(shift) + ".OTGrammar");
        WriteFile(file, grammar.text);
        const std::optional<std::string> out = RunPraat(folder.path, file);
        ASSERT_TRUE(out.has_value());

        std::istringstream lines(*out);
        const std::vector<InputRanking> rankings = RankUnderColumnOrder(tableau, evaluation);
        for (size_t i = 0; i < tableau.inputs.size(); ++i) {
            const TableauInput& input = tableau.inputs[i];
            std::string line;
            ASSERT_TRUE(std::getline(lines, line)) << *out;
            std::vector<std::string> optimal;
            for (size_t k = 0; k < input.candidates.size(); ++k)
                if (rankings[i].optimal[k])
                    optimal.push_back(input.row + "\t" + CandidateName(input, k));
            EXPECT_THAT(optimal, ::testing::Contains(line)) << "rotation " << shift;
        }
        for (const std::string& name : tableau.constraints) {
            std::string line;
            ASSERT_TRUE(std::getline(lines, line));
            EXPECT_EQ(line, name);
        }
    }
}

} // namespace
} // namespace qm
