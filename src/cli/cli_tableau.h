#pragma once
// The tableau subcommand of quillmark-cli:
//   quillmark-cli tableau FILE [--save-folder DIR] [--segments FILE]
//                 [--format text|tsv|csv|praat|latex] [--rank]
// It evaluates the tableau file against the constraints saved in DIR and
// prints it. Exit status: 0 when every cell was evaluated; 1, with the
// failures on standard error and nothing on standard output, when a column,
// row or cell failed; 2 for unusable arguments or an unreadable or faulty
// tableau file.

#include "cli/cli_options.h"
#include "tableau/exports.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qm::cli {

inline constexpr const char* kTableauUsage =
    "usage: quillmark-cli tableau FILE [--save-folder DIR] [--segments FILE] [--format text|tsv|csv|praat|latex] "
    "[--rank]\n"
    "  DIR  the save folder holding the constraints (default: the program's save folder)\n";

// Why a segment table cannot be counted with: nothing in it gives a symbol features.
inline constexpr const char* kNoSegmentLineReason =
    "holds no segment line (a symbol, \";\" and its features), so nothing can be counted";

struct TableauOptions {
    std::filesystem::path file;
    std::optional<std::filesystem::path> saveFolder;
    std::optional<std::string> segmentsText; // the contents of --segments FILE
    ExportFormat format = ExportFormat::Text;
    bool rank = false;
};

// Reads the arguments after "tableau"; of a repeated option the last one counts.
std::variant<TableauOptions, UsageError> ParseTableauArguments(const std::vector<std::string>& arguments);

struct CommandResult {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Runs the subcommand; the program folder gives segments.txt and the default save folder.
CommandResult RunTableauCommand(const TableauOptions& options, const std::filesystem::path& programFolder);

// The whole subcommand from its arguments (after "tableau"); prints and returns the exit status.
int TableauMain(const std::vector<std::string>& arguments, const std::filesystem::path& programFolder);

} // namespace qm::cli
