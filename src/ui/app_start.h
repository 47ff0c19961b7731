#pragma once
// How the desktop program starts: the application-wide settings, then the
// services, the workbench and the main window over one program folder. The
// program and the start-up benchmark both build their window through here, so
// what is measured is what the user gets.

#include "ui/main_window.h"
#include "ui/qt_services.h"
#include "workbench/workbench.h"

#include <filesystem>
#include <memory>

namespace qm_ui {

// The application's name and its default font (11 pixels). Call once, right
// after the QApplication is made and before any window.
void ApplyApplicationSettings();

// The folder the running program lives in.
std::filesystem::path ProgramFolder();

// Everything the main window needs, made in order: the services, the workbench
// over the program folder's files (its start-up steps run inside the window's
// constructor), then the window, which becomes the parent of every dialog.
// Not shown yet.
struct ProgramWindow {
    explicit ProgramWindow(const std::filesystem::path& programFolder);

    QtServices services;
    qm::Workbench workbench;
    MainWindow window;
};

std::unique_ptr<ProgramWindow> CreateMainWindow(const std::filesystem::path& programFolder);

// The whole program: settings, the window over ProgramFolder(), shown, then
// the event loop until the window closes.
int RunQuillmark(int argc, char** argv);

} // namespace qm_ui
