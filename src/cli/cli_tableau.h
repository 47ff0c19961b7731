#pragma once
// The tableau subcommand of quillmark-cli:
//   quillmark-cli tableau FILE [--save-folder DIR] [--segments FILE]
//                 [--format text|tsv|csv|praat|latex|html] [--forms transcription|typed] [--rank]
//                 [--contenders] [--typology]
// It evaluates the tableau file against the constraints saved in DIR and
// prints it, its forms as transcriptions (with ipa-symbols.txt beside the
// program) or, in the tsv and csv formats, as typed. --contenders leaves the
// harmonically bounded candidates out of what is printed (never out of the
// file); --typology prints the factorial typology instead of the tableau.
// Exit status: 0 when every cell was evaluated; 1, with the failures on
// standard error and nothing on standard output, when a column, row or cell
// failed; 2 for unusable arguments or an unreadable or faulty tableau file;
// 3 when --rank finds that no ranking exists, with the reason on standard
// error (the tableau is printed under its own column order); 4 when the
// typology stopped at its limit of languages (those found are printed).

#include "cli/cli_options.h"
#include "cli/command_result.h"
#include "tableau/exports.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qm::cli {

inline constexpr const char* kTableauUsage =
    "usage: quillmark-cli tableau FILE [--save-folder DIR] [--segments FILE] "
    "[--format text|tsv|csv|praat|latex|html] [--forms transcription|typed] [--rank] [--contenders] [--typology]\n"
    "  DIR  the save folder holding the constraints (default: the program's save folder)\n"
    "  --forms typed  writes the forms in the typed notation (tsv and csv only)\n"
    "  --contenders  leaves out the harmonically bounded candidates (the file keeps them)\n"
    "  --typology  prints every language some ranking predicts instead of the tableau (text, tsv or csv)\n";

struct TableauOptions {
    std::filesystem::path file;
    std::optional<std::filesystem::path> saveFolder;
    std::optional<std::string> segmentsText; // the contents of --segments FILE
    ExportFormat format = ExportFormat::Text;
    FormWriting forms = FormWriting::Transcription;
    bool rank = false;
    bool contenders = false;
    bool typology = false;
};

// Reads the arguments after "tableau"; of a repeated option the last one counts.
std::variant<TableauOptions, UsageError> ParseTableauArguments(const std::vector<std::string>& arguments);

// The exit status of a --rank that finds no ranking.
inline constexpr int kNoRankingExit = 3;
// The exit status of a --typology that stopped at its limit of languages.
inline constexpr int kTypologyStoppedExit = 4;

// Runs the subcommand; the program folder gives segments.txt and the default save folder.
CommandResult RunTableauCommand(const TableauOptions& options, const std::filesystem::path& programFolder);

// The whole subcommand from its arguments (after "tableau"); prints and returns the exit status.
int TableauMain(const std::vector<std::string>& arguments, const std::filesystem::path& programFolder);

} // namespace qm::cli
