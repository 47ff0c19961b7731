// quillmark-cli tableau as scripts see it: each format compared byte for byte
// with golden files, the exit statuses, and every count the same as a single
// violations run of the same candidate and saved constraint.

#include "cli_harness.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace cli_test;

// All tableau files under test are read from here, and their saved constraints from the save
// folder inside it.
const std::string kTableaux = kData + "tableau/";
const std::string kSave = kTableaux + "save";

// The test's extra arguments come after the fixed ones. Because a repeated option keeps its last
// value, "--format tsv --format text" gives the text output.
std::vector<std::string> TableauArgs(const std::string& file, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments{"tableau", kTableaux + file, "--save-folder", kSave, "--segments", kSmallTable};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A tableau file of the header line and the text, written in the folder.
fs::path WrittenTableau(const TempFolder& folder, const std::string& name, const std::string& text)
{
    const fs::path file = folder.path() / name;
    std::ofstream(file, std::ios::binary) << "Quillmark tableau 1\n" << text;
    return file;
}

Result RunTableauFile(const fs::path& file)
{
    // Only the file changes between calls; the save folder and the segment table stay the shared
    // ones.
    return RunCli({"tableau", file.string(), "--save-folder", kSave, "--segments", kSmallTable});
}

// Every candidate of kat.tableau is a syllabified form without a head foot:
// a warning that does not stop its counts, on standard error in every format.
const std::string kKatWarnings = "warning: input /kat/, candidate [kat]: output: No head feet specified\n"
                                 "warning: input /kat/, candidate [ka]: output: No head feet specified\n"
                                 "warning: input /kat/, candidate [kata]: output: No head feet specified\n"
                                 "warning: input /tak/, candidate [tak]: output: No head feet specified\n"
                                 "warning: input /tak/, candidate [ak]: output: No head feet specified\n"
                                 "warning: input /tak/, candidate [taka]: output: No head feet specified\n";

// The head checks' findings on prosody.tableau's candidates, typed as in the file.
const std::string kProsodyWarnings =
    "warning: input /pat/, candidate [(.'pa;.t@;)]: output: Every syllable must have one and only one head mora\n"
    "warning: input /pat/, candidate [.'pat;]: output: No head feet specified\n"
    "warning: input /pat/, candidate [.'pat;]: output: Every syllable must have one and only one head mora\n"
    "warning: input /pat/, candidate [.'pa;t]: output: No head feet specified\n"
    "warning: input /pat/, candidate [.'pa;t]: output: Every syllable must have one and only one head mora\n"
    "warning: input /pat/, candidate [(.'pa;)]: output: Every syllable must have one and only one head mora\n"
    "warning: input /pa$/, candidate [(.'pa;.,$a;)]: output: Every foot must have one and only one head syllable\n"
    "warning: input /pa$/, candidate [(.'pa;.,$a;)]: output: Every syllable must have one and only one head mora\n"
    "warning: input /pa$/, candidate [.'pa;]: output: No head feet specified\n"
    "warning: input /pa$/, candidate [.'pa;]: output: Every syllable must have one and only one head mora\n"
    "warning: input /pa$/, candidate [.{+pa};]: output: No head feet specified\n";

TEST(CliTableau, EachFormatMatchesItsGoldenFile)
{
    // Each case is a golden file, the arguments and the warnings its tableau gives. Some golden
    // files serve two argument lists: asking for transcriptions matches the csv default, and a
    // later --format text overrides tsv.
    const std::vector<GoldenCase> cases = {
        {"tableau_kat_text.txt", TableauArgs("kat.tableau"), kKatWarnings},
        {"tableau_kat_text.txt", TableauArgs("kat.tableau", {"--format", "tsv", "--format", "text"}), kKatWarnings},
        {"tableau_kat_tsv.txt", TableauArgs("kat.tableau", {"--format", "tsv"}), kKatWarnings},
        {"tableau_kat_csv.txt", TableauArgs("kat.tableau", {"--format", "csv"}), kKatWarnings},
        {"tableau_kat_praat.txt", TableauArgs("kat.tableau", {"--format", "praat"}), kKatWarnings},
        {"tableau_kat_latex.txt", TableauArgs("kat.tableau", {"--format", "latex"}), kKatWarnings},
        // Ranked by demotion: the strata, then the columns in their order.
        {"tableau_kat_rank.txt", TableauArgs("kat.tableau", {"--rank"}), kKatWarnings},
        {"tableau_kat_rank_csv.txt", TableauArgs("kat.tableau", {"--format", "csv", "--rank"}), kKatWarnings},
        {"tableau_kat_html.txt", TableauArgs("kat.tableau", {"--format", "html"}), kKatWarnings},
        // Two strata: a dashed rule between the constraints of the first, one ranking value for both.
        {"tableau_kat_rank_latex.txt", TableauArgs("kat.tableau", {"--format", "latex", "--rank"}), kKatWarnings},
        {"tableau_kat_rank_praat.txt", TableauArgs("kat.tableau", {"--format", "praat", "--rank"}), kKatWarnings},
        // Syllables, stress, feet, moras and an affricate: transcriptions, or the typed forms when asked.
        {"tableau_prosody_text.txt", TableauArgs("prosody.tableau"), kProsodyWarnings},
        {"tableau_prosody_csv.txt", TableauArgs("prosody.tableau", {"--format", "csv"}), kProsodyWarnings},
        {"tableau_prosody_csv.txt", TableauArgs("prosody.tableau", {"--format", "csv", "--forms", "transcription"}), kProsodyWarnings},
        {"tableau_prosody_tsv_typed.txt", TableauArgs("prosody.tableau", {"--format", "tsv", "--forms", "typed"}), kProsodyWarnings},
        // The languages, each with its strata, then their count; identical candidates as one outcome.
        {"tableau_kat_typology.txt", TableauArgs("kat.tableau", {"--typology"}), kKatWarnings},
        {"tableau_kat_typology_tsv.txt", TableauArgs("kat.tableau", {"--typology", "--format", "tsv"}), kKatWarnings},
        {"tableau_kat_typology_csv.txt", TableauArgs("kat.tableau", {"--format", "csv", "--typology"}), kKatWarnings},
        {"tableau_prosody_typology.txt", TableauArgs("prosody.tableau", {"--typology"}), kProsodyWarnings},
        {"tableau_prosody_typology_tsv_typed.txt",
         TableauArgs("prosody.tableau", {"--typology", "--format", "tsv", "--forms", "typed"}), kProsodyWarnings},
        // The bounded candidates named above the tables, which leave them out.
        {"tableau_kat_contenders.txt", TableauArgs("kat.tableau", {"--contenders"}), kKatWarnings},
    };
    ExpectGoldenReports(cases);
}

// The same lines as without --contenders, less those of [kata] and [taka];
// what is left out is named on standard error beside a format for tools.
TEST(CliTableau, ContendersLeaveTheBoundedCandidatesOutOfEveryFormat)
{
    // Only an attested candidate is marked attested, with its frequency; [taka] has no such note.
    const std::string bounded = "Harmonically bounded, left out:\n"
                                "  /kat/ [kata]: bounded by [kat], attested (frequency 1)\n"
                                "  /tak/ [taka]: bounded by [tak]\n";
    for (const char* format : {"tsv", "csv"}) {
        const Result all = RunCli(TableauArgs("kat.tableau", {"--format", format}));
        const Result contenders = RunCli(TableauArgs("kat.tableau", {"--format", format, "--contenders"}));
        EXPECT_EQ(contenders.exitCode, 0) << format;
        EXPECT_EQ(contenders.err, kKatWarnings + bounded) << format;
        std::istringstream lines(all.out);
        std::string expected;
        // The expected output is the full output without every line that names kata or taka.
        // Neither string occurs in the lines of [kat], [ka], [tak] or [ak], so only the two
        // bounded rows are dropped.
        for (std::string line; std::getline(lines, line);)
            if (line.find("kata") == std::string::npos && line.find("taka") == std::string::npos)
                expected += line + "\n";
        EXPECT_EQ(contenders.out, expected) << format;
        // This makes sure lines were really dropped, so the equality above is not met by an
        // unchanged output.
        EXPECT_NE(all.out, expected) << format;
    }
}

// The ranking is found on every candidate: an attested winner that is
// bounded still has no ranking, although the tables leave it out.
TEST(CliTableau, ContendersWithRankRankTheWholeTableau)
{
    TempFolder folder;
    // [kata] is attested with frequency 3 and [kat] is not. [kata] adds an unpaired segment and
    // has the same one t, so [kat] bounds it and no ranking can make it win.
    const fs::path file = WrittenTableau(folder, "bounded.tableau",
                                         "constraint\tMax\nconstraint\tDep\nconstraint\tNoT\ninput\tkat\n"
                                         "candidate\tkat\t0:0,1:1,2:2\t0\ncandidate\tkata\t0:0,1:1,2:2\t3\n");
    const Result result =
        RunCli({"tableau", file.string(), "--save-folder", kSave, "--segments", kSmallTable, "--rank", "--contenders"});
    // Exit 3 means no ranking was found, even though the table was still printed.
    EXPECT_EQ(result.exitCode, 3);
    const std::string noRanking =
        "No ranking exists: for the input /kat/ no ranking makes the attested [kata] better than [kat].\n";
    EXPECT_NE(result.err.find(noRanking), std::string::npos) << result.err;
    // Standard output begins with the same sentence as standard error, then the bounded list with
    // the attested frequency 3, each followed by a blank line.
    EXPECT_EQ(result.out.find(noRanking + "\nHarmonically bounded, left out:\n"
                                          "  /kat/ [kata]: bounded by [kat], attested (frequency 3)\n\n"),
              0u)
        << result.out;
    // The bounded [kata] gets no row in the ranked table.
    EXPECT_EQ(result.out.find("  kata "), std::string::npos) << result.out;
}

TEST(CliTableau, ATypologyOfFailedCellsPrintsNothingAndExitsWithOne)
{
    for (const char* format : {"text", "tsv", "csv"}) {
        // A typology needs every cell counted, so one missing constraint gives no output in any
        // format.
        const Result result = RunCli(TableauArgs("failing.tableau", {"--typology", "--format", format}));
        EXPECT_EQ(result.exitCode, 1) << format;
        EXPECT_EQ(result.out, "") << format;
        EXPECT_NE(result.err.find("constraint Ident: Constraint not found!\n"), std::string::npos) << format;
    }
}

TEST(CliTableau, AutoLinesGiveTheOutputOfTheLinesWrittenOut)
{
    for (const char* format : {"text", "tsv", "csv", "praat", "latex"}) {
        const Result written = RunCli(TableauArgs("kat.tableau", {"--format", format}));
        // kat_auto.tableau must give the same tables and warnings as kat.tableau, in every format
        // compared here.
        const Result automatic = RunCli(TableauArgs("kat_auto.tableau", {"--format", format}));
        EXPECT_EQ(automatic.exitCode, 0) << format << ": " << automatic.err;
        EXPECT_EQ(automatic.out, written.out) << format;
        EXPECT_EQ(automatic.err, written.err) << format;
    }
    // With no --format the text golden file is matched, so text is the default.
    EXPECT_EQ(RunCli(TableauArgs("kat_auto.tableau")).out, ReadFile(kGolden + "tableau_kat_text.txt"));
}

TEST(CliTableau, NoRankingIsNamedInTheTableAndOnStandardErrorAndExitsWithThree)
{
    // The ranked tableau is still printed to stdout, matching its golden file, and the exit status
    // still reports the failure.
    const Result result = RunCli(TableauArgs("inconsistent.tableau", {"--rank"}));
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, ReadFile(kGolden + "tableau_inconsistent_rank.txt"));
    // inconsistent.tableau has four candidates, so four warnings come before the sentence.
    EXPECT_EQ(result.err,
              "warning: input /kat/, candidate [kat]: output: No head feet specified\n"
              "warning: input /kat/, candidate [ka]: output: No head feet specified\n"
              "warning: input /tak/, candidate [tak]: output: No head feet specified\n"
              "warning: input /tak/, candidate [ak]: output: No head feet specified\n"
              "No ranking exists: for the input /kat/ no ranking makes the attested [kat] better than [ka].\n");
    for (const char* format : {"tsv", "csv", "praat", "latex", "html"}) {
        const Result other = RunCli(TableauArgs("inconsistent.tableau", {"--rank", "--format", format}));
        EXPECT_EQ(other.exitCode, 3) << format;
        EXPECT_EQ(other.err, result.err) << format;
    }
    // The message writes the forms as transcriptions, as the tableau does.
    const Result prosody = RunCli(TableauArgs("prosody_inconsistent.tableau", {"--rank", "--format", "csv"}));
    EXPECT_EQ(prosody.exitCode, 3);
    EXPECT_EQ(prosody.err, kProsodyWarnings + "No ranking exists: for the input /pat/ no ranking makes the attested "
                                              "[(\xCB\x88pa.t\xC9\x99)] better than [\xCB\x88pat].\n");
}

