#pragma once
// Where Quillmark keeps its files. Every path is formed here, never by callers.

#include <filesystem>

namespace qm {

// The folders of one run. The save folder is the program folder's "save"
// unless the front end chose another (an installed copy cannot write beside itself).
struct Folders {
    std::filesystem::path program;
    std::filesystem::path save;
};

Folders FoldersBesideProgram(const std::filesystem::path& programFolder);
std::filesystem::path GroupsFolder(const Folders& folders);
std::filesystem::path HelpFilePath(const Folders& folders);

// Creates the folder with any missing parents; false when it cannot be made.
bool EnsureFolder(const std::filesystem::path& folder);

} // namespace qm
