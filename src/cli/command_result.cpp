/*
 * Prints subcommand results in one way. A usage problem goes to standard error followed by the
 * usage text, and a finished CommandResult is printed with err first, then out.
 */
#include "cli/command_result.h"

#include "model/text.h"

#include <cstdio>
#include <exception>

namespace qm::cli {

int PrintUsageError(const UsageError& usage, const char* usageText)
{
    std::fprintf(stderr, "quillmark-cli: %s\n%s", EscapedControls(usage.problem).c_str(), usageText);
    return 2;
}

int RunAndPrint(const std::function<CommandResult()>& run)
{
    CommandResult result;
    try {
        // The result is assigned only when run returns, so an exception prints just its message
        // and none of the run's partial output.
        result = run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quillmark-cli: %s\n", failure.what());
        return 1;
    }
    // Only err is escaped, keeping its line feeds so multi-line messages stay separate lines; out
    // is written byte for byte.
    const std::string err = EscapedControlsKeepingLineFeeds(result.err);
    std::fwrite(err.data(), 1, err.size(), stderr);
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    if (std::fflush(stdout) != 0)
        return 1;
    return result.exitCode;
}

} // namespace qm::cli