TEST(CliTableau, AFailedColumnOrRowPrintsNothingAndExitsWithOne)
{
    for (const char* format : {"text", "tsv", "csv", "praat", "latex"}) {
        // Counting stops at the first faulty column or row, so stdout stays empty in every format,
        // whether the fault is a missing constraint or an unbalanced mora brace in a candidate.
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
    // The read goes on after a faulty line, so all three faults in faulty.tableau are reported,
    // and no output is printed.
    const Result faulty = RunCli(TableauArgs("faulty.tableau"));
    EXPECT_EQ(faulty.exitCode, 2);
    EXPECT_EQ(faulty.out, "");
    const std::string file = kTableaux + "faulty.tableau";
    EXPECT_EQ(faulty.err, file + ": line 4: the correspondence lines \"0:0;1:1\" are not input:output pairs of "
                                 "integers separated by commas\n" +
                              file + ": line 5: the frequency \"many\" is not a whole number from 0 up\n" + file +
                              ": line 7: not a tableau line: \"constraint Dep\"\n");

    // Typed forms are refused in the default text format and in praat and latex. A typology
    // refuses --rank, --contenders and any format but text, tsv or csv. The save folder must be an
    // existing folder, and the segment table a readable file.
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
        // The typology is printed instead of the tableau, as text, tsv or csv.
        TableauArgs("kat.tableau", {"--typology", "--rank"}),
        TableauArgs("kat.tableau", {"--contenders", "--typology"}),
        TableauArgs("kat.tableau", {"--typology", "--format", "praat"}),
        TableauArgs("kat.tableau", {"--typology", "--format", "latex"}),
        TableauArgs("kat.tableau", {"--typology", "--format", "html"}),
        TableauArgs("kat.tableau", {"--typology", "--forms", "typed"}),
        {"tableau", kTableaux + "kat.tableau", "--save-folder", kTableaux + "nowhere"},
        {"tableau", kTableaux + "kat.tableau", "--save-folder", kTableaux + "kat.tableau"},
        {"tableau", kTableaux + "kat.tableau", "--segments", "/nonexistent/segments.txt"},
        {"tableau", kTableaux + "kat.tableau", "--segments", kTableaux},
    };
    ExpectUsageErrors(cases, "usage: quillmark-cli tableau");
    // A tableau file that cannot be opened is also a usage fault, with exit 2.
    const Result missing = RunCli(TableauArgs("none.tableau"));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("Cannot open file"), std::string::npos);
}

