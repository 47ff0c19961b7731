#pragma once
// One headless run: the start-up state, the tool button's conversion, the
// optional constraint tree, the violations command, and the report printed.

#include "cli/cli_options.h"

#include <filesystem>
#include <string>

namespace qm::cli {

// The folder that holds the running program (where segments.txt is looked for).
std::filesystem::path ProgramFolder(const char* argv0);

// Runs the steps and returns the text to print: the four trees and the
// messages, each under its header line. The save folder lives in the given
// scratch folder, never beside the program; a --segments table is used as read.
std::string Run(const RunOptions& options, const std::filesystem::path& programFolder,
                const std::filesystem::path& scratchFolder);

} // namespace qm::cli
