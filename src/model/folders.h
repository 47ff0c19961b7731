#pragma once
// Where Quillmark keeps its files. Every path is formed here, never by callers.

#include <filesystem>
#include <system_error>

namespace qm {

// The folders of one run. The save folder is the program folder's "save"
// unless the front end chose another (an installed copy cannot write beside itself).
struct Folders {
    std::filesystem::path program;
    std::filesystem::path save;
};

Folders FoldersBesideProgram(const std::filesystem::path& programFolder);

// The save folder stays beside the program when it can be made there (if
// missing) and written; an installed copy (a folder the user cannot write)
// saves under the per-user data folder instead, so that saving never fails
// for that reason. Whether the program folder itself can be written does not matter.
Folders ChooseFolders(const std::filesystem::path& programFolder, const std::filesystem::path& perUserDataFolder);

// True when this process may create files in the folder.
bool CanWriteIn(const std::filesystem::path& folder);
std::filesystem::path GroupsFolder(const Folders& folders);
std::filesystem::path TableauxFolder(const Folders& folders); // the saved tableaux
std::filesystem::path HelpFilePath(const Folders& folders);

// Creates the folder with any missing parents. The system's reason when it
// cannot be made; no error when it is made or was there.
std::error_code MakeFolder(const std::filesystem::path& folder);

} // namespace qm
