/*
 * Builds the tableau window's menu table once and answers lookups into it. Small builders each
 * fill a TableauMenuRow of one kind: plain commands, submenus, separators, the Undo and Redo rows
 * with their enabled and caption members, the list of saved constraints, and check-marked toggles.
 * BuildMenus nests these rows into File, Edit and Tableau. TableauMenuRows keeps the result in a
 * function-local static, so every caller sees the same rows and pointers into them stay valid;
 * FindTableauRow searches those rows depth first by object name.
 */
#include "workbench/tableau_command_table.h"

#include "workbench/tableau_document.h"

namespace qm {

namespace {

using D = TableauDocument;

// The object name of a command of this window is its caption without the
// "&" that marks its accelerator letter.
std::string WithoutAccelerator(const std::string& caption)
{
    // Every '&' is dropped: "&Export" gives "Export", and "A&&B" gives "AB".
    std::string name;
    for (char c : caption)
        if (c != '&')
            name += c;
    return name;
}

// The object name has to be derived before the caption is moved into the row; swapping the two
// lines would derive it from a moved-from string.
TableauMenuRow Command(std::string caption, void (D::*run)(), std::string shortcut = "")
{
    TableauMenuRow row;
    row.objectName = WithoutAccelerator(caption);
    row.caption = std::move(caption);
    row.run = run;
    row.shortcut = std::move(shortcut);
    return row;
}

// A submenu has no run member and keeps an empty object name; FindIn only matches Command rows,
// but it still searches this row's items.
TableauMenuRow Submenu(std::string caption, std::vector<TableauMenuRow> items)
{
    TableauMenuRow row;
    row.kind = TableauRowKind::Submenu;
    row.caption = std::move(caption);
    row.items = std::move(items);
    return row;
}

// A separator has only its kind; its empty caption and empty items are enough for FindIn to pass
// over it.
TableauMenuRow Separator()
{
    TableauMenuRow row;
    row.kind = TableauRowKind::Separator;
    return row;
}

// Undo or Redo: the caption names the command it would take back or do
// again, and the item is dimmed when there is none.
TableauMenuRow HistoryCommand(std::string caption, std::string objectName, void (D::*run)(),
                              bool (D::*enabled)() const, std::string (D::*currentCaption)() const,
                              std::string shortcut, std::string alternate = "")
{
    // The given object name replaces the one Command derived, so the tool bar and tests find the
    // item under a fixed name while its caption changes through currentCaption. Enabled,
    // currentCaption and the second key are set only for these rows.
    TableauMenuRow row = Command(std::move(caption), run, std::move(shortcut));
    row.objectName = std::move(objectName);
    row.alternateShortcut = std::move(alternate);
    row.enabled = enabled;
    row.currentCaption = currentCaption;
    return row;
}

// Its kind is not Command, so FindTableauRow never returns this row. Its leaves are made when the
// menu opens, and each one runs addColumn, which is bound here to AddColumn.
TableauMenuRow ConstraintColumns(std::string caption, std::string objectName)
{
    TableauMenuRow row;
    row.kind = TableauRowKind::ConstraintColumns;
    row.caption = std::move(caption);
    row.objectName = std::move(objectName);
    row.addColumn = &D::AddColumn;
    return row;
}

// A check mark comes from `checked`: Checkable() is true only because this pointer is set.
TableauMenuRow Checkable(std::string caption, void (D::*run)(), bool (D::*checked)() const)
{
    TableauMenuRow row = Command(std::move(caption), run);
    row.checked = checked;
    return row;
}

// The order of the rows is the left-to-right order of the menu bar and the top-to-bottom order
// within each menu. Redo shows Ctrl+Shift+Z and also answers Ctrl+Y as its alternate key.
std::vector<TableauMenuRow> BuildMenus()
{
    return {
        Submenu("&File",
                {
                    Command("New", &D::New, "Ctrl+N"),
                    Command("Open", &D::Open, "Ctrl+O"),
                    Command("Save", &D::Save, "Ctrl+S"),
                    Command("Save As", &D::SaveAs, "Ctrl+Shift+S"),
                    Submenu("&Export",
                            {
                                Command("Tab-delimited", &D::ExportTabDelimited),
                                Command("CSV", &D::ExportCsv),
                                Command("Praat OTGrammar", &D::ExportPraat),
                                Command("LaTeX", &D::ExportLatex),
                                Command("HTML", &D::ExportHtml),
                            }),
                }),
        Submenu("&Edit",
                {
                    HistoryCommand(kUndoCaption, "Undo", &D::Undo, &D::CanUndo, &D::UndoCaption, "Ctrl+Z"),
                    HistoryCommand(kRedoCaption, "Redo", &D::Redo, &D::CanRedo, &D::RedoCaption, "Ctrl+Shift+Z",
                                   "Ctrl+Y"),
                    Separator(),
                    Command("Copy", &D::Copy, "Ctrl+C"),
                    // The same key as the main window's item, so it works from either window.
                    Command("Add Current Candidate", &D::AddCurrentCandidate, "Ctrl+K"),
                    Command("Generate Candidates\u2026", &D::GenerateCandidates),
                    ConstraintColumns("Add &Column", "Add Column"),
                    Command("Remove Row", &D::RemoveRow, "Del"),
                    Command("Remove Column", &D::RemoveColumn, "Shift+Del"),
                    Command("Move Row Up", &D::MoveRowUp, "Alt+Up"),
                    Command("Move Row Down", &D::MoveRowDown, "Alt+Down"),
                    Command("Move Column Left", &D::MoveColumnLeft, "Alt+Left"),
                    Command("Move Column Right", &D::MoveColumnRight, "Alt+Right"),
                }),
        Submenu("&Tableau",
                {
                    Command("Rank", &D::Rank, "Ctrl+R"),
                    Command("Evaluate Again", &D::EvaluateAgain, "F5"),
                    Command("Cancel Evaluation", &D::CancelEvaluation, "Esc"),
                    Checkable("Marks as Asterisks", &D::ToggleMarksAsAsterisks, &D::MarksAsAsterisks),
                    Checkable("Show Contenders Only", &D::ToggleContendersOnly, &D::ContendersOnly),
                    Command("Typology", &D::ShowTypology),
                }),
    };
}

// Depth first and in menu order, so the first Command row with that object name wins, even over a
// later row of the same name. The returned pointer points into `rows`.
const TableauMenuRow* FindIn(const std::vector<TableauMenuRow>& rows, const std::string& objectName)
{
    for (const TableauMenuRow& row : rows) {
        if (row.kind == TableauRowKind::Command && row.objectName == objectName)
            return &row;
        if (const TableauMenuRow* found = FindIn(row.items, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

// Initialised on the first call only, and C++ makes that initialisation thread-safe; the rows then
// live until the program ends, which keeps the pointers from FindTableauRow valid.
const std::vector<TableauMenuRow>& TableauMenuRows()
{
    static const std::vector<TableauMenuRow> rows = BuildMenus();
    return rows;
}

// Each name must equal the objectName of a Command row, that is its caption without '&', or
// FindTableauRow finds no button for it.
const std::vector<std::string>& TableauToolBarRows()
{
    static const std::vector<std::string> rows = {"Open", "Save", "Add Current Candidate", "Rank", "Copy"};
    return rows;
}

// Goes through TableauMenuRows, so the search always runs over the same static rows.
const TableauMenuRow* FindTableauRow(const std::string& objectName) { return FindIn(TableauMenuRows(), objectName); }

} // namespace qm
