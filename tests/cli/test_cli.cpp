// quillmark-cli as scripts see it: the report on stdout compared byte for
// byte with golden files, and usage errors with exit code 2.

#include "cli_harness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace cli_test;

const std::string kEmptyTree = "Nodes\nPrecedence\nImmediate Precedence\nDominance\nImmediate Dominance\nK\nG\n";

TEST(CliGolden, ReportsMatchTheGoldenFiles)
{
    const std::vector<GoldenCase> cases = {
        // The start-up state converted: nothing but the empty output's head warning.
        {"empty.txt", {"run"}},
        // The shipped table beside the program.
        {"shipped_table.txt", {"run", "--input", "pa", "--output", "ba", "--constraint", "b", "--corr", "0:0,1:1"}},
        {"ta_ta.txt",
         {"run", "--segments", kSmallTable, "--input", "ta", "--output", "ta", "--constraint", "ta", "--corr", "0:0,1:1"}},
        // An unbalanced input stops the conversion: the later trees keep the start-up state.
        {"stop_at_input.txt",
         {"run", "--segments", kSmallTable, "--input", "{ta", "--output", "ta", "--constraint", "t"}},
        // Prosody, a removed line, an O node and an I node; a constraint with an O.
        {"prosody_placeholders.txt",
         {"run", "--segments", kSmallTable, "--input", "tak", "--output", "(.'{+ta};)", "--constraint", "{+t}O",
          "--corr", "0:5,-1:-1,1:6"}},
        // Blank cells: the input keeps inner ones as gaps but is trimmed, so its
        // positions no longer match the columns and neither line ties two
        // segments; the constraint closes up.
        {"gaps.txt",
         {"run", "--segments", kSmallTable, "--input", " t a", "--output", "ta", "--constraint", "t  a", "--corr",
          "1:0,3:1"}},
        // The constraint tree read from a file replaces the converted constraint before matching.
        {"constraint_tree.txt",
         {"run", "--segments", kSmallTable, "--input", "ta", "--output", "ta", "--constraint", "k",
          "--constraint-tree", kData + "voiced.constraint"}},
    };
    ExpectGoldenReports(cases);
}

TEST(CliGolden, MissingSegmentTableIsAMessageAndNothingIsCreatedBesideTheProgram)
{
    TempFolder folder;
    const fs::path binary = folder.path() / "quillmark-cli";
    fs::copy_file(kBinary, binary);
    fs::permissions(binary, fs::perms::owner_all);
    const Result result = RunCli({"run", "--input", "ta"}, binary.string());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, ReadFile(kGolden + "missing_segments.txt"));
    // Only the program itself is in its folder afterwards.
    std::vector<fs::path> entries(fs::directory_iterator(folder.path()), fs::directory_iterator{});
    EXPECT_EQ(entries, std::vector<fs::path>{binary});
}

TEST(CliOptions, RepeatedOptionsKeepTheLastAndEmptyValuesAreAllowed)
{
    // Only the last --segments file is read, so an unreadable earlier one does no harm.
    const Result repeated = RunCli({"run", "--segments", "/nonexistent/segments.txt", "--segments", kSmallTable,
                                    "--constraint-tree", "/nonexistent/x.constraint", "--input", "xx", "--input", "ta",
                                    "--output", "(", "--output", "ta", "--constraint", "", "--constraint", "ta",
                                    "--corr", "9:9", "--corr", "0:0,1:1", "--constraint-tree",
                                    kData + "voiced.constraint"});
    EXPECT_EQ(repeated.exitCode, 0) << repeated.err;
    EXPECT_EQ(repeated.out, ReadFile(kGolden + "ta_ta_voiced_tree.txt"));

    const Result empty = RunCli({"run", "--segments", kSmallTable, "--input", "", "--output", "", "--constraint", "",
                                 "--corr", ""});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, ReadFile(kGolden + "empty.txt"));
}

TEST(CliOptions, AcceptsFiftyCellsAndTheWholeIntegerRange)
{
    const std::string fifty(50, 't');
    const Result full = RunCli({"run", "--segments", kSmallTable, "--input", fifty, "--output", fifty, "--constraint",
                                fifty, "--corr", "-2147483648:2147483647,49:49,0:-1"});
    EXPECT_EQ(full.exitCode, 0) << full.err;
    EXPECT_NE(full.out.find("\t50: ROOT\n"), std::string::npos);
    EXPECT_NE(full.out.find("\t50 K 50\n"), std::string::npos);
    EXPECT_EQ(full.out.find("\t1 K 1\n"), std::string::npos); // 0:-1 names no output segment
}

