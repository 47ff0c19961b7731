#pragma once
// What a subcommand of the command line gives back, and how it is printed:
// the same for every subcommand, so that each prints its usage problems,
// its failures and its output alike.

#include "cli/cli_options.h"

#include <functional>
#include <string>

namespace qm::cli {

struct CommandResult {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Prints the problem with the subcommand's usage text; returns the exit status for it (2).
int PrintUsageError(const UsageError& usage, const char* usageText);

// Runs the subcommand and prints what it wrote to standard error and to
// standard output, control bytes escaped on standard error. Returns its exit
// status, or 1 when a failure escaped it or standard output could not be written.
int RunAndPrint(const std::function<CommandResult()>& run);

} // namespace qm::cli
