#pragma once
// The one whole-file reader of the program. Only a regular file is read (a
// FIFO or a device could block the program for ever or never end), and never
// more than a limit far above any real form file or segment table, so that a
// wrong file gives a message instead of exhausting memory.

#include <cstdint>
#include <filesystem>
#include <string>

namespace qm {

inline constexpr const char* kCannotOpenFileFormat = "Cannot open file \"%s\". %s";

// The largest file read: 64 MiB. A saved form or a segment table is a few kilobytes.
inline constexpr uintmax_t kLargestFileRead = uintmax_t{64} * 1024 * 1024;

// The reasons given after Cannot open file "<path>". for files that are refused.
inline constexpr const char* kNotARegularFileReason = "Not a regular file";
inline constexpr const char* kFileTooLargeReason = "File too large (over 64 MiB)";

struct FileBytes {
    bool ok = false;
    std::string bytes;   // the whole file when ok
    std::string message; // Cannot open file "<path>". <reason> when not ok
};

// Which files a read accepts besides regular files.
enum class AlsoAccept {
    Nothing,
    // A pipe that the program was handed already open, as a shell gives for
    // "<(command)" or for /dev/stdin fed by a pipe. A FIFO in a folder is
    // still refused.
    OpenPipes,
};

// Reads a whole file in binary mode. A folder, a FIFO, a device or a file over
// the limit is refused with its message, without waiting for anything.
FileBytes ReadWholeFile(const std::filesystem::path& path, AlsoAccept alsoAccept = AlsoAccept::Nothing);

} // namespace qm
