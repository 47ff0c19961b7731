#pragma once
// The command line of quillmark-cli:
//   quillmark-cli run [--segments FILE] [--input LINE] [--output LINE]
//                     [--constraint LINE] [--corr PAIRS] [--constraint-tree FILE]

#include "library/line_files.h"
#include "model/representation.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qm::cli {

inline constexpr const char* kUsage =
    "usage: quillmark-cli run [--segments FILE] [--input LINE] [--output LINE] [--constraint LINE] "
    "[--corr PAIRS] [--constraint-tree FILE]\n"
    "  LINE  one grid row: character i fills column i, a blank leaves the cell empty (at most 50)\n"
    "  PAIRS correspondence lines i:o separated by commas, e.g. 0:0,1:1,-1:-1\n";

struct RunOptions {
    std::optional<std::string> segmentsText; // the contents of --segments FILE
    std::string input, output, constraint;   // grid rows
    TPairs corrCols;
    std::optional<std::string> constraintTreeText; // the contents of --constraint-tree FILE
};

// Why the arguments cannot be used.
struct UsageError {
    std::string problem;
};

// Reads the arguments after the program name; of a repeated option the last
// one counts. The files named are read here, once each (so that a pipe can
// give one), and a run never starts with an unusable argument: a file that is
// not a regular file or an open pipe, or is over the size limit, is refused
// with its Cannot open message.
std::variant<RunOptions, UsageError> ParseArguments(const std::vector<std::string>& arguments);

// Reads a file named on the command line once: a regular file, or a pipe the
// shell opened for the run ("<(command)", /dev/stdin fed by a pipe). Anything
// else, or a file over the size limit, gives "<option>: Cannot open file ...".
std::variant<std::string, UsageError> ReadArgumentFile(const std::string& option, const std::string& file);

} // namespace qm::cli
