// The Praat export read by Praat itself: for every input, the winner Praat
// finds under the exported ranking values is an optimal candidate of the
// tableau under the same column order, and Praat's queries give back every
// name and transcription exactly, whatever Praat's text codes they hold.
// Praat runs headless with a script.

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

// An empty path means Praat was not configured for the build, and each test asserts on that before
// it runs anything.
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

// Every constraint name, then per tableau the input and every candidate.
constexpr const char* kNamesScript = R"(form Names
  sentence grammar
endform
Read from file: grammar$
m = Get number of constraints
for c to m
  name$ = Get constraint: c
  appendInfoLine: name$
endfor
n = Get number of tableaus
for i to n
  input$ = Get input: i
  appendInfoLine: input$
  k = Get number of candidates: i
  for j to k
    candidate$ = Get candidate: i, j
    appendInfoLine: candidate$
  endfor
endfor
)";

// Reads in binary mode, so no newline translation happens. The tests compare Praat's output byte
// for byte, tabs and newlines included.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // Overwrites any earlier file of the same name, and binary mode passes the export's bytes to
    // Praat unchanged.
    std::ofstream(path, std::ios::binary) << text;
}

// Praat's standard output for the grammar file, or nothing when it failed.
std::optional<std::string> RunPraat(const std::filesystem::path& folder, const std::filesystem::path& grammar,
                                    const char* scriptText = kWinnersScript)
{
    // Both names are fixed within the folder, so each call overwrites the script and output of the
    // previous call. The first test relies on this across its rotations.
    const std::filesystem::path script = folder / "script.praat";
    const std::filesystem::path out = folder / "out.txt";
    WriteFile(script, scriptText);
    // The grammar path is passed as the script form's sentence argument. Standard output and error
    // both go to out.txt, so that one file holds the appendInfoLine results on success and Praat's
    // message on failure. --no-pref-files keeps Praat from reading or writing preference files.
    const std::string command = "'" + kPraat + "' --no-pref-files --run '" + script.string() + "' '" +
                                grammar.string() + "' >'" + out.string() + "' 2>&1";
    // ADD_FAILURE records the error without stopping the test. The caller's ASSERT on the returned
    // nullopt is what ends it.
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
        // order[c] = (c + shift) % columns, so with 3 columns a shift of 1 gives {1, 2, 0}. Every
        // shift from 0 to columns - 1 is tried once.
        std::vector<size_t> order(columns);
        for (size_t c = 0; c < columns; ++c)
            order[c] = (c + shift) % columns;
        ReorderColumns(tableau, evaluation, order);

        const ExportResult grammar = ExportPraatOTGrammar(tableau, evaluation, awkward.Options());
        ASSERT_TRUE(grammar.Written());
        const std::filesystem::path file = folder.path() / ("rotation" + std::to_string(shift) + ".OTGrammar");
        WriteFile(file, grammar.text);
        const std::optional<std::string> out = RunPraat(folder.path(), file);
        ASSERT_TRUE(out.has_value());

        // The winners script prints one line per tableau first, then one line per constraint. The
        // lines are read back in that same order.
        std::istringstream lines(*out);
        // A tie can leave several optimal candidates. Praat's "input TAB winner" line therefore
        // only has to match one of them, which is why Contains is used rather than equality.
        const std::vector<InputRanking> rankings = RankUnderColumnOrder(tableau, evaluation);
        for (size_t i = 0; i < tableau.inputs.size(); ++i) {
            const TableauInput& input = tableau.inputs[i];
            std::string line;
            ASSERT_TRUE(std::getline(lines, line)) << *out;
            std::vector<std::string> optimal;
            for (size_t k = 0; k < input.candidates.size(); ++k)
                if (rankings[i].optimal[k])
                    optimal.push_back(InputForm(input, awkward.Options().forms) + "\t" +
                                      CandidateName(input, k, awkward.Options().forms));
            EXPECT_THAT(optimal, ::testing::Contains(line)) << "rotation " << shift;
        }
        // After the winners, the constraint names must come back exactly and in the exported
        // column order.
        for (const std::string& name : tableau.constraints) {
            std::string line;
            ASSERT_TRUE(std::getline(lines, line));
            EXPECT_EQ(line, name);
        }
    }
}

