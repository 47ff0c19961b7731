// quillmark-cli generate as scripts see it: the candidate lines with the
// options above them, read back as a tableau and counted, what was left out
// on standard error, and unusable arguments refused.

#include "cli_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using namespace cli_test;

const std::string kSave = kData + "tableau/save";

// Splits text at newlines and drops a trailing CR from each line, so CRLF and LF output compare
// alike; a final newline adds no empty line, so "a\r\nb\n" gives {"a", "b"}.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Splits one line at tabs, keeping empty fields between tabs, so "candidate\t.ba;\t\t0" gives four
// fields with an empty third one; an empty line gives no fields at all.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    // getline yields nothing after a trailing tab, so the empty last field is added back: "a\tb\t"
    // gives {"a", "b", ""} and not two fields.
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

// The first line repeats the options with every default filled in, and the --change value is
// single-quoted because of its '>'. Each candidate line holds the typed form, its correspondence
// pairs and a frequency of 0.
TEST(CliGenerate, PrintsTheOptionsAndTheCandidateLines)
{
    const Result result = RunCli({"generate", "--input", "bad", "--change", "d>t"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The pairs count cells of the typed form, boundary marks included: in ".b{+a}d;" b is cell 1,
    // a cell 4 and d cell 6, so /d/ pairs as 2:6; in ".b{+a}{d};" the added brace moves it to 2:7.
    EXPECT_EQ(result.out,
              "# quillmark-cli generate --input bad --deletions 0 --insertions 0 --change 'd>t' --changes 1 "
              "--nucleus vocalic --onset 2 --coda 2 --coda-moras both --limit 5000\n"
              "candidate\t.b{+a}d;\t0:1,1:4,2:6\t0\n"
              "candidate\t.b{+a}{d};\t0:1,1:4,2:7\t0\n"
              "candidate\t.b{+a}t;\t0:1,1:4,2:6\t0\n"
              "candidate\t.b{+a}{t};\t0:1,1:4,2:7\t0\n");
}

// The lines under the input in a tableau file: every row converts with no
// finding (feet give each a head foot), and MAX and DEP count what the
// lines leave unpaired on either side.
TEST(CliGenerate, ItsLinesReadBackAsATableauAndCountAsTheirLinesSay)
{
    // One deletion and insertions of [a] or [ʔ] give candidates that leave input segments unpaired
    // or add unpaired output segments, so Max and Dep both get nonzero counts to check.
    const Result generated =
        RunCli({"generate", "--input", "kat", "--deletions", "1", "--insert", "a,?", "--feet", "--unparsed"});
    ASSERT_EQ(generated.exitCode, 0) << generated.err;
    TempFolder folder;
    const fs::path file = folder.path() / "generated.tableau";
    // The generated text is appended as it stands, its # lines included, under a header that names
    // the two constraints and the input kat.
    std::ofstream(file, std::ios::binary) << "Quillmark tableau 1\nconstraint\tMax\nconstraint\tDep\ninput\tkat\n"
                                          << generated.out;
    // The forms are typed, so each row's form cell can be compared with the form written on the
    // candidate line.
    const Result tableau =
        RunCli({"tableau", file.string(), "--save-folder", kSave, "--format", "tsv", "--forms", "typed"});
    ASSERT_EQ(tableau.exitCode, 0) << tableau.err;
    EXPECT_EQ(tableau.err, "");

    std::vector<std::vector<std::string>> candidates;
    for (const std::string& line : Lines(generated.out))
        if (line.rfind("candidate\t", 0) == 0)
            candidates.push_back(Fields(line));
    const std::vector<std::string> rows = Lines(tableau.out);
    // Each candidate gives exactly one row, in generation order, so rows[2 + k] belongs to
    // candidates[k].
    ASSERT_EQ(rows.size(), 2 + candidates.size()); // two header lines
    for (size_t k = 0; k < candidates.size(); ++k) {
        const std::string& row = candidates[k][1];
        const std::string& pairs = candidates[k][2];
        // There is one pair per comma plus one, and an empty field means no pairs: "0:1,1:4,2:6"
        // gives 3, and "" gives 0.
        const size_t lines = pairs.empty() ? 0 : std::count(pairs.begin(), pairs.end(), ',') + 1;
        // Every character that is not a boundary, prosody or stress mark counts as one segment:
        // ".b{+a}d;" gives b, a and d, so 3.
        const size_t segments = std::count_if(row.begin(), row.end(), [](char c) {
            return std::string(" +,;.(){}'").find(c) == std::string::npos;
        });
        const std::vector<std::string> fields = Fields(rows[2 + k]);
        ASSERT_EQ(fields.size(), 5u) << rows[2 + k];
        // Only the start of the cell is compared, as long as the form itself.
        EXPECT_EQ(fields[1].substr(0, row.size()), row);
        // The input /kat/ has three segments and each pair uses up one of them, so two pairs leave
        // Max at 1.
        EXPECT_EQ(fields[3], std::to_string(3 - lines)) << row;        // Max: input segments unpaired
        EXPECT_EQ(fields[4], std::to_string(segments - lines)) << row; // Dep: output segments unpaired
    }
}

// The basic syllable typology from the command line: the candidates of
// /pa/, /pat/, /apa/ and /at/ generated with up to two insertions of [ʔ] or
// [ə] (epenthesis repairs a missing onset and a coda, and /at/ needs both),
// counted by ONSET, NOCODA, MAX and DEP, give the four classic languages with
// their rankings: CV(C), (C)V(C), (C)V and CV.
TEST(CliGenerate, GeneratedCandidatesGiveTheFourClassicSyllableLanguages)
{
    TempFolder folder;
    const fs::path save = folder.path() / "save";
    // The save folder holds only the four constraints the tableau names: Onset and NoCoda from the
    // textbook data, Max and Dep from the shared save folder.
    fs::create_directories(save);
    for (const char* name : {"Onset", "NoCoda"})
        fs::copy_file(QM_SOURCE_DIR "/tests/workbench/data/textbook/" + std::string(name) + ".constraint",
                      save / (std::string(name) + ".constraint"));
    for (const char* name : {"Max", "Dep"})
        fs::copy_file(kSave + "/" + name + ".constraint", save / (std::string(name) + ".constraint"));

    // The four inputs are appended below, each under its own input line with a blank line before
    // it; no candidate is marked attested.
    std::string file = "Quillmark tableau 1\nconstraint\tOnset\nconstraint\tNoCoda\nconstraint\tMax\nconstraint\tDep\n";
    for (const char* input : {"pa", "pat", "apa", "at"}) {
        const Result generated = RunCli({"generate", "--input", input, "--insert", "?,@", "--insertions", "2",
                                         "--coda-moras", "nonmoraic"});
        ASSERT_EQ(generated.exitCode, 0) << generated.err;
        file += "\ninput\t" + std::string(input) + "\n" + generated.out;
    }
    const fs::path tableau = folder.path() / "syllables.tableau";
    std::ofstream(tableau, std::ios::binary) << file;

    const Result typology = RunCli({"tableau", tableau.string(), "--save-folder", save.string(), "--typology"});
    EXPECT_EQ(typology.exitCode, 0) << typology.err;
    // Each language lists the winner of every input in input order, then its strata from the top;
    // the last line gives the count.
    EXPECT_EQ(typology.out, "Language 1: /pa/ [pa], /pat/ [pat], /apa/ [a.pa], /at/ [at]\n"
                            "  Stratum 1: Max, Dep\n"
                            "  Stratum 2: Onset, NoCoda\n"
                            "\n"
                            "Language 2: /pa/ [pa], /pat/ [pat], /apa/ [ʔa.pa], /at/ [ʔat]\n"
                            "  Stratum 1: Onset, Max\n"
                            "  Stratum 2: Dep\n"
                            "  Stratum 3: NoCoda\n"
                            "\n"
                            "Language 3: /pa/ [pa], /pat/ [pa.tə], /apa/ [a.pa], /at/ [a.tə]\n"
                            "  Stratum 1: NoCoda, Max\n"
                            "  Stratum 2: Dep\n"
                            "  Stratum 3: Onset\n"
                            "\n"
                            "Language 4: /pa/ [pa], /pat/ [pa.tə], /apa/ [ʔa.pa], /at/ [ʔa.tə]\n"
                            "  Stratum 1: Onset, NoCoda, Max\n"
                            "  Stratum 2: Dep\n"
                            "\n"
                            "4 languages\n");
}

TEST(CliGenerate, SaysWhatWasLeftOutOnStandardErrorAndAboveTheLines)
{
    // The limit is a count of candidates: five are printed, and the 24 that would fit in a row are
    // reported.
    const Result limited = RunCli({"generate", "--input", "apa", "--insert", "?", "--limit", "5"});
    EXPECT_EQ(limited.exitCode, 0);
    EXPECT_EQ(limited.err, "Generation stopped at the limit of 5 candidates; 24 fit in a row.\n");
    const std::vector<std::string> lines = Lines(limited.out);
    // The options line, the note about the limit and the five candidates make seven lines; the
    // note is the second line.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "# Generation stopped at the limit of 5 candidates; 24 fit in a row.");

    // An input of 18 segments, with onsets and codas of at most one segment, yields candidates
    // whose typed forms exceed the 50 cells of a row. Those 57 are left out and seven remain,
    // below two lines above them.
    const Result wide =
        RunCli({"generate", "--input", "patpatpatpatpatpat", "--onset", "1", "--coda", "1", "--coda-moras", "both"});
    EXPECT_EQ(wide.exitCode, 0);
    EXPECT_EQ(wide.err, "57 candidates would not fit the 50 cells of a row: left out.\n");
    EXPECT_EQ(Lines(wide.out).size(), 2u + 7u);

    // Nothing to print: exit 1, the reason on standard error.
    const Result none = RunCli({"generate", "--input", "pt", "--coda", "0"});
    // Exit 1 is kept for a run that has nothing to print, apart from exit 2 for unusable
    // arguments.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "quillmark-cli: the input /pt/ gives no candidate with these options.\n"
                        "1 of 1 segment string without a syllabification (no nucleus, or more segments next to a "
                        "nucleus than an onset and a coda hold) gave no candidate.\n");
}

TEST(CliGenerate, RefusesUnusableArgumentsWithTwo)
{
    // Most cases fault one option: no --input, a missing value or a stray word, a count that is
    // not a number or over 50, a repeated or multi-symbol insertion, --insertions without
    // --insert, a change without '>' or onto itself, an unknown value for an option, --unparsed or
    // --heads without --feet, a limit of 0 or past the integer range, 51 cells, an empty input
    // with --feet, a leading space, an unreadable table, or an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {"generate"},
        {"generate", "--deletions", "1"},
        {"generate", "--input"},
        {"generate", "--input", "pa", "pa"},
        {"generate", "--input", "pa", "--deletions", "one"},
        {"generate", "--input", "pa", "--deletions", "51"},
        {"generate", "--input", "pa", "--insert", "?,?"},
        {"generate", "--input", "pa", "--insert", "??"},
        {"generate", "--input", "pa", "--insertions", "1"},
        {"generate", "--input", "pa", "--insert", "I"},
        {"generate", "--input", "pa", "--change", "dt"},
        {"generate", "--input", "pa", "--change", "d>d"},
        {"generate", "--input", "pa", "--coda-moras", "some"},
        {"generate", "--input", "pa", "--heads", "up", "--feet"},
        {"generate", "--input", "pa", "--unparsed"},
        {"generate", "--input", "pa", "--heads", "left"},
        {"generate", "--input", "pa", "--nucleus", "vowel"},
        {"generate", "--input", "pa", "--limit", "0"},
        {"generate", "--input", "pa", "--limit", "99999999999"},
        {"generate", "--input", std::string(51, 'a')},
        {"generate", "--input", "", "--feet"},
        {"generate", "--input", " pa"},
        {"generate", "--input", "pa", "--segments", "/nonexistent/segments.txt"},
        {"generate", "--input", "pa", "--bogus", "x"},
    };
    ExpectUsageErrors(cases, "usage: quillmark-cli generate");
    // The sentence names what is wrong.
    EXPECT_EQ(Lines(RunCli({"generate", "--input", "pa", "--change", "dt"}).err).front(),
              "quillmark-cli: --change: \"dt\" is not a change a>b of one segment symbol into another");
    // front() takes only the first line of standard error, so the sentence is compared and
    // whatever follows it is not.
    EXPECT_EQ(Lines(RunCli({"generate", "--input", "pa", "--nucleus", "vowel"}).err).front(),
              "quillmark-cli: No segment of the segment table has + for the nucleus feature \"vowel\".");
}

} // namespace
