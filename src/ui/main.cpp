#include "model/folders.h"
#include "ui/main_window.h"
#include "ui/qt_services.h"
#include "workbench/workbench.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QFont font = QApplication::font();
    font.setPixelSize(11);
    QApplication::setFont(font);

    // The save folder stays beside the program where that folder can be
    // written, as in a copy unpacked by the user; an installed copy saves in
    // the user's data folder.
    const std::filesystem::path programFolder(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    const std::filesystem::path userFolder(
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).toStdString());

    qm_ui::QtServices services;
    qm::Workbench workbench(services, qm::ChooseFolders(programFolder, userFolder));
    qm_ui::MainWindow window(workbench);
    services.SetParent(&window);
    window.show();
    return app.exec();
}
