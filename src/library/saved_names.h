#pragma once
// Saved names and the files they stand for. A saved name N is stored as the
// files N + extension in the save folder (single items) or the groups folder.

#include <filesystem>
#include <optional>
#include <string>

namespace qm {

inline constexpr const char* kExtConstraint = ".constraint";
inline constexpr const char* kExtConstraintText = ".constraintTxt";
inline constexpr const char* kExtInput = ".input";
inline constexpr const char* kExtInputText = ".inputTxt";
inline constexpr const char* kExtOutput = ".output";
inline constexpr const char* kExtOutputText = ".outputTxt";
inline constexpr const char* kExtCorrespondence = ".correspondence";

// A saved name whose file is not there (the library menus, a tableau's column).
inline constexpr const char* kConstraintNotFoundMessage = "Constraint not found!";
inline constexpr const char* kInputNotFoundMessage = "Input not found!";
inline constexpr const char* kOutputNotFoundMessage = "Output not found!";
inline constexpr const char* kGroupNotFoundMessage = "Group not found!";

inline constexpr const char* kUnusableNameFormat =
    "The name \"%s\" cannot be used: a saved name must not contain \"/\" or a zero byte, and must not be "
    "\".\" or \"..\".";

// A saved name is taken as typed, except one that would lead out of its
// folder ("/", "." or "..") or that no file name can hold (a byte 0). Returns
// the message refusing such a name; nothing for every other name.
std::optional<std::string> UnusableSavedNameMessage(const std::string& name);

// The file of a saved name in a folder: the folder, then the name followed by the extension.
std::filesystem::path SavedFilePath(const std::filesystem::path& folder, const std::string& name,
                                    const std::string& extension);

} // namespace qm
