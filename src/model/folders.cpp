#include "model/folders.h"

#include <fcntl.h>
#include <unistd.h>

namespace qm {

Folders FoldersBesideProgram(const std::filesystem::path& programFolder)
{
    return Folders{programFolder, programFolder / "save"};
}

bool CanWriteIn(const std::filesystem::path& folder)
{
    // Asked of the system, with the rights this process acts with: nothing is
    // written to find out, so no file of that name can be followed elsewhere.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

Folders ChooseFolders(const std::filesystem::path& programFolder, const std::filesystem::path& perUserDataFolder)
{
    const Folders beside = FoldersBesideProgram(programFolder);
    if (!MakeFolder(beside.save) && CanWriteIn(beside.save))
        return beside;
    return Folders{programFolder, perUserDataFolder / "save"};
}

std::filesystem::path GroupsFolder(const Folders& folders) { return folders.save / "groups"; }

std::filesystem::path TableauxFolder(const Folders& folders) { return folders.save / "tableaux"; }

std::filesystem::path HelpFilePath(const Folders& folders) { return folders.program / "quillmark.qch"; }

std::error_code MakeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && !std::filesystem::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    return error;
}

} // namespace qm
