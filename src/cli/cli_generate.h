#pragma once
// The generate subcommand of quillmark-cli: the candidates of one input, as
// the candidate lines of a .tableau file (to put under the input's line),
// with the options used in a "#" comment above them.
//
// Exit status: 0 when candidates were written (what was left out, too long
// or past the limit, is said on standard error); 1 when the options give no
// candidate at all; 2 for unusable arguments or a missing segment table.

#include "cli/cli_options.h"
#include "cli/cli_tableau.h"
#include "generate/generation_options.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qm::cli {

inline constexpr const char* kGenerateUsage =
    "usage: quillmark-cli generate --input ROW [--segments FILE] [--deletions N] [--insert SYMBOLS] "
    "[--insertions N] [--change PAIRS] [--changes N] [--nucleus FEATURE] [--onset N] [--coda N] "
    "[--coda-moras moraic|nonmoraic|both] [--feet] [--unparsed] [--heads left|right|both] [--limit N]\n"
    "  ROW      the input grid row (at most 50 cells)\n"
    "  SYMBOLS  segments to insert, separated by commas, e.g. ?,@ (--insertions defaults to 1 with them)\n"
    "  PAIRS    changes a>b separated by commas, e.g. d>t,b>p (--changes defaults to 1 with them)\n"
    "  defaults: no deletions, --nucleus vocalic, --onset 2, --coda 2, --coda-moras both, no feet,\n"
    "            with --feet: every syllable footed, --heads both; --limit 5000\n";

struct GenerateOptions {
    std::string input;
    std::optional<std::string> segmentsFile;
    std::optional<std::string> segmentsText; // the contents of --segments FILE
    GenerationOptions generation;
};

// Reads the arguments after "generate"; of a repeated option the last one counts.
std::variant<GenerateOptions, UsageError> ParseGenerateArguments(const std::vector<std::string>& arguments);

// Runs the subcommand; the program folder gives segments.txt.
CommandResult RunGenerateCommand(const GenerateOptions& options, const std::filesystem::path& programFolder);

// The whole subcommand from its arguments (after "generate"); prints and returns the exit status.
int GenerateMain(const std::vector<std::string>& arguments, const std::filesystem::path& programFolder);

} // namespace qm::cli