// The user guide shows the command as the program's usage does, and every
// format it names is one the program writes.
TEST(CliTableau, TheGuideNamesTheFormatsTheProgramWrites)
{
    const std::string guide = ReadFile(QM_SOURCE_DIR "/docs/help/H00016.htm");
    // With no tableau FILE the run is refused and the usage text goes to standard error; its
    // "quillmark-cli tableau" line is the one the guide must show inside <pre> tags.
    const Result usage = RunCli({"tableau"});
    const std::string command = usage.err.substr(usage.err.find("quillmark-cli tableau"));
    const std::string line = command.substr(0, command.find('\n'));
    EXPECT_NE(guide.find("<pre>" + line + "</pre>"), std::string::npos) << line;
    // 9 is the length of "--format ". What follows, up to the next ']', is the formats separated
    // by bars, such as "text|tsv|csv|praat|latex|html".
    const size_t begin = line.find("--format ") + 9;
    std::string formats = line.substr(begin, line.find(']', begin) - begin);
    // The added bar ends the last name like the others, so the loop below also takes it.
    formats += '|';
    int written = 0;
    for (size_t at = 0, bar; (bar = formats.find('|', at)) != std::string::npos; at = bar + 1) {
        const std::string format = formats.substr(at, bar - at);
        const Result result = RunCli(TableauArgs("kat.tableau", {"--format", format}));
        EXPECT_EQ(result.exitCode, 0) << format << ": " << result.err;
        EXPECT_FALSE(result.out.empty()) << format;
        written += result.exitCode == 0;
    }
    // Six formats must both be named and be written successfully.
    EXPECT_EQ(written, 6);
}

