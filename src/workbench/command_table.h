#pragma once
// The window's commands as data: the main menu and the tool bar, row by row,
// with the captions ("&" marks the accelerator letter), object names,
// pictures, hints and the Workbench member each row runs. The front end builds
// its menus and buttons by walking these tables and keeps no list of its own;
// a new command is a new row here and a new Workbench member.
//
// The tree pop-up menu is data of the same kind, in trees/popup_menu.h.

#include "library/library_menus.h"

#include <string>
#include <vector>

namespace qm {

class Workbench;

// What a menu row is.
enum class MenuRowKind {
    Command,     // runs `run`
    Submenu,     // opens `items`
    Separator,   // a line between items
    LibraryMenu, // filled from the save folder: the leaves of `library`, each loading with `load`
    Exit,        // closes the window (the front end's own)
    About,       // shows the About box (the front end's own)
    Window,      // runs `window` in a window the front end owns beside the main one
};

// A command of the tableau window reached from the main menu: the front end
// opens that window when needed, then runs the tableau document's member
// there, so that the window draws its result.
enum class WindowCommand {
    None,
    ShowTableauWindow,   // brings the tableau window up
    NewTableau,          // starts an empty tableau in it
    OpenTableau,         // opens a tableau file in it
    AddCurrentCandidate, // adds the grids' input and output rows and the drawn lines to its tableau
};

struct MenuRow {
    MenuRowKind kind = MenuRowKind::Command;
    std::string caption;    // a LibraryMenu row takes its menu's own caption
    std::string objectName; // how tests and scripts find the item
    void (Workbench::*run)() = nullptr;

    // Optional: a key sequence in the toolkit's portable text form, e.g. "Ctrl+Z",
    // and a second one that does the same (shown in the menu is the first).
    // Either works anywhere in the window, also for a row of a tool button's menu.
    std::string shortcut;
    std::string alternateShortcut;
    // Optional: a check mark that shows this state.
    bool (Workbench::*checked)() const = nullptr;
    // Optional: whether the item can be chosen now (always, when not given).
    bool (Workbench::*enabled)() const = nullptr;
    // Optional: the caption as it reads now (e.g. naming what Undo would undo).
    std::string (Workbench::*currentCaption)() const = nullptr;

    std::vector<MenuRow> items;                       // Submenu
    LibraryMenu LibraryMenus::*library = nullptr;     // LibraryMenu
    void (Workbench::*load)(const std::string&) = nullptr; // LibraryMenu: runs with the leaf's saved name
    WindowCommand window = WindowCommand::None;             // Window

    bool Checkable() const { return checked != nullptr; }
};

// One button of the tool bar, or the gap between two groups of buttons.
struct ToolButtonRow {
    std::string objectName;
    bool spacer = false; // a gap, nothing more
    int image = -1;      // the picture's index in the image list
    // Optional: the picture as it is now, when it shows a state.
    int (Workbench::*currentImage)() const = nullptr;
    std::string hint;    // the tool tip
    std::string text;    // shown beside the picture when not empty
    void (Workbench::*run)() = nullptr; // a click on the button's face
    // Optional: a key that clicks the face, anywhere in the window. (A key for
    // a row of the button's menu is the row's own.)
    std::string shortcut;

    // Optional: a drop-down menu behind an arrow at the button's right edge.
    std::string menuName;
    std::vector<MenuRow> menu;
    bool menuOnRightClick = false; // a right click on the button opens the menu too
};

// The menu bar, left to right; each row is a Submenu or a LibraryMenu.
const std::vector<MenuRow>& MainMenuRows();

// The tool bar, left to right.
const std::vector<ToolButtonRow>& ToolBarRows();

} // namespace qm
