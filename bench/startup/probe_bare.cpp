// The yardsticks: a bare main window with a title, shown, in a program that
// links only the widget toolkit. Given a size, the window takes it and shows
// one line of text as well, which makes the toolkit load its font database and
// a font, as every window with text must, and paint a window that large.
//
//   startup-probe-bare <start ns> [<width> <height>]

#include "startup_probe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    startup_probe::Stages stages;
    stages.startNs = startup_probe::StartFromArguments(argc, argv);
    QApplication app(argc, argv);
    stages.applicationUs = stages.SinceStartUs();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillmark"));
    if (argc > 3) {
        window.setCentralWidget(new QLabel(QStringLiteral("Quillmark")));
        window.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    stages.windowUs = stages.SinceStartUs();
    startup_probe::FirstPaint probe(window, stages);
    window.show();
    stages.shownUs = stages.SinceStartUs();
    return app.exec();
}
