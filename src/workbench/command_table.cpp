#include "workbench/command_table.h"

#include "workbench/workbench.h"

#include <iterator>

namespace qm {

namespace {

MenuRow Command(std::string caption, std::string objectName, void (Workbench::*run)())
{
    MenuRow row;
    row.caption = std::move(caption);
    row.objectName = std::move(objectName);
    row.run = run;
    return row;
}

MenuRow Checkable(std::string caption, std::string objectName, void (Workbench::*run)(),
                  bool (Workbench::*checked)() const)
{
    MenuRow row = Command(std::move(caption), std::move(objectName), run);
    row.checked = checked;
    return row;
}

MenuRow Submenu(std::string caption, std::string objectName, std::vector<MenuRow> items)
{
    MenuRow row;
    row.kind = MenuRowKind::Submenu;
    row.caption = std::move(caption);
    row.objectName = std::move(objectName);
    row.items = std::move(items);
    return row;
}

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
    MenuRow row = Command(std::move(caption), std::move(objectName), run);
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

MenuRow WindowItem(MenuRowKind kind, std::string caption, std::string objectName)
{
    MenuRow row;
    row.kind = kind;
    row.caption = std::move(caption);
    row.objectName = std::move(objectName);
    return row;
}

MenuRow InWindow(std::string caption, std::string objectName, WindowCommand command, std::string shortcut = "")
{
    MenuRow row = WindowItem(MenuRowKind::Window, std::move(caption), std::move(objectName));
    row.window = command;
    row.shortcut = std::move(shortcut);
    return row;
}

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
    using W = Workbench;
    struct ValueRow {
        const char* objectName;
        void (Workbench::*run)();
    };
    static const ValueRow rows[] = {
        {"ValuePlus1", &W::SetNodesValuePlus},   {"ValueMinus1", &W::SetNodesValueMinus},
        {"ValueAny1", &W::SetNodesValueAny},     {"ValueAlpha1", &W::SetNodesValueAlpha},
        {"ValueMinusAlpha1", &W::SetNodesValueMinusAlpha}, {"ValueBeta1", &W::SetNodesValueBeta},
        {"ValueMinusBeta1", &W::SetNodesValueMinusBeta},
    };
    static_assert(std::size(rows) == 7);
    std::vector<MenuRow> items;
    const std::vector<NodeValueChoice>& choices = NodeValueChoices();
    for (size_t i = 0; i < choices.size() && i < std::size(rows); ++i)
        items.push_back(Command(choices[i].caption, rows[i].objectName, rows[i].run));
    return Submenu(kValueMenuCaption, "Value1", std::move(items));
}

std::vector<MenuRow> BuildMainMenu()
{
    using W = Workbench;
    return {
        Submenu("&File", "File1",
                {
                    Command("&Load", "Fromfile1", &W::Fromfile1Click),
                    Submenu("&Save", "Save1",
                            {
                                WithShortcut(Command("&Group", "All4", &W::All4Click), "Ctrl+S"),
                                Command("&Constraint", "Constraint2", &W::Constraint2Click),
                                Command("&Input", "Input2", &W::Input2Click),
                                Command("&Output", "Ouptut1", &W::Ouptut1Click),
                            }),
                    Separator(),
                    WindowItem(MenuRowKind::Exit, "&Exit", "Exit1"),
                }),
        Submenu("&Edit", "Edit1",
                {
                    WithShortcut(HistoryCommand(kUndoCaption, "Undo1", &W::UndoClick, &W::CanUndo, &W::UndoCaption),
                                 "Ctrl+Z"),
                    WithShortcut(HistoryCommand(kRedoCaption, "Redo1", &W::RedoClick, &W::CanRedo, &W::RedoCaption),
                                 "Ctrl+Shift+Z", "Ctrl+Y"),
                    Separator(),
                    ValueMenu(),
                    Command(kMakeAbsentCaption, "MakeAbsent1", &W::MakeNodesAbsent),
                    Command(kMakePresentCaption, "MakePresent1", &W::MakeNodesPresent),
                    WithShortcut(Command(kDeleteWithRelationsCaption, "DeleteWithRelations1",
                                         &W::DeleteNodesWithRelations),
                                 kDeleteWithRelationsShortcut),
                    Separator(),
                    Command(kConstraintFromSelectionCaption, "ConstraintFromSelection1",
                            &W::ConstraintFromSelectionClick),
                    Command(kIdentConstraintFromSelectionCaption, "IdentConstraintFromSelection1",
                            &W::IdentConstraintFromSelectionClick),
                }),
        Submenu("&Clear", "Clear2",
                {
                    Command("&Input", "Input1", &W::Input1Click),
                    Command("&Correspondence", "Correspondence2", &W::Correspondence2Click),
                    Command("&Output", "Output1", &W::Output1Click),
                    Command("&Constraint", "Constraint3", &W::Constraint3Click),
                }),
        Library("Constraints1", &LibraryMenus::Constraints, &W::p1Click),
        Library("Inputs1", &LibraryMenus::Inputs, &W::InputsClick),
        Library("Outputs1", &LibraryMenus::Outputs, &W::OutputsClick),
        Library("Groups1", &LibraryMenus::Groups, &W::GroupsClick),
        Submenu("Co&rrespondence", "Correspondence1",
                {
                    Checkable("&See relations", "Seelines1", &W::Seelines1Click, &W::CorrMode),
                    Command("&Add 1:1", "Add111", &W::Add111Click),
                    Command("A&lign Segments", "AlignSegments1", &W::AlignSegments1Click),
                    Command("&Clear", "Clear1", &W::Clear1Click),
                }),
        Submenu("&View", "View1",
                {
                    WithShortcut(Checkable("Show &IPA", "ShowIpa1", &W::ShowIpa1Click, &W::ShowIpa), "Ctrl+I"),
                    WithShortcut(Checkable("&Diagram", "Diagram1", &W::Diagram1Click, &W::DiagramShown), "Ctrl+D"),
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
                    Command("&Help", "Help1", &W::Help1Click),
                    Separator(),
                    WindowItem(MenuRowKind::About, "&About", "About1"),
                }),
    };
}

std::vector<ToolButtonRow> BuildToolBar()
{
    using W = Workbench;

    ToolButtonRow convert;
    convert.objectName = "ToolButton2";
    convert.image = 7;
    convert.hint = "Convert to detailed representations";
    convert.run = &W::btConvertToDetailedRepClick;
    convert.menuName = "pmGenerate";
    convert.menu = {
        Command("&Constraint", "Constraint1", &W::Constraint1Click),
        Command("&Input and output", "Bothinputandoutput1", &W::Bothinputandoutput1Click),
        WithShortcut(Command("&All (input+output+constraint)", "AllConvert", &W::AllConvertClick), "F5"),
    };
    convert.menuOnRightClick = true;

    ToolButtonRow violations;
    violations.objectName = "ToolButton1";
    violations.image = 5;
    violations.hint = "Calculate Violation Marks";
    violations.shortcut = "F9";
    violations.text = "Violations";
    violations.run = &W::ToolButton1Click;

    ToolButtonRow gap;
    gap.objectName = "ToolButton3";
    gap.spacer = true;

    ToolButtonRow expand;
    expand.objectName = "tbExpand";
    expand.image = kExpandStateCollapsed;
    expand.currentImage = &W::ExpandState;
    expand.hint = "Expand or collapse nodes";
    expand.run = &W::tbExpandClick;
    expand.menuName = "pmExpand";
    expand.menu = {
        Submenu("&Expand", "Expand1",
                {
                    Command("&All", "All2", &W::All2Click),
                    Command("&Top", "op1", &W::op1Click),
                    Command("&Nodes", "Nodes2", &W::Nodes2Click),
                    Command("&Precedence", "Precedence2", &W::Precedence2Click),
                    Command("&Dominance", "Dominance2", &W::Dominance2Click),
                }),
        Submenu("&Collapse", "Collapse1",
                {
                    Command("&All", "All1", &W::All1Click),
                    Command("&Top", "opNodes1", &W::opNodes1Click),
                    Command("&Nodes", "Nodes1", &W::Nodes1Click),
                    Command("&Precedence", "Precedence1", &W::Precedence1Click),
                    Command("&Dominance", "Dominance1", &W::Dominance1Click),
                }),
    };

    ToolButtonRow clear;
    clear.objectName = "ToolButton4";
    clear.image = 8;
    clear.run = &W::ToolButton4Click;
    clear.menuName = "pmClear";
    clear.menu = {
        Command("Clear &All", "ClearAll1", &W::ClearAll1Click),
        Command("Clear &Input", "ClearInput1", &W::ClearInput1Click),
        Command("Clear &Output", "ClearOutput1", &W::ClearOutput1Click),
        Command("Clear &Constraint", "ClearCandidate1", &W::ClearCandidate1Click),
        Command("Clear &Violations", "ClearViolations1", &W::ClearViolations1Click),
    };
    clear.menuOnRightClick = true;

    return {convert, violations, gap, expand, clear};
}

} // namespace

const std::vector<MenuRow>& MainMenuRows()
{
    static const std::vector<MenuRow> rows = BuildMainMenu();
    return rows;
}

const std::vector<ToolButtonRow>& ToolBarRows()
{
    static const std::vector<ToolButtonRow> rows = BuildToolBar();
    return rows;
}

} // namespace qm