TEST(PraatReadsTheExport, NamesAndTranscriptionsComeBackExactlyAndStrataKeepTheirOrder)
{
    ASSERT_FALSE(kPraat.empty()) << "praat is not installed (scripts/setup.sh installs it)";
    TempFolder folder;
    // Praat's text codes: % italic, ^ superscript, _ subscript, # bold, \ trigraphs.
    const std::vector<std::string> names = {"Max_IO", "*%x", "^Onset", "#Coda", "No\\s{a}\\bs", "Say \"\"hi\""};
    const std::vector<std::string> forms = {"O", "I", "t", "a", "k", "p"};
    for (size_t c = 0; c < names.size(); ++c)
        testing::SaveTypedConstraint(folder.path(), names[c], forms[c]);
    Tableau tableau;
    tableau.constraints = names;
    tableau.inputs = {{"pa%", {{"(.'pa;.%@;)", {{0, 3}, {1, 4}, {2, 7}}, 3}, {"pa_t", {{0, 0}, {1, 1}}, 0},
                               {"pa#t", {{0, 0}, {1, 1}}, 0}, {"pa\\t", {{0, 0}, {1, 1}}, 0},
                               {"pa\"t", {{0, 0}, {1, 1}}, 0}, {".pa;^", {{0, 1}, {1, 2}}, 1}}},
                      {"%a", {{"%a", {{0, 0}, {1, 1}}, 0}, {"t", {}, 2}}}};
    Evaluation evaluation = EvaluateTableau(tableau, folder.path(), testing::ShippedSegments());
    ASSERT_TRUE(evaluation.Complete());
    // Recursive constraint demotion must succeed. The columns are then reordered so that each
    // stratum's constraints sit together, and the strata are given per column in that new order.
    const ConstraintDemotion demotion = RecursiveConstraintDemotion(tableau, evaluation);
    ASSERT_EQ(demotion.result, ConstraintDemotion::Result::Ranked);
    ReorderColumns(tableau, evaluation, demotion.ColumnOrder());
    ExportOptions options;
    options.forms.symbols = &testing::ShippedIpaSymbols();
    options.strata = demotion.StrataInColumnOrder();
    // Having fewer strata than constraints guarantees at least one stratum with two or more
    // constraints, so the export of tied constraints is exercised.
    ASSERT_LT(demotion.strata.size(), tableau.constraints.size()) << "some stratum holds two constraints";

    const ExportResult grammar = ExportPraatOTGrammar(tableau, evaluation, options);
    ASSERT_TRUE(grammar.Written());
    const std::filesystem::path file = folder.path() / "names.OTGrammar";
    WriteFile(file, grammar.text);
    const std::optional<std::string> out = RunPraat(folder.path(), file, kNamesScript);
    ASSERT_TRUE(out.has_value());

    // Expected text is built with the same form functions the export uses. Praat's whole output
    // must then equal it exactly, so none of the text codes in the names or forms may be altered.
    std::string expected;
    for (const std::string& name : tableau.constraints)
        expected += name + "\n";
    for (const TableauInput& input : tableau.inputs) {
        expected += InputForm(input, options.forms) + "\n";
        for (const std::string& candidate : CandidateNames(input, options.forms))
            expected += candidate + "\n";
    }
    EXPECT_EQ(*out, expected);
    // These checks confirm that the expected text itself contains the IPA form and the backslash
    // candidate, so the equality above really tests them.
    EXPECT_NE(expected.find("(\xCB\x88pa.d\xCD\xA1\xCA\x92\xC9\x99)"), std::string::npos); // (ˈpa.d͡ʒə)
    EXPECT_NE(expected.find("pa\\t\n"), std::string::npos);

    // Under the strata Praat picks the attested winners.
    const std::optional<std::string> winners = RunPraat(folder.path(), file);
    ASSERT_TRUE(winners.has_value());
    // This keeps the first two lines, one per input, and ignores the constraint lines that follow.
    // For "a\tb\nc\td\nX\n" the newlines are at 3 and 7, giving substr(0, 8) = "a\tb\nc\td\n".
    // With fewer than two newlines the index becomes npos + 1, which wraps to 0, and the empty
    // result fails the comparison.
    EXPECT_EQ(winners->substr(0, winners->find('\n', winners->find('\n') + 1) + 1),
              "pad\xCD\xA1\xCA\x92\t(\xCB\x88pa.d\xCD\xA1\xCA\x92\xC9\x99)\nd\xCD\xA1\xCA\x92" "a\tt\n");
}

} // namespace
} // namespace qm
