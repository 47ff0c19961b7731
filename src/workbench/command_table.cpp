/*
 * Builds the menu bar and the tool bar as tables of MenuRow and ToolButtonRow values, which the
 * front end walks. Small helpers each fill one kind of row: a command, a checkable command, a
 * submenu, a separator, a window command or a library menu. WithShortcut adds keys to a finished
 * row. BuildMainMenu and BuildToolBar assemble the tables. MainMenuRows and ToolBarRows keep them
 * in function-local statics, so the first call builds them and later calls return the same
 * objects. Rows refer to Workbench only through member pointers, so no Workbench instance is
 * needed to build them.
 */
#include "workbench/command_table.h"

#include "workbench/workbench.h"

#include <iterator>

namespace qm {

namespace {

// Leaves kind at its default, Command; every optional field stays null or empty.
MenuRow CommandRow(std::string caption, std::string objectName, void (Workbench::*run)())
{
    MenuRow row;
    row.caption = std::move(caption);
    row.objectName = std::move(objectName);
    row.run = run;
    return row;
}

// The front end reads the checked member to draw the mark, and the run member is what a click
// performs.
MenuRow Checkable(std::string caption, std::string objectName, void (Workbench::*run)(),
                  bool (Workbench::*checked)() const)
{
    MenuRow row = CommandRow(std::move(caption), std::move(objectName), run);
    row.checked = checked;
    return row;
}

// A Submenu row has no run member; choosing it only opens items.
MenuRow Submenu(std::string caption, std::string objectName, std::vector<MenuRow> items)
{
    MenuRow row;
    row.kind = MenuRowKind::Submenu;
    row.caption = std::move(caption);
    row.objectName = std::move(objectName);
    row.items = std::move(items);
    return row;
}

// Takes the row by value and returns it, so it can wrap any builder call inline. An empty
// alternate means there is no second key.
MenuRow WithShortcut(MenuRow row, std::string shortcut, std::string alternate = "")
{
    row.shortcut = std::move(shortcut);
    row.alternateShortcut = std::move(alternate);
    return row;
}

// Undo or Redo: the caption names the command it would take back or do
// again, and the item is dimmed when there is none.
MenuRow HistoryCommand(std::string caption, std::string objectName, void (Workbench::*run)(),
                       bool (Workbench::*enabled)() const, std::string (Workbench::*currentCaption)() const)
{
    MenuRow row = CommandRow(std::move(caption), std::move(objectName), run);
    // Both members are optional on other rows; here they make the item dim when enabled returns
    // false and let its text change with currentCaption.
    row.enabled = enabled;
    row.currentCaption = currentCaption;
    return row;
}

MenuRow Separator()
{
    MenuRow row;
    row.kind = MenuRowKind::Separator;
    return row;
}

// Used for Exit and About, and as the base of InWindow. These rows carry no run member, because
// the front end handles them itself.
MenuRow WindowItem(MenuRowKind kind, std::string caption, std::string objectName)
{
    MenuRow row;
    row.kind = kind;
    row.caption = std::move(caption);
    row.objectName = std::move(objectName);
    return row;
}

// The window command runs in the tableau window rather than through a Workbench member. The
// shortcut defaults to empty, so only rows that are given a key get one.
MenuRow InWindow(std::string caption, std::string objectName, WindowCommand command, std::string shortcut = "")
{
    MenuRow row = WindowItem(MenuRowKind::Window, std::move(caption), std::move(objectName));
    row.window = command;
    row.shortcut = std::move(shortcut);
    return row;
}

// No caption is set, because a LibraryMenu row takes its menu's own caption. library picks the
// LibraryMenus member that supplies the leaves, and load runs with a leaf's saved name.
MenuRow Library(std::string objectName, LibraryMenu LibraryMenus::*library,
                void (Workbench::*load)(const std::string&))
{
    MenuRow row;
    row.kind = MenuRowKind::LibraryMenu;
    row.objectName = std::move(objectName);
    row.library = library;
    row.load = load;
    return row;
}

// The "&Value" sub-menu of the Edit menu: the pop-up's choices, each with
// the member that sets its value.
MenuRow ValueMenu()
{
    using W = qm::Command;
    // Pairs each object name with its setter in the pop-up's order, so that row i belongs to
    // choice i.
    struct ValueRow {
        const char* objectName;
        void (Workbench::*run)();
    };
    static const ValueRow rows[] = {
        {"ValuePlus1", W::SetNodesValuePlus},   {"ValueMinus1", W::SetNodesValueMinus},
        {"ValueAny1", W::SetNodesValueAny},     {"ValueAlpha1", W::SetNodesValueAlpha},
        {"ValueMinusAlpha1", W::SetNodesValueMinusAlpha}, {"ValueBeta1", W::SetNodesValueBeta},
        {"ValueMinusBeta1", W::SetNodesValueMinusBeta},
    };
    // Pins the table's length, so adding or removing a setter also means updating this count.
    static_assert(std::size(rows) == 7);
    std::vector<MenuRow> items;
    const std::vector<NodeValueChoice>& choices = NodeValueChoices();
    // Stops at the shorter of the two lists. With 7 choices and 7 rows, all 7 items appear, each
    // captioned with the choice's own caption, so the menu reads like the pop-up.
    for (size_t i = 0; i < choices.size() && i < std::size(rows); ++i)
        items.push_back(CommandRow(choices[i].caption, rows[i].objectName, rows[i].run));
    // The sub-menu's caption is the shared kValueMenuCaption constant rather than a literal.
    return Submenu(kValueMenuCaption, "Value1", std::move(items));
}

// Each top-level row is a Submenu or a LibraryMenu, in menu-bar order from left to right. Object
// names are kept exactly as written, because tests and scripts look items up by them.
std::vector<MenuRow> BuildMainMenu()
{
    using W = qm::Command;
    // Each of the four Library rows differs only in the LibraryMenus member it reads and the
    // Workbench loader it calls.
    return {
        Submenu("&File", "File1",
                {
                    CommandRow("&Load", "Fromfile1", W::LoadFromFile),
                    Submenu("&Save", "Save1",
                            {
                                WithShortcut(CommandRow("&Group", "All4", W::SaveGroup), "Ctrl+S"),
                                CommandRow("&Constraint", "Constraint2", W::SaveConstraint),
                                CommandRow("&Input", "Input2", W::SaveInput),
                                CommandRow("&Output", "Ouptut1", W::SaveOutput),
                            }),
                    Separator(),
                    WindowItem(MenuRowKind::Exit, "&Exit", "Exit1"),
                }),
        Submenu("&Edit", "Edit1",
                {
                    WithShortcut(HistoryCommand(kUndoCaption, "Undo1", W::Undo, &Workbench::CanUndo, &Workbench::UndoCaption),
                                 "Ctrl+Z"),
                    WithShortcut(HistoryCommand(kRedoCaption, "Redo1", W::Redo, &Workbench::CanRedo, &Workbench::RedoCaption),
                                 "Ctrl+Shift+Z", "Ctrl+Y"),
                    Separator(),
                    ValueMenu(),
                    CommandRow(kMakeAbsentCaption, "MakeAbsent1", W::MakeNodesAbsent),
                    CommandRow(kMakePresentCaption, "MakePresent1", W::MakeNodesPresent),
                    WithShortcut(CommandRow(kDeleteWithRelationsCaption, "DeleteWithRelations1",
                                         W::DeleteNodesWithRelations),
                                 kDeleteWithRelationsShortcut),
                    Separator(),
                    CommandRow(kConstraintFromSelectionCaption, "ConstraintFromSelection1",
                            W::MakeConstraintFromSelection),
                    CommandRow(kIdentConstraintFromSelectionCaption, "IdentConstraintFromSelection1",
                            W::MakeIdentConstraintFromSelection),
                }),
        Submenu("&Clear", "Clear2",
                {
                    CommandRow("&Input", "Input1", W::ClearInputGrid),
                    CommandRow("&Correspondence", "Correspondence2", W::ClearLines),
                    CommandRow("&Output", "Output1", W::ClearOutputGrid),
                    CommandRow("&Constraint", "Constraint3", W::ClearConstraintGrid),
                }),
        Library("Constraints1", &LibraryMenus::Constraints, &Workbench::LoadConstraintFromMenu),
        Library("Inputs1", &LibraryMenus::Inputs, &Workbench::LoadInputFromMenu),
        Library("Outputs1", &LibraryMenus::Outputs, &Workbench::LoadOutputFromMenu),
        Library("Groups1", &LibraryMenus::Groups, &Workbench::LoadGroupFromMenu),
        Submenu("Co&rrespondence", "Correspondence1",
                {
                    Checkable("&See relations", "Seelines1", W::ToggleCorrMode, &Workbench::CorrMode),
                    CommandRow("&Add 1:1", "Add111", W::PairOneToOne),
                    CommandRow("A&lign Segments", "AlignSegments1", W::PairAlignedSegments),
                    CommandRow("&Clear", "Clear1", W::ClearLines),
                }),
        Submenu("&View", "View1",
                {
                    WithShortcut(Checkable("Show &IPA", "ShowIpa1", W::ToggleShowIpa, &Workbench::ShowIpa), "Ctrl+I"),
                    WithShortcut(Checkable("&Diagram", "Diagram1", W::ToggleDiagram, &Workbench::DiagramShown), "Ctrl+D"),
                }),
        Submenu("&Tableau", "Tableau1",
                {
                    InWindow("&Tableau Window", "TableauWindow1", WindowCommand::ShowTableauWindow, "Ctrl+T"),
                    Separator(),
                    InWindow("&New Tableau", "NewTableau1", WindowCommand::NewTableau),
                    InWindow("&Open Tableau...", "OpenTableau1", WindowCommand::OpenTableau),
                    Separator(),
                    // The same key as the tableau window's own item, so it works from either window.
                    InWindow("Add &Current Candidate", "AddCandidate1", WindowCommand::AddCurrentCandidate, "Ctrl+K"),
                }),
        Submenu("&Help", "Help2",
                {
                    CommandRow("&Help", "Help1", W::OpenHelpContents),
                    Separator(),
                    WindowItem(MenuRowKind::About, "&About", "About1"),
                }),
    };
}

// Returns five rows, from left to right: Convert, Violations, a spacer, Expand and Clear.
std::vector<ToolButtonRow> BuildToolBar()
{
    using W = qm::Command;

    ToolButtonRow convert;
    convert.objectName = "ToolButton2";
    // The picture's index in the front end's image list.
    convert.image = 7;
    convert.hint = "Convert to detailed representations";
    convert.run = W::ConvertAll;
    convert.menuName = "pmGenerate";
    // The drop-down's All row runs the same member as the button face, and its F5 key works
    // anywhere in the window.
    convert.menu = {
        CommandRow("&Constraint", "Constraint1", W::ConvertConstraint),
        CommandRow("&Input and output", "Bothinputandoutput1", W::ConvertInputAndOutput),
        WithShortcut(CommandRow("&All (input+output+constraint)", "AllConvert", W::ConvertAll), "F5"),
    };
    // A right click on the button opens pmGenerate as well as the arrow.
    convert.menuOnRightClick = true;

    ToolButtonRow violations;
    violations.objectName = "ToolButton1";
    violations.image = 5;
    violations.hint = "Calculate Violation Marks";
    // The Violations button has no menu. F9 clicks its face, and its text shows beside the
    // picture.
    violations.shortcut = "F9";
    violations.text = "Violations";
    violations.run = W::Violations;

    ToolButtonRow gap;
    gap.objectName = "ToolButton3";
    // A spacer needs only its object name; every other field keeps its default.
    gap.spacer = true;

    ToolButtonRow expand;
    expand.objectName = "tbExpand";
    // kExpandStateCollapsed is the starting picture. currentImage lets the front end replace it
    // with the value of Workbench::ExpandState.
    expand.image = kExpandStateCollapsed;
    expand.currentImage = &Workbench::ExpandState;
    expand.hint = "Expand or collapse nodes";
    expand.run = W::ToggleExpandCurrentTree;
    expand.menuName = "pmExpand";
    // Expand and Collapse offer the same five targets. The object names differ, so each item can
    // be found on its own.
    expand.menu = {
        Submenu("&Expand", "Expand1",
                {
                    CommandRow("&All", "All2", W::ExpandAll),
                    CommandRow("&Top", "op1", W::ExpandTop),
                    CommandRow("&Nodes", "Nodes2", W::ExpandNodes),
                    CommandRow("&Precedence", "Precedence2", W::ExpandPrecedence),
                    CommandRow("&Dominance", "Dominance2", W::ExpandDominance),
                }),
        Submenu("&Collapse", "Collapse1",
                {
                    CommandRow("&All", "All1", W::CollapseAll),
                    CommandRow("&Top", "opNodes1", W::CollapseTop),
                    CommandRow("&Nodes", "Nodes1", W::CollapseNodes),
                    CommandRow("&Precedence", "Precedence1", W::CollapsePrecedence),
                    CommandRow("&Dominance", "Dominance1", W::CollapseDominance),
                }),
    };

    ToolButtonRow clear;
    clear.objectName = "ToolButton4";
    clear.image = 8;
    // The face clears only the current tree; the drop-down offers the wider clears.
    clear.run = W::ClearCurrentTree;
    clear.menuName = "pmClear";
    clear.menu = {
        CommandRow("Clear &All", "ClearAll1", W::ClearAll),
        CommandRow("Clear &Input", "ClearInput1", W::ClearInput),
        CommandRow("Clear &Output", "ClearOutput1", W::ClearOutput),
        CommandRow("Clear &Constraint", "ClearCandidate1", W::ClearConstraint),
        CommandRow("Clear &Violations", "ClearViolations1", W::ClearViolations),
    };
    // As with Convert, a right click opens pmClear too.
    clear.menuOnRightClick = true;

    return {convert, violations, gap, expand, clear};
}

} // namespace

const std::vector<MenuRow>& MainMenuRows()
{
    // Built on the first call and kept for the program's lifetime; C++ initializes such a static
    // once, even when several threads call at the same time.
    static const std::vector<MenuRow> rows = BuildMainMenu();
    return rows;
}

const std::vector<ToolButtonRow>& ToolBarRows()
{
    // Built once, like the menu rows.
    static const std::vector<ToolButtonRow> rows = BuildToolBar();
    return rows;
}

} // namespace qm
