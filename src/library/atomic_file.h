#pragma once
// Whole-file writes for the saved forms (the reader is model/read_file.h). A write goes to a temporary
// file in the target's folder and is renamed over the target only once every
// byte is on disk, so a failing save never leaves a saved form half-written or
// destroys the copy saved before.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

inline constexpr const char* kCannotCreateFileFormat = "Cannot create file \"%s\". %s";

// Writes the bytes to the path, replacing any file of that name and keeping
// that file's permission bits. On failure returns the message Cannot create
// file "<path>". <reason>, and any earlier file of that name is left exactly as
// it was. Temporary files that interrupted saves (a crash, a power cut) left in
// the folder are removed first.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// ---- Test seam ------------------------------------------------------------
// The steps of an atomic write. A hook may make any of them fail as if the
// system had returned an error, to prove that no failure loses data.
enum class AtomicWriteStep {
    CreateTemporary,
    Write, // asked after the first half of the bytes is written
    Sync,
    Rename,
};
// Returns 0 to let the step run, or an errno value to make it fail with.
using AtomicWriteFaultHook = std::function<int(AtomicWriteStep step, const std::filesystem::path& target)>;
// Installs the hook (an empty function removes it).
void SetAtomicWriteFaultHook(AtomicWriteFaultHook hook);

} // namespace qm
