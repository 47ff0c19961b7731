/*
 * Supplies the segment table for the command line. ReadSegmentsArgument checks a --segments file
 * while the arguments are read, and SegmentTableFor later picks that text or the program folder's
 * segments.txt. SegmentTableFor returns a message instead of a table when neither source is
 * usable.
 */
#include "cli/cli_segments.h"

namespace qm::cli {

std::variant<std::string, UsageError> ReadSegmentsArgument(const std::string& file)
{
    std::variant<std::string, UsageError> segments = ReadArgumentFile("--segments", file);
    if (std::holds_alternative<UsageError>(segments))
        return segments;
    // The table is built only to test for a segment line and is then dropped; the raw text is what
    // gets returned.
    if (!SegmentTable::FromText(std::get<std::string>(segments)).HasSegmentLine())
        return UsageError{"--segments: \"" + file + "\" " + kNoSegmentLineReason};
    return segments;
}

std::variant<SegmentTable, std::string> SegmentTableFor(const std::optional<std::string>& segmentsText,
                                                        const std::filesystem::path& programFolder)
{
    if (segmentsText)
        return SegmentTable::FromText(*segmentsText); // checked when the arguments were read
    const std::filesystem::path file = programFolder / "segments.txt";
    std::optional<SegmentTable> table = LoadSegmentTable(programFolder);
    // Kept apart from the check below, so a missing file and a file without a segment line give
    // different messages.
    if (!table)
        return "No segment table: \"" + file.string() + "\" cannot be read and no --segments FILE was given.";
    if (!table->HasSegmentLine())
        return "No segment table: \"" + file.string() + "\" " + kNoSegmentLineReason + ".";
    return std::move(*table);
}

} // namespace qm::cli
