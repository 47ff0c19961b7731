#pragma once
// The question before a file is replaced. Saves and exports that ask for a
// name would otherwise destroy whatever file had that name; only the file the
// user opened, or saved to last, is written again without asking.

#include "workbench/services.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qm {

inline constexpr const char* kReplaceFileFormat = "The file \"%s\" already exists. Replace it?";

// The question for the file: its name with the extension, control bytes escaped.
std::string ReplaceFileQuestion(const std::filesystem::path& file);

// True when no file of that name is there (or, when one is, the user answers
// Replace): the file may then be written.
bool MayWriteFile(Services& services, const std::filesystem::path& file);

// The name the user chose with the extension added when it does not end with
// it (in any case), as a save dialog's filter means; the question is asked of
// this final name. Nothing when the name is empty or the answer is Cancel.
std::optional<std::filesystem::path> FinalFileToWrite(Services& services, const std::filesystem::path& chosen,
                                                      const std::string& extension);

} // namespace qm
