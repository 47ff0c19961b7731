// quillmark-cli tableau as scripts see it: each format compared byte for byte
// with golden files, the exit statuses, and every count the same as a single
// violations run of the same candidate and saved constraint.

#include "cli_harness.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace cli_test;

const std::string kTableaux = kData + "tableau/";
const std::string kSave = kTableaux + "save";

std::vector<std::string> TableauArgs(const std::string& file, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments{"tableau", kTableaux + file, "--save-folder", kSave, "--segments", kSmallTable};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(CliTableau, EachFormatMatchesItsGoldenFile)
{
    const std::vector<GoldenCase> cases = {
        {"tableau_kat_text.txt", TableauArgs("kat.tableau")},
        {"tableau_kat_text.txt", TableauArgs("kat.tableau", {"--format", "tsv", "--format", "text"})},
        {"tableau_kat_tsv.txt", TableauArgs("kat.tableau", {"--format", "tsv"})},
        {"tableau_kat_csv.txt", TableauArgs("kat.tableau", {"--format", "csv"})},
        {"tableau_kat_praat.txt", TableauArgs("kat.tableau", {"--format", "praat"})},
        {"tableau_kat_latex.txt", TableauArgs("kat.tableau", {"--format", "latex"})},
        // Ranked by demotion: the strata, then the columns in their order.
        {"tableau_kat_rank.txt", TableauArgs("kat.tableau", {"--rank"})},
        {"tableau_kat_rank_csv.txt", TableauArgs("kat.tableau", {"--format", "csv", "--rank"})},
        {"tableau_kat_html.txt", TableauArgs("kat.tableau", {"--format", "html"})},
        // Two strata: a dashed rule between the constraints of the first, one ranking value for both.
        {"tableau_kat_rank_latex.txt", TableauArgs("kat.tableau", {"--format", "latex", "--rank"})},
        {"tableau_kat_rank_praat.txt", TableauArgs("kat.tableau", {"--format", "praat", "--rank"})},
        // Syllables, stress, feet, moras and an affricate: transcriptions, or the typed forms when asked.
        {"tableau_prosody_text.txt", TableauArgs("prosody.tableau")},
        {"tableau_prosody_csv.txt", TableauArgs("prosody.tableau", {"--format", "csv"})},
        {"tableau_prosody_csv.txt", TableauArgs("prosody.tableau", {"--format", "csv", "--forms", "transcription"})},
        {"tableau_prosody_tsv_typed.txt", TableauArgs("prosody.tableau", {"--format", "tsv", "--forms", "typed"})},
    };
    ExpectGoldenReports(cases);
}

TEST(CliTableau, AutoLinesGiveTheOutputOfTheLinesWrittenOut)
{
    for (const char* format : {"text", "tsv", "csv", "praat", "latex"}) {
        const Result written = RunCli(TableauArgs("kat.tableau", {"--format", format}));
        const Result automatic = RunCli(TableauArgs("kat_auto.tableau", {"--format", format}));
        EXPECT_EQ(automatic.exitCode, 0) << format << ": " << automatic.err;
        EXPECT_EQ(automatic.out, written.out) << format;
        EXPECT_EQ(automatic.err, written.err) << format;
    }
    EXPECT_EQ(RunCli(TableauArgs("kat_auto.tableau")).out, ReadFile(kGolden + "tableau_kat_text.txt"));
}

TEST(CliTableau, NoRankingIsNamedInTheTableAndOnStandardErrorAndExitsWithThree)
{
    const Result result = RunCli(TableauArgs("inconsistent.tableau", {"--rank"}));
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, ReadFile(kGolden + "tableau_inconsistent_rank.txt"));
    EXPECT_EQ(result.err,
              "No ranking exists: for the input /kat/ no ranking makes the attested [kat] better than [ka].\n");
    for (const char* format : {"tsv", "csv", "praat", "latex", "html"}) {
        const Result other = RunCli(TableauArgs("inconsistent.tableau", {"--rank", "--format", format}));
        EXPECT_EQ(other.exitCode, 3) << format;
        EXPECT_EQ(other.err, result.err) << format;
    }
    // The message writes the forms as transcriptions, as the tableau does.
    const Result prosody = RunCli(TableauArgs("prosody_inconsistent.tableau", {"--rank", "--format", "csv"}));
    EXPECT_EQ(prosody.exitCode, 3);
    EXPECT_EQ(prosody.err, "No ranking exists: for the input /pat/ no ranking makes the attested "
                           "[(\xCB\x88pa.t\xC9\x99)] better than [\xCB\x88pat].\n");
}

TEST(CliTableau, AFailedColumnOrRowPrintsNothingAndExitsWithOne)
{
    for (const char* format : {"text", "tsv", "csv", "praat", "latex"}) {
        const Result result = RunCli(TableauArgs("failing.tableau", {"--format", format}));
        EXPECT_EQ(result.exitCode, 1) << format;
        EXPECT_EQ(result.out, "") << format;
        EXPECT_EQ(result.err, "constraint Ident: Constraint not found!\n"
                              "input /kat/, candidate [{ka]: output: Unbalanced MORA boundaries { }\n"
                              "input /kat/, candidate [{ka]: output: Too many errors; input processing stopped\n")
            << format;
    }
}

