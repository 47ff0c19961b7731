#pragma once
// The segment table a subcommand counts with: a --segments FILE, or the
// segments.txt beside the program.

#include "cli/cli_options.h"
#include "model/segment_table.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace qm::cli {

// Why a segment table cannot be counted with: nothing in it gives a symbol features.
inline constexpr const char* kNoSegmentLineReason =
    "holds no segment line (a symbol, \";\" and its features), so nothing can be counted";

// The contents of a --segments FILE, read once; refused when it cannot be
// read or holds no segment line.
std::variant<std::string, UsageError> ReadSegmentsArgument(const std::string& file);

// The table of a --segments FILE when one was given, else the program
// folder's segments.txt; or why there is none: without one every feature
// count would be 0, which reads as a result.
std::variant<SegmentTable, std::string> SegmentTableFor(const std::optional<std::string>& segmentsText,
                                                        const std::filesystem::path& programFolder);

} // namespace qm::cli