TEST(CliTableau, WithoutASaveFolderTheProgramsSaveFolderIsUsed)
{
    TempFolder folder;
    // The copied program finds segments.txt and the save folder beside itself, since neither
    // --segments nor --save-folder is given.
    const fs::path binary = folder.path() / "quillmark-cli";
    fs::copy_file(kBinary, binary);
    fs::copy_file(kSmallTable, folder.path() / "segments.txt");
    fs::copy(kSave, folder.path() / "save");
    const Result result = RunCli({"tableau", kTableaux + "kat.tableau", "--format", "tsv"}, binary.string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, ReadFile(kGolden + "tableau_kat_tsv.txt"));
}

// Without a segment table every feature count would be 0 and read as a result.
TEST(CliTableau, NoCountWithoutASegmentTableThatHasASegmentLine)
{
    TempFolder folder;
    const fs::path empty = folder.path() / "empty.txt";
    const fs::path comments = folder.path() / "comments.txt";
    std::ofstream(empty).close();
    std::ofstream(comments) << "# no segments here\n\n";
    // An empty file, a file with only comments and blank lines, and a tableau file used as a table
    // are each refused, because none holds a segment line.
    for (const fs::path& table : {empty, comments, fs::path(kTableaux + "kat.tableau")}) {
        const Result result = RunCli({"tableau", kTableaux + "kat.tableau", "--save-folder", kSave, "--segments",
                                      table.string()});
        EXPECT_EQ(result.exitCode, 2) << table;
        EXPECT_EQ(result.out, "") << table;
        EXPECT_NE(result.err.find("--segments: \"" + table.string() + "\" holds no segment line"), std::string::npos)
            << result.err;
    }

    // No segments.txt beside the program, then one without a segment line.
    const fs::path binary = folder.path() / "quillmark-cli";
    fs::copy_file(kBinary, binary);
    const std::vector<std::string> arguments{"tableau", kTableaux + "kat.tableau", "--save-folder", kSave};
    // With no segments.txt beside the copied program the message names the path it looked for.
    const Result missing = RunCli(arguments, binary.string());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "No segment table: \"" + (folder.path() / "segments.txt").string() +
                               "\" cannot be read and no --segments FILE was given.\n");
    fs::copy_file(comments, folder.path() / "segments.txt");
    const Result blank = RunCli(arguments, binary.string());
    EXPECT_EQ(blank.exitCode, 2);
    EXPECT_EQ(blank.out, "");
    EXPECT_NE(blank.err.find("holds no segment line"), std::string::npos) << blank.err;
}