TEST(CliTableau, UnusableArgumentsAndFaultyFilesExitWithTwo)
{
    const Result faulty = RunCli(TableauArgs("faulty.tableau"));
    EXPECT_EQ(faulty.exitCode, 2);
    EXPECT_EQ(faulty.out, "");
    const std::string file = kTableaux + "faulty.tableau";
    EXPECT_EQ(faulty.err, file + ": line 4: the correspondence lines \"0:0;1:1\" are not input:output pairs of "
                                 "integers separated by commas\n" +
                              file + ": line 5: the frequency \"many\" is not a whole number from 0 up\n" + file +
                              ": line 7: not a tableau line: \"constraint Dep\"\n");

    const std::vector<std::vector<std::string>> cases = {
        {"tableau"},
        {"tableau", "--rank"},
        {"tableau", kTableaux + "kat.tableau", kTableaux + "kat.tableau"},
        TableauArgs("kat.tableau", {"--format", "rtf"}),
        TableauArgs("kat.tableau", {"--format"}),
        TableauArgs("kat.tableau", {"--forms", "ipa"}),
        TableauArgs("kat.tableau", {"--forms", "typed"}),
        TableauArgs("kat.tableau", {"--format", "praat", "--forms", "typed"}),
        TableauArgs("kat.tableau", {"--format", "latex", "--forms", "typed"}),
        TableauArgs("kat.tableau", {"--bogus", "x"}),
        {"tableau", kTableaux + "kat.tableau", "--save-folder", kTableaux + "nowhere"},
        {"tableau", kTableaux + "kat.tableau", "--save-folder", kTableaux + "kat.tableau"},
        {"tableau", kTableaux + "kat.tableau", "--segments", "/nonexistent/segments.txt"},
        {"tableau", kTableaux + "kat.tableau", "--segments", kTableaux},
    };
    ExpectUsageErrors(cases, "usage: quillmark-cli tableau");
    const Result missing = RunCli(TableauArgs("none.tableau"));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("Cannot open file"), std::string::npos);
}

// The user guide shows the command as the program's usage does, and every
// format it names is one the program writes.
TEST(CliTableau, TheGuideNamesTheFormatsTheProgramWrites)
{
    const std::string guide = ReadFile(QM_SOURCE_DIR "/docs/help/H00016.htm");
    const Result usage = RunCli({"tableau"});
    const std::string command = usage.err.substr(usage.err.find("quillmark-cli tableau"));
    const std::string line = command.substr(0, command.find('\n'));
    EXPECT_NE(guide.find("<pre>" + line + "</pre>"), std::string::npos) << line;
    const size_t begin = line.find("--format ") + 9;
    std::string formats = line.substr(begin, line.find(']', begin) - begin);
    formats += '|';
    int written = 0;
    for (size_t at = 0, bar; (bar = formats.find('|', at)) != std::string::npos; at = bar + 1) {
        const std::string format = formats.substr(at, bar - at);
        const Result result = RunCli(TableauArgs("kat.tableau", {"--format", format}));
        EXPECT_EQ(result.exitCode, 0) << format << ": " << result.err;
        EXPECT_FALSE(result.out.empty()) << format;
        written += result.exitCode == 0;
    }
    EXPECT_EQ(written, 6);
}

TEST(CliTableau, WithoutASaveFolderTheProgramsSaveFolderIsUsed)
{
    Scratch folder;
    const fs::path binary = folder.path / "quillmark-cli";
    fs::copy_file(kBinary, binary);
    fs::copy_file(kSmallTable, folder.path / "segments.txt");
    fs::copy(kSave, folder.path / "save");
    const Result result = RunCli({"tableau", kTableaux + "kat.tableau", "--format", "tsv"}, binary.string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, ReadFile(kGolden + "tableau_kat_tsv.txt"));
}

// The number of loci that "run" lists for one candidate and saved constraint.
int SingleRunCount(const std::string& input, const std::string& output, const std::string& pairs,
                   const std::string& constraint)
{
    const Result run = RunCli({"run", "--segments", kSmallTable, "--input", input, "--output", output, "--corr", pairs,
                               "--constraint-tree", kSave + "/" + constraint + ".constraint"});
    EXPECT_EQ(run.exitCode, 0);
    const size_t begin = run.out.find("[violations]\n") + 13;
    const size_t end = run.out.find("[messages]\n");
    std::istringstream lines(run.out.substr(begin, end - begin));
    int loci = 0;
    for (std::string line; std::getline(lines, line);)
        loci += !line.empty() && line[0] != '\t';
    return loci;
}

TEST(CliTableau, EveryCountIsThatOfASingleViolationsRun)
{
    const Result result = RunCli(TableauArgs("kat.tableau", {"--format", "tsv"}));
    ASSERT_EQ(result.exitCode, 0);
    // The candidates of kat.tableau with their correspondence lines, in file order.
    const std::vector<std::vector<std::string>> rows = {
        {"kat", "kat", "0:0,1:1,2:2"}, {"kat", "ka", "0:0,1:1"}, {"kat", "kata", "0:0,1:1,2:2"},
        {"tak", "tak", "0:0,1:1,2:2"}, {"tak", "ak", "1:0,2:1"}, {"tak", "taka", "0:0,1:1,2:2"},
    };
    const std::vector<std::string> constraints = {"Max", "Dep", "NoT"};
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    int nonZero = 0;
    for (const std::vector<std::string>& row : rows) {
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream cells(line.substr(0, line.size() - 1)); // without the CR
        std::vector<std::string> fields;
        for (std::string field; std::getline(cells, field, '\t');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 6u) << line;
        EXPECT_EQ(fields[1], row[1]);
        for (size_t c = 0; c < constraints.size(); ++c) {
            const int count = std::stoi(fields[3 + c]);
            EXPECT_EQ(count, SingleRunCount(row[0], row[1], row[2], constraints[c]))
                << row[0] << " -> " << row[1] << ", " << constraints[c];
            nonZero += count > 0;
        }
    }
    EXPECT_GE(nonZero, 8);
}

} // namespace
