// quillmark-cli: drives the window's core without a display, for scripts,
// batch work and tests. Its output is compared byte for byte by tools outside
// the program, so its layout does not change.

#include "cli/cli_generate.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/cli_tableau.h"
#include "model/scratch_folder.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int UsageFailure(const std::string& problem)
{
    std::fprintf(stderr, "quillmark-cli: %s\n%s%s%s", problem.c_str(), qm::cli::kUsage, qm::cli::kTableauUsage,
                 qm::cli::kGenerateUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments[0] == "tableau")
        return qm::cli::TableauMain({arguments.begin() + 1, arguments.end()}, qm::cli::ProgramFolder(argv[0]));
    if (!arguments.empty() && arguments[0] == "generate")
        return qm::cli::GenerateMain({arguments.begin() + 1, arguments.end()}, qm::cli::ProgramFolder(argv[0]));
    const auto parsed = qm::cli::ParseArguments(arguments);
    if (const auto* usage = std::get_if<qm::cli::UsageError>(&parsed))
        return UsageFailure(usage->problem);

    try {
        // The run's save folder, so that a run leaves nothing behind and never writes beside the program.
        qm::ScratchFolder scratch("quillmark-cli");
        if (scratch.Path().empty()) {
            std::fprintf(stderr, "quillmark-cli: cannot create a temporary folder\n");
            return 1;
        }
        const std::string report =
            qm::cli::Run(std::get<qm::cli::RunOptions>(parsed), qm::cli::ProgramFolder(argv[0]), scratch.Path());
        std::fwrite(report.data(), 1, report.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quillmark-cli: %s\n", failure.what());
        return 1;
    }
}
