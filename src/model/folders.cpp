#include "model/folders.h"

#include <fstream>
#include <system_error>

namespace qm {

Folders FoldersBesideProgram(const std::filesystem::path& programFolder)
{
    return Folders{programFolder, programFolder / "save"};
}

bool CanWriteIn(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / ".quillmark-write-probe";
    {
        std::ofstream file(probe, std::ios::binary);
        if (!file)
            return false;
    }
    std::error_code error;
    std::filesystem::remove(probe, error);
    return true;
}

Folders ChooseFolders(const std::filesystem::path& programFolder, const std::filesystem::path& perUserDataFolder)
{
    if (CanWriteIn(programFolder))
        return FoldersBesideProgram(programFolder);
    return Folders{programFolder, perUserDataFolder / "save"};
}

std::filesystem::path GroupsFolder(const Folders& folders) { return folders.save / "groups"; }

std::filesystem::path TableauxFolder(const Folders& folders) { return folders.save / "tableaux"; }

std::filesystem::path HelpFilePath(const Folders& folders) { return folders.program / "quillmark.qch"; }

bool EnsureFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

} // namespace qm
