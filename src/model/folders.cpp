#include "model/folders.h"

#include <system_error>

namespace qm {

Folders FoldersBesideProgram(const std::filesystem::path& programFolder)
{
    return Folders{programFolder, programFolder / "save"};
}

std::filesystem::path GroupsFolder(const Folders& folders) { return folders.save / "groups"; }

std::filesystem::path HelpFilePath(const Folders& folders) { return folders.program / "quillmark.qch"; }

bool EnsureFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

} // namespace qm