// The tableau FILE is read once, as --segments is: a pipe the shell opens works.
TEST(CliTableau, TheTableauFileMayBeAPipeTheShellOpens)
{
    // The same options follow the file in both command lines; one opens the file by process
    // substitution and the other pipes it to /dev/stdin, so either way the file is a pipe that can
    // be read once.
    const std::string tail = " --save-folder " + ShellQuote(kSave) + " --segments " + ShellQuote(kSmallTable) +
                             " --format tsv";
    const std::string cli = ShellQuote(kBinary) + " tableau ";
    const std::string file = ShellQuote(kTableaux + "kat.tableau");
    for (const std::string& line : {cli + "<(cat " + file + ")" + tail, "cat " + file + " | " + cli + "/dev/stdin" + tail}) {
        // RunBash is needed because <(...) is bash syntax.
        const Result result = RunBash(line);
        EXPECT_EQ(result.exitCode, 0) << line << "\n" << result.err;
        EXPECT_EQ(result.out, ReadFile(kGolden + "tableau_kat_tsv.txt")) << line;
    }
}

TEST(CliTableau, ManyBadLinesGiveTwentyFaultsAndHowManyMore)
{
    TempFolder folder;
    std::string lines;
    for (int i = 0; i < 100000; ++i)
        lines += "bad\n";
    const fs::path file = WrittenTableau(folder, "bad.tableau", lines);
    const Result result = RunTableauFile(file);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    std::string expected;
    for (int line = 2; line <= 21; ++line)
        expected += file.string() + ": line " + std::to_string(line) + ": not a tableau line: \"bad\"\n";
    expected += file.string() + ": and 99980 more\n";
    EXPECT_EQ(result.err, expected);
}

