#pragma once
// Exporting the diagram as a figure: the file is chosen through Services in
// the folder the diagram's state proposes, the folder is remembered, the
// question about replacing a file is asked of the name that is written, and a
// write that fails is reported as a warning. The front end hands in the
// writer that makes the SVG or PDF.

#include "diagram/diagram_state.h"
#include "workbench/services.h"

#include <filesystem>
#include <functional>

namespace qm {

// The user's own folders as the platform knows them; documents may be empty.
struct PersonalFolders {
    std::filesystem::path documents;
    std::filesystem::path home;
};

// Writes the figure to the file; false when it could not be written.
using WriteFigure = std::function<bool(const std::filesystem::path& file)>;

void ExportFigure(DiagramState& state, Services& services, FigureFormat format, const PersonalFolders& folders,
                  const WriteFigure& write);

} // namespace qm
