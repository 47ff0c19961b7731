// Prints where the smoke test has to click in the main window, in pixels from
// the window's top-left corner, so that the script never hard-codes a layout.
// The window is built exactly as the program builds it, over the program
// folder given as the only argument (it must hold segments.txt, or the start
// would stop at the missing-table message).
//
//   smoke_geometry <program folder>
//
// Each line is "<name> <x> <y>" for a point to click, or "<name> <x> <y> <w> <h>"
// for an area to look at. The first line is the window's own size.

#include "ui/app_start.h"
#include "ui/grid_widget.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

namespace {

QRect InWindow(const QWidget& widget, const QRect& rect)
{
    return QRect(widget.mapTo(widget.window(), rect.topLeft()), rect.size());
}

void PrintPoint(const char* name, const QPoint& point) { std::printf("%s %d %d\n", name, point.x(), point.y()); }

void PrintArea(const char* name, const QRect& area)
{
    std::printf("%s %d %d %d %d\n", name, area.x(), area.y(), area.width(), area.height());
}

template <class T>
T& Named(const QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child) {
        std::fprintf(stderr, "smoke_geometry: the window has no %s\n", name);
        std::exit(2);
    }
    return *child;
}

// The middle of a grid's first cell.
QPoint FirstCell(const qm_ui::GridWidget& grid) { return InWindow(grid, grid.CellRect(0)).center(); }

// The middle of a tool button's own part, left of any drop-down arrow.
QPoint ButtonFace(const QToolButton& button)
{
    const int faceWidth = button.popupMode() == QToolButton::MenuButtonPopup ? 33 : button.width();
    return InWindow(button, QRect(0, 0, faceWidth, button.height())).center();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: smoke_geometry <program folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    qm_ui::ApplyApplicationSettings();
    const auto program = qm_ui::CreateMainWindow(std::filesystem::path(argv[1]));
    QWidget& window = program->window;
    window.show();
    QApplication::processEvents();

    std::printf("window %d %d\n", window.width(), window.height());
    PrintPoint("input_cell0", FirstCell(Named<qm_ui::GridWidget>(window, "sgInput")));
    PrintPoint("output_cell0", FirstCell(Named<qm_ui::GridWidget>(window, "sgOutput")));
    PrintPoint("constraint_cell0", FirstCell(Named<qm_ui::GridWidget>(window, "sgConstraint")));
    const QWidget& label = Named<QWidget>(window, "stCorrespondence");
    PrintPoint("corr_label", InWindow(label, label.rect()).center());
    PrintPoint("convert_button", ButtonFace(Named<QToolButton>(window, "ToolButton2")));
    PrintPoint("violations_button", ButtonFace(Named<QToolButton>(window, "ToolButton1")));
    const QWidget& strip = Named<QWidget>(window, "pbCorrespondence");
    PrintArea("strip", InWindow(strip, strip.rect()));
    // The list's items, below its heading.
    const QWidget& vloci = *Named<QAbstractScrollArea>(window, "tvVLoci").viewport();
    PrintArea("vloci", InWindow(vloci, vloci.rect()));
    const QWidget& status = Named<QWidget>(window, "StatusBar1");
    PrintPoint("rest", InWindow(status, status.rect()).center());
    return 0;
}