TEST(CliTableau, ATableauOverTheLargestSizeIsRefusedAtOnce)
{
    TempFolder folder;
    std::string lines;
    for (int c = 0; c < 5001; ++c)
        lines += "constraint\tC" + std::to_string(c) + "\n";
    // 5001 constraints exceed the limit of 5000 even with a single candidate, whose empty pairs
    // field gives an empty third column.
    const fs::path file = WrittenTableau(folder, "wide.tableau", lines + "input\tpat\ncandidate\tpat\t\t1\n");
    const Result result = RunTableauFile(file);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, file.string() +
                              ": The tableau is too large: it has 5001 constraints and 1 candidates. A tableau may have "
                              "at most 5000 constraints, 100000 candidates and 25000000 cells (constraints times "
                              "candidates).\n");
}

// Names reach the terminal with their control bytes escaped, in every message.
TEST(CliTableau, ControlBytesInNamesAreShownEscaped)
{
    TempFolder folder;
    const fs::path file = WrittenTableau(folder, "coloured.tableau",
                                         "constraint\tMax\nconstraint\tRed\x1b[31m\n"
                                         "input\tkat\ncandidate\tkat\t0:0,1:1,2:2\t1\n");
    // The unknown constraint name gives exit 1 and is shown with its escape byte written as \x1b.
    const Result missing = RunTableauFile(file);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "constraint Red\\x1b[31m: Constraint not found!\n");
    // The bad format is refused before any file or save folder is used, and even in that message
    // the escape byte never reaches standard error raw.
    const Result option = RunCli({"tableau", file.string(), "--format", "\x1b[2J"});
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_EQ(option.err.find('\x1b'), std::string::npos);
    EXPECT_NE(option.err.find("unknown format \"\\x1b[2J\""), std::string::npos) << option.err;
}

TEST(CliTableau, CorrespondenceLinesOutsideTheRowsExitWithTwoNamingTheLine)
{
    TempFolder folder;
    const fs::path file = WrittenTableau(folder, "pairs.tableau",
                                         "constraint\tMax\ninput\tkat\n"
                                         "candidate\tkat\t0:0,1:1,2:2\t1\ncandidate\tka\t999999:0\t0\n");
    const Result result = RunTableauFile(file);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, file.string() + ": line 5: the correspondence line \"999999:0\" does not join a cell of "
                                          "the input (3 cells) to one of the candidate (2 cells)\n");
}

// The number of loci that "run" lists for one candidate and saved constraint.
int SingleRunCount(const std::string& input, const std::string& output, const std::string& pairs,
                   const std::string& constraint)
{
    // No --constraint is given, so the saved constraint tree alone is matched against the
    // candidate and its pairs.
    const Result run = RunCli({"run", "--segments", kSmallTable, "--input", input, "--output", output, "--corr", pairs,
                               "--constraint-tree", kSave + "/" + constraint + ".constraint"});
    EXPECT_EQ(run.exitCode, 0);
    // 13 is the length of "[violations]\n", so the section starts just after its header and ends
    // at the [messages] header.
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
    // Two getline calls skip the two header lines of the tsv output.
    std::getline(lines, line);
    std::getline(lines, line);
    int nonZero = 0;
    for (const std::vector<std::string>& row : rows) {
        ASSERT_TRUE(std::getline(lines, line));
        // tsv lines end in CR before the LF, so the last character is dropped before splitting.
        std::istringstream cells(line.substr(0, line.size() - 1)); // without the CR
        std::vector<std::string> fields;
        for (std::string field; std::getline(cells, field, '\t');)
            fields.push_back(field);
        // A row has six fields: the form is field 1, and fields 3 to 5 hold the counts for Max,
        // Dep and NoT in that order.
        ASSERT_EQ(fields.size(), 6u) << line;
        EXPECT_EQ(fields[1], row[1]);
        for (size_t c = 0; c < constraints.size(); ++c) {
            const int count = std::stoi(fields[3 + c]);
            EXPECT_EQ(count, SingleRunCount(row[0], row[1], row[2], constraints[c]))
                << row[0] << " -> " << row[1] << ", " << constraints[c];
            nonZero += count > 0;
        }
    }
    // The six rows must give at least eight nonzero counts, so the agreement is not only zeros on
    // both sides: [ka] and [ak] miss a segment, [kata] and [taka] add one, and four candidates
    // have a t.
    EXPECT_GE(nonZero, 8);
}

} // namespace
