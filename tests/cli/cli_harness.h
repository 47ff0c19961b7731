#pragma once
// Running quillmark-cli as a script does: the exit status, standard output and
// standard error kept apart.

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cli_test {

namespace fs = std::filesystem;
using qm::testing::TempFolder;

const std::string kBinary = QM_BINARY_DIR "/quillmark-cli";
const std::string kData = QM_SOURCE_DIR "/tests/cli/data/";
const std::string kGolden = QM_SOURCE_DIR "/tests/cli/golden/";
const std::string kSmallTable = kData + "small_segments.txt";

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ShellQuote(const std::string& argument)
{
    std::string quoted = "'";
    for (char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command line with stdout and stderr kept apart and no input.
// A run that waits for more than 30 seconds is stopped and fails.
inline Result RunCommandLine(const std::string& commandLine)
{
    TempFolder scratch;
    const std::string command = "timeout 30 " + commandLine + " >" + ShellQuote((scratch.path() / "out").string()) +
                                " 2>" + ShellQuote((scratch.path() / "err").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    Result result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(scratch.path() / "out");
    result.err = ReadFile(scratch.path() / "err");
    return result;
}

// Runs the program with the arguments.
inline Result RunCli(const std::vector<std::string>& arguments, const std::string& binary = kBinary)
{
    std::string command = ShellQuote(binary);
    for (const std::string& argument : arguments)
        command += " " + ShellQuote(argument);
    return RunCommandLine(command);
}

// Runs a bash command line (for "<(...)", pipes and limits).
inline Result RunBash(const std::string& commandLine) { return RunCommandLine("bash -c " + ShellQuote(commandLine)); }

// A run whose standard output must equal a golden file, with exit status 0
// and standard error as given (nothing, or the warnings of a tableau).
struct GoldenCase {
    const char* golden;
    std::vector<std::string> arguments;
    std::string err = "";
};

inline void ExpectGoldenReports(const std::vector<GoldenCase>& cases)
{
    for (const GoldenCase& c : cases) {
        const Result result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.golden << "\n" << result.err;
        EXPECT_EQ(result.out, ReadFile(kGolden + c.golden)) << c.golden;
        EXPECT_EQ(result.err, c.err) << c.golden;
    }
}

// Runs that must be refused as unusable: exit status 2, nothing on standard
// output, and the usage (which begins with usagePrefix) on standard error.
inline void ExpectUsageErrors(const std::vector<std::vector<std::string>>& cases, const std::string& usagePrefix)
{
    for (const std::vector<std::string>& arguments : cases) {
        std::string shown;
        for (const std::string& argument : arguments)
            shown += "[" + argument + "] ";
        const Result result = RunCli(arguments);
        EXPECT_EQ(result.exitCode, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_NE(result.err.find(usagePrefix), std::string::npos) << shown;
    }
}

} // namespace cli_test
