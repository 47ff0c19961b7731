// The real start: the application settings and the main window made exactly as
// the program makes them, over the program folder given, then shown.
//
//   startup-probe-quillmark <start ns> <program folder>

#include "startup_probe.h"
#include "ui/app_start.h"

#include <QApplication>

int main(int argc, char** argv)
{
    startup_probe::Stages stages;
    stages.startNs = startup_probe::StartFromArguments(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup-probe-quillmark <start ns> <program folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    qm_ui::ApplyApplicationSettings();
    stages.applicationUs = stages.SinceStartUs();
    const auto program = qm_ui::CreateMainWindow(std::filesystem::path(argv[2]));
    stages.windowUs = stages.SinceStartUs();
    startup_probe::FirstPaint probe(program->window, stages);
    program->window.show();
    stages.shownUs = stages.SinceStartUs();
    return app.exec();
}
