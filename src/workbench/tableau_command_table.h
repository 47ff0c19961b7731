#pragma once
// The tableau window's commands as data: its menu bar and tool bar, row by
// row, with the captions, object names, keys and the TableauDocument member
// each row runs. The window builds its menus and its tool bar by walking
// these rows, as the main window does with its own table
// (workbench/command_table.h); a new command is a new row here and a new
// TableauDocument member.

#include <string>
#include <vector>

namespace qm {

class TableauDocument;

enum class TableauRowKind {
    Command,           // runs `run`
    Submenu,           // opens `items`
    Separator,         // a line between items
    ConstraintColumns, // filled from the saved constraints when opened; a leaf runs `addColumn` with its saved name
};

struct TableauMenuRow {
    TableauRowKind kind = TableauRowKind::Command;
    std::string caption;    // "&" marks the accelerator letter
    std::string objectName; // how tests and the tool bar find the item; empty for none
    void (TableauDocument::*run)() = nullptr;
    // Optional: keys in the toolkit's portable text form ("Ctrl+Shift+S"); the first is shown in the menu.
    std::string shortcut;
    std::string alternateShortcut;
    // Optional: a check mark that shows this state.
    bool (TableauDocument::*checked)() const = nullptr;
    // Optional: whether the item can be chosen now (always, when not given).
    bool (TableauDocument::*enabled)() const = nullptr;
    // Optional: the caption as it reads now ("&Undo Remove Row").
    std::string (TableauDocument::*currentCaption)() const = nullptr;

    std::vector<TableauMenuRow> items;                                  // Submenu
    void (TableauDocument::*addColumn)(const std::string&) = nullptr; // ConstraintColumns

    bool Checkable() const { return checked != nullptr; }
};

// The menu bar, left to right; each row is a Submenu.
const std::vector<TableauMenuRow>& TableauMenuRows();

// The tool bar's title and its buttons, left to right: object names of command rows of the menus.
inline constexpr const char* kTableauToolBarTitle = "Tableau";
const std::vector<std::string>& TableauToolBarRows();

// The command row of that object name, searched through every menu; nullptr when there is none.
const TableauMenuRow* FindTableauRow(const std::string& objectName);

} // namespace qm
