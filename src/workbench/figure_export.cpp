/*
 * Runs one figure export. It asks Services for a file name, starting in the folder the diagram
 * state proposes, and remembers the chosen folder. It then settles the final name and the replace
 * question, and calls the writer.
 */
#include "workbench/figure_export.h"

#include "workbench/file_replace.h"

#include <optional>
#include <string>

namespace qm {

void ExportFigure(DiagramState& state, Services& services, FigureFormat format, const PersonalFolders& folders,
                  const WriteFigure& write)
{
    const FigureKind& kind = KindOfFigure(format);
    const std::filesystem::path startFolder = FigureStartFolder(state, folders.documents, folders.home);
    const std::optional<std::filesystem::path> chosen = services.ChooseFileToSave(
        kind.dialogTitle, kind.filter, startFolder, std::string(kFigureBaseName) + kind.extension);
    // A cancelled or empty choice ends the export before the folder is remembered.
    if (!chosen || chosen->empty())
        return;
    // The folder is remembered before the replace question, so answering Cancel there still keeps
    // it.
    RememberFigureFolder(state, *chosen);
    const std::optional<std::filesystem::path> file = FinalFileToWrite(services, *chosen, kind.extension);
    if (!file)
        return;
    // Only a failed write is reported; a refused replace ends silently.
    if (!write(*file))
        services.ShowWarning(kFigureFailedTitle, FigureFailedMessage(*file));
}

} // namespace qm
