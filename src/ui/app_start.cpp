#include "ui/app_start.h"

#include "model/folders.h"
#include "ui/text_boundary.h"

#include <QApplication>
#include <QFont>
#include <QStandardPaths>

namespace qm_ui {

namespace {
// The save folder stays beside the program where that folder can be written,
// as in a copy unpacked by the user; an installed copy saves in the user's
// data folder.
qm::Folders FoldersFor(const std::filesystem::path& programFolder)
{
    const std::filesystem::path userFolder = ToPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return qm::ChooseFolders(programFolder, userFolder);
}
} // namespace

void ApplyApplicationSettings()
{
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QFont font = QApplication::font();
    font.setPixelSize(11);
    QApplication::setFont(font);
}

std::filesystem::path ProgramFolder() { return ToPath(QCoreApplication::applicationDirPath()); }

ProgramWindow::ProgramWindow(const std::filesystem::path& programFolder)
    : workbench(services, FoldersFor(programFolder)), window(workbench)
{
    services.SetParent(&window);
}

std::unique_ptr<ProgramWindow> CreateMainWindow(const std::filesystem::path& programFolder)
{
    return std::make_unique<ProgramWindow>(programFolder);
}

int RunQuillmark(int argc, char** argv)
{
    QApplication app(argc, argv);
    ApplyApplicationSettings();
    const std::unique_ptr<ProgramWindow> program = CreateMainWindow(ProgramFolder());
    program->window.show();
    return app.exec();
}

} // namespace qm_ui