TEST(CliOptions, AnyByteInALineConvertsOrIsReported)
{
    std::string bytes;
    for (int code = 1; code < 256; ++code)
        bytes.push_back(static_cast<char>(code));
    for (size_t start = 0; start < bytes.size(); start += 50) {
        const std::string line = bytes.substr(start, 50);
        const Result result = RunCli({"run", "--input", line, "--output", line, "--constraint", line});
        EXPECT_EQ(result.exitCode, 0) << start;
        EXPECT_EQ(result.out.rfind("[input]\n", 0), 0u) << start;
        EXPECT_NE(result.out.find("\n[messages]\n"), std::string::npos) << start;
    }
}

TEST(CliUsage, UnusableArgumentsExitWithTwoAndPrintNothingOnStdout)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"convert"},
        {"--input", "ta"},
        {"run", "--bogus", "x"},
        {"run", "--input"},
        {"run", "ta"},
        {"run", "--input=ta"},
        {"run", "--input", std::string(51, 't')},
        {"run", "--constraint", std::string(51, ' ')},
        {"run", "--corr", "0:0,"},
        {"run", "--corr", ","},
        {"run", "--corr", "0;0"},
        {"run", "--corr", "0"},
        {"run", "--corr", "a:1"},
        {"run", "--corr", "1:2:3"},
        {"run", "--corr", "2147483648:0"},
        {"run", "--corr", "0:-2147483649"},
        {"run", "--corr", " 1:1"},
        {"run", "--corr", "+1:1"},
        {"run", "--corr", "1:"},
        {"run", "--corr", "-:1"},
        {"run", "--segments", "/nonexistent/segments.txt"},
        {"run", "--segments", kSmallTable, "--segments", "/nonexistent/segments.txt"},
        {"run", "--segments", QM_SOURCE_DIR "/tests/cli/data"},
        {"run", "--constraint-tree", "/nonexistent/x.constraint"},
    };
    ExpectUsageErrors(cases, "usage: quillmark-cli run");
}

// ---- Files given on the command line --------------------------------------------

TEST(CliFiles, TheConstraintTreeIsReadOnceSoPipesCanGiveIt)
{
    const std::string run = ShellQuote(kBinary) + " run --segments " + ShellQuote(kSmallTable) +
                            " --input ta --output ta --constraint k --constraint-tree ";
    const std::string tree = ShellQuote(kData + "voiced.constraint");
    for (const std::string& commandLine : {run + "<(cat " + tree + ")", "cat " + tree + " | " + run + "/dev/stdin"}) {
        const Result result = RunBash(commandLine);
        EXPECT_EQ(result.exitCode, 0) << commandLine << "\n" << result.err;
        EXPECT_EQ(result.out, ReadFile(kGolden + "constraint_tree.txt")) << commandLine;
    }
}

TEST(CliFiles, TheSegmentTableIsReadWithoutWritingACopy)
{
    // A table far larger than the files this run may write (ulimit -f, in
    // kilobytes): a copy of it anywhere would stop the run.
    TempFolder folder;
    std::string table = ReadFile(kSmallTable);
    while (table.size() < 400 * 1024)
        table += "#;0|padding that no form looks up,\n";
    std::ofstream(folder.path() / "big_segments.txt", std::ios::binary) << table;
    const Result result = RunBash("ulimit -f 64; " + ShellQuote(kBinary) + " run --segments " +
                                  ShellQuote((folder.path() / "big_segments.txt").string()) +
                                  " --input ta --output ta --constraint ta --corr 0:0,1:1");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, ReadFile(kGolden + "ta_ta.txt"));
}

TEST(CliFiles, AFolderAFifoADeviceOrAHugeFileIsRefusedAtOnce)
{
    TempFolder folder;
    const fs::path fifo = folder.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = folder.path() / "huge";
    std::ofstream(huge, std::ios::binary) << "Nodes\n";
    fs::resize_file(huge, (uintmax_t{64} << 20) + 1);
    const std::pair<fs::path, std::string> files[] = {
        {folder.path(), "Is a directory"},
        {fifo, "Not a regular file"},
        {"/dev/zero", "Not a regular file"},
        {huge, "File too large (over 64 MiB)"},
    };
    for (const char* option : {"--segments", "--constraint-tree"}) {
        for (const auto& [file, reason] : files) {
            const Result result = RunCli({"run", option, file.string()});
            const std::string expected =
                "quillmark-cli: " + std::string(option) + ": Cannot open file \"" + file.string() + "\". " + reason + "\n";
            EXPECT_EQ(result.exitCode, 2) << option << " " << file;
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err.substr(0, expected.size()), expected);
        }
    }
}

} // namespace
