// The command table read without a window: its outline, the names that tests
// and scripts find items by, the rows' state getters, and the one guarded
// entry that runs every command.

#include "workbench/command_table.h"

#include "workbench/fake_services.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace qm {
namespace {

// One line per row, indented by depth: "caption [objectName]" with "=check"
// for a checkable row, "---" for a separator, "<library>" for a library menu.
void Outline(const std::vector<MenuRow>& rows, int depth, std::string& out)
{
    // Each row writes one line, indented two spaces per depth, and its own items follow it one
    // level deeper; a separator or a library menu ends its turn with continue, so neither prints a
    // caption and neither has its items walked.
    for (const MenuRow& row : rows) {
        out += std::string(static_cast<size_t>(depth) * 2, ' ');
        switch (row.kind) {
        case MenuRowKind::Separator: out += "---\n"; continue;
        // A library menu prints only its object name in place of a caption.
        case MenuRowKind::LibraryMenu: out += "<library> [" + row.objectName + "]\n"; continue;
        default: break;
        }
        // Command, submenu and window rows all print alike; the kind shows only through the =check
        // mark and through the children printed under them.
        out += row.caption + " [" + row.objectName + "]";
        if (row.Checkable())
            out += " =check";
        out += "\n";
        // Recursing after the row's own line puts every child directly under its parent; a row
        // with no items adds nothing.
        Outline(row.items, depth + 1, out);
    }
}

// The expected text fixes the order, captions, accelerators, object names, check marks and nesting
// of the whole main menu, so any change to MainMenuRows has to be made in this string as well.
TEST(CommandTable, MainMenuOutline)
{
    std::string outline;
    Outline(MainMenuRows(), 0, outline);
    EXPECT_EQ(outline, "&File [File1]\n"
                       "  &Load [Fromfile1]\n"
                       "  &Save [Save1]\n"
                       "    &Group [All4]\n"
                       "    &Constraint [Constraint2]\n"
                       "    &Input [Input2]\n"
                       "    &Output [Ouptut1]\n"
                       "  ---\n"
                       "  &Exit [Exit1]\n"
                       "&Edit [Edit1]\n"
                       "  &Undo [Undo1]\n"
                       "  &Redo [Redo1]\n"
                       "  ---\n"
                       "  &Value [Value1]\n"
                       "    &+ [ValuePlus1]\n"
                       "    &- [ValueMinus1]\n"
                       "    &Any (*) [ValueAny1]\n"
                       "    \xCE\xB1 [ValueAlpha1]\n"
                       "    -\xCE\xB1 [ValueMinusAlpha1]\n"
                       "    \xCE\xB2 [ValueBeta1]\n"
                       "    -\xCE\xB2 [ValueMinusBeta1]\n"
                       "  Make A&bsent [MakeAbsent1]\n"
                       "  Make &Present [MakePresent1]\n"
                       "  &Delete With Relations [DeleteWithRelations1]\n"
                       "  ---\n"
                       "  &Constraint from selection [ConstraintFromSelection1]\n"
                       "  &IDENT constraint from selection [IdentConstraintFromSelection1]\n"
                       "&Clear [Clear2]\n"
                       "  &Input [Input1]\n"
                       "  &Correspondence [Correspondence2]\n"
                       "  &Output [Output1]\n"
                       "  &Constraint [Constraint3]\n"
                       "<library> [Constraints1]\n"
                       "<library> [Inputs1]\n"
                       "<library> [Outputs1]\n"
                       "<library> [Groups1]\n"
                       "Co&rrespondence [Correspondence1]\n"
                       "  &See relations [Seelines1] =check\n"
                       "  &Add 1:1 [Add111]\n"
                       "  A&lign Segments [AlignSegments1]\n"
                       "  &Clear [Clear1]\n"
                       "&View [View1]\n"
                       "  Show &IPA [ShowIpa1] =check\n"
                       "  &Diagram [Diagram1] =check\n"
                       "&Tableau [Tableau1]\n"
                       "  &Tableau Window [TableauWindow1]\n"
                       "  ---\n"
                       "  &New Tableau [NewTableau1]\n"
                       "  &Open Tableau... [OpenTableau1]\n"
                       "  ---\n"
                       "  Add &Current Candidate [AddCandidate1]\n"
                       "&Help [Help2]\n"
                       "  &Help [Help1]\n"
                       "  ---\n"
                       "  &About [About1]\n");
}

// Each entry is written as "key [objectName]", so a caller can cut the key back out at " [" and
// still name the row in a failure message.
void CollectShortcuts(const std::vector<MenuRow>& rows, std::vector<std::string>& out)
{
    for (const MenuRow& row : rows) {
        if (!row.shortcut.empty())
            out.push_back(row.shortcut + " [" + row.objectName + "]");
        // Recursing means shortcuts held in submenus are collected too, not only those of the top
        // rows.
        CollectShortcuts(row.items, out);
    }
}

// A key bound twice would run only one of its rows, and which one the toolkit
// decides; every shortcut of the menus and the tool bar's menus is its own.
TEST(CommandTable, NoTwoRowsShareAShortcut)
{
    std::vector<std::string> shortcuts;
    CollectShortcuts(MainMenuRows(), shortcuts);
    // The tool bar buttons' drop-down menus are added to the same list, so a key taken in the main
    // menu and again in a button's menu counts as shared.
    for (const ToolButtonRow& button : ToolBarRows())
        CollectShortcuts(button.menu, shortcuts);
    // Entries are grouped by the text before " [", so "Ctrl+S [All4]" files under "Ctrl+S"; any
    // group with more than one entry names each row that binds that key.
    std::map<std::string, std::vector<std::string>> rowsOfKey;
    for (const std::string& entry : shortcuts)
        rowsOfKey[entry.substr(0, entry.find(" ["))].push_back(entry);
    for (const auto& [key, rows] : rowsOfKey)
        EXPECT_EQ(rows.size(), 1u) << key << " is bound by " << ::testing::PrintToString(rows);
    // Without this check the test would also pass on a table that has no shortcuts at all.
    EXPECT_FALSE(shortcuts.empty());
}

TEST(CommandTable, ToolBarOutline)
{
    std::string outline;
    for (const ToolButtonRow& button : ToolBarRows()) {
        outline += button.objectName;
        // A spacer prints only its name and "(gap)"; it has no image, hint or menu to show.
        if (button.spacer) {
            outline += " (gap)\n";
            continue;
        }
        // The image is printed as a bare index number and the hint is quoted, so an empty hint
        // still shows as "".
        outline += " image " + std::to_string(button.image) + " \"" + button.hint + "\"";
        if (!button.text.empty())
            outline += " text \"" + button.text + "\"";
        if (button.menuOnRightClick)
            outline += " right-click";
        outline += "\n";
        // Only a button that has a menu prints its menu name, followed by that menu's rows.
        if (!button.menu.empty()) {
            outline += "  menu " + button.menuName + "\n";
            // Depth 2 indents the menu rows four spaces, two levels below the button line and one
            // level below the "menu" line.
            Outline(button.menu, 2, outline);
        }
    }
    EXPECT_EQ(outline, "ToolButton2 image 7 \"Convert to detailed representations\" right-click\n"
                       "  menu pmGenerate\n"
                       "    &Constraint [Constraint1]\n"
                       "    &Input and output [Bothinputandoutput1]\n"
                       "    &All (input+output+constraint) [AllConvert]\n"
                       "ToolButton1 image 5 \"Calculate Violation Marks\" text \"Violations\"\n"
                       "ToolButton3 (gap)\n"
                       "tbExpand image 2 \"Expand or collapse nodes\"\n"
                       "  menu pmExpand\n"
                       "    &Expand [Expand1]\n"
                       "      &All [All2]\n"
                       "      &Top [op1]\n"
                       "      &Nodes [Nodes2]\n"
                       "      &Precedence [Precedence2]\n"
                       "      &Dominance [Dominance2]\n"
                       "    &Collapse [Collapse1]\n"
                       "      &All [All1]\n"
                       "      &Top [opNodes1]\n"
                       "      &Nodes [Nodes1]\n"
                       "      &Precedence [Precedence1]\n"
                       "      &Dominance [Dominance1]\n"
                       "ToolButton4 image 8 \"\" right-click\n"
                       "  menu pmClear\n"
                       "    Clear &All [ClearAll1]\n"
                       "    Clear &Input [ClearInput1]\n"
                       "    Clear &Output [ClearOutput1]\n"
                       "    Clear &Constraint [ClearCandidate1]\n"
                       "    Clear &Violations [ClearViolations1]\n");
}

// Every row is complete for its kind, no two items share a name, since the
// window's items are found by name, and no two share a key, which would make
// the key do nothing.
void CheckRows(const std::vector<MenuRow>& rows, std::set<std::string>& names,
               std::set<std::string>& shortcuts)
{
    // The names and shortcuts sets are shared across every call, so a duplicate is caught anywhere
    // in the tree and, from the tool bar test, between menus and buttons as well.
    for (const MenuRow& row : rows) {
        SCOPED_TRACE(row.caption + " [" + row.objectName + "]");
        // Separators are skipped before any check, so they take no part in the name or key checks.
        if (row.kind == MenuRowKind::Separator)
            continue;
        // insert returns false as its second value when the name was already present, which is
        // exactly the duplicate case.
        EXPECT_TRUE(names.insert(row.objectName).second) << "a second item named " << row.objectName;
        if (!row.shortcut.empty()) {
            EXPECT_TRUE(shortcuts.insert(row.shortcut).second) << "a second item on " << row.shortcut;
        }
        // Each kind must carry the field it uses: a command its run, a submenu at least one item,
        // a library menu both its library and its load, and a window row a WindowCommand other
        // than None; any other kind needs at least a caption.
        switch (row.kind) {
        case MenuRowKind::Command: EXPECT_NE(row.run, nullptr); break;
        case MenuRowKind::Submenu: EXPECT_FALSE(row.items.empty()); break;
        case MenuRowKind::LibraryMenu:
            EXPECT_NE(row.library, nullptr);
            EXPECT_NE(row.load, nullptr);
            break;
        case MenuRowKind::Window: EXPECT_NE(row.window, WindowCommand::None); break;
        default: EXPECT_FALSE(row.caption.empty()); break;
        }
        // This recursion runs for every kind; for a row with no items the loop simply does
        // nothing.
        CheckRows(row.items, names, shortcuts);
    }
}

// The letter after the first "&", in lower case; 0 when there is none.
char AcceleratorOf(const std::string& caption)
{
    // Examples: "&File" gives 'f', "Make A&bsent" gives 'b', and "&+" gives '+'. A caption with no
    // "&", or with "&" as its last character, gives 0.
    const size_t amp = caption.find('&');
    if (amp == std::string::npos || amp + 1 >= caption.size())
        return 0;
    const char c = caption[amp + 1];
    // Only ASCII capitals are lowered, so "&B" and "&b" count as the same key; every other byte is
    // returned unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// This is a template so that it can check both MenuRow lists and the pop-up's PopupMenuItem list,
// since each has a caption.
template <typename Row>
void ExpectDistinctAccelerators(const std::vector<Row>& rows, const std::string& menu)
{
    // The map keeps the first caption seen for each letter, so a failure message can name both
    // items that clash.
    std::map<char, std::string> seen;
    for (const Row& row : rows) {
        const char key = AcceleratorOf(row.caption);
        // Captions without an accelerator, such as the α and β value rows, cannot clash and are
        // skipped.
        if (key == 0)
            continue;
        // emplace does not replace an existing entry; when the key is already taken, at points to
        // the earlier caption.
        const auto [at, added] = seen.emplace(key, row.caption);
        EXPECT_TRUE(added) << menu << ": " << row.caption << " and " << at->second << " share their accelerator";
    }
}

// A letter shared by two items of one menu only moves between them; the
// Edit menu and the trees' pop-up hold the same commands on selected nodes.
TEST(CommandTable, TheEditMenuAndThePopUpGiveEachItemItsOwnAccelerator)
{
    // Only the Edit menu is checked, together with its direct submenus such as Value; the other
    // main menus are not covered by this test.
    for (const MenuRow& menu : MainMenuRows())
        if (menu.objectName == "Edit1") {
            ExpectDistinctAccelerators(menu.items, "Edit");
            for (const MenuRow& row : menu.items)
                if (row.kind == MenuRowKind::Submenu)
                    ExpectDistinctAccelerators(row.items, row.caption);
        }
    ExpectDistinctAccelerators(ConstraintPopupMenu(), "pop-up");
    // Only the children of the pop-up's Value entry are checked as a second level.
    for (const PopupMenuItem& item : ConstraintPopupMenu())
        if (item.caption == kValueMenuCaption)
            ExpectDistinctAccelerators(item.children, item.caption);
}

TEST(CommandTable, EveryRowIsCompleteAndEveryNameIsUnique)
{
    // One names set covers menu rows, tool buttons and button menu names alike, so a button may
    // not reuse the name of any menu item.
    std::set<std::string> names, shortcuts;
    CheckRows(MainMenuRows(), names, shortcuts);
    for (const ToolButtonRow& button : ToolBarRows()) {
        SCOPED_TRACE(button.objectName);
        EXPECT_TRUE(names.insert(button.objectName).second);
        // A spacer is only checked for its name; it has no command or image to check.
        if (button.spacer)
            continue;
        EXPECT_NE(button.run, nullptr);
        EXPECT_GE(button.image, 0);
        if (!button.menu.empty()) {
            // The button's menu name is itself an object name, so it has to be unique as well.
            EXPECT_TRUE(names.insert(button.menuName).second);
        }
        // Rows in a button's menu are checked against the same sets as the main menu's rows.
        CheckRows(button.menu, names, shortcuts);
    }
}

// The search is depth first in table order and returns the first row whose object name matches, or
// nullptr when no row has that name.
const MenuRow* FindRow(const std::vector<MenuRow>& rows, const std::string& objectName)
{
    for (const MenuRow& row : rows) {
        if (row.objectName == objectName)
            return &row;
        if (const MenuRow* found = FindRow(row.items, objectName))
            return found;
    }
    return nullptr;
}

// A row's check mark and picture follow the workbench's state as its command changes it.
TEST(CommandTable, StateGettersFollowTheirCommands)
{
    testing::FakeServices services;
    // Folders{} and no StartUp call: the state getters and toggles here need no program folder.
    Workbench wb(services, Folders{});
    const MenuRow* seeRelations = FindRow(MainMenuRows(), "Seelines1");
    ASSERT_NE(seeRelations, nullptr);
    // checked is a pointer to a Workbench member function, so it is called through wb; the
    // relations view starts off.
    EXPECT_FALSE((wb.*seeRelations->checked)());
    // Running the row's own command, not a direct setter, shows that the row and its getter refer
    // to the same state.
    wb.Run(seeRelations->run);
    EXPECT_TRUE((wb.*seeRelations->checked)());
    wb.Run(seeRelations->run);
    EXPECT_FALSE((wb.*seeRelations->checked)());

    // The view options: IPA shown and the diagram hidden at start, each row its own toggle.
    struct Toggle {
        const char* objectName;
        bool atStart;
        const char* shortcut;
    };
    // Each toggle is run twice, so that it both leaves its starting state and returns to it.
    for (const Toggle& toggle : {Toggle{"ShowIpa1", true, "Ctrl+I"}, Toggle{"Diagram1", false, "Ctrl+D"}}) {
        SCOPED_TRACE(toggle.objectName);
        const MenuRow* row = FindRow(MainMenuRows(), toggle.objectName);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->shortcut, toggle.shortcut);
        EXPECT_EQ((wb.*row->checked)(), toggle.atStart);
        wb.Run(row->run);
        EXPECT_EQ((wb.*row->checked)(), !toggle.atStart);
        wb.Run(row->run);
        EXPECT_EQ((wb.*row->checked)(), toggle.atStart);
    }

    // The expand button is taken by its position in ToolBarRows; the name check guards against the
    // order changing.
    const ToolButtonRow& expand = ToolBarRows()[3];
    ASSERT_EQ(expand.objectName, "tbExpand");
    ASSERT_NE(expand.currentImage, nullptr);
    // Before any expand or collapse, the button's current picture is the fixed image from its row.
    EXPECT_EQ((wb.*expand.currentImage)(), expand.image);
    // Expanding acts on the current tree, so a tree is chosen first.
    wb.SetCurrentTree(wb.InputTree());
    // Two runs show the command alternating between the expanded and collapsed states, with the
    // picture following each time.
    wb.Run(expand.run);
    EXPECT_EQ((wb.*expand.currentImage)(), kExpandStateExpanded);
    wb.Run(expand.run);
    EXPECT_EQ((wb.*expand.currentImage)(), kExpandStateCollapsed);
    // No messages means none of these commands failed inside Run.
    EXPECT_TRUE(services.messages.empty());
}

// The Edit menu's rows read the history, and the keys of the commands used
// most are in the rows, where the window takes them from.
TEST(CommandTable, EditRowsFollowTheHistoryAndTheKeysAreInTheRows)
{
    testing::FakeServices services;
    Workbench wb(services, Folders{});
    // Filling from a line records no undo step, as the disabled Undo row just below shows.
    wb.FillGridFromLine(wb.InputGrid(), "pat");
    const MenuRow* undo = FindRow(MainMenuRows(), "Undo1");
    const MenuRow* redo = FindRow(MainMenuRows(), "Redo1");
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE((wb.*undo->enabled)());
    EXPECT_EQ((wb.*undo->currentCaption)(), "&Undo");
    // The delete leaves "at" in the grid, as the redo further down confirms, and it names the step
    // that Undo and Redo then offer.
    wb.DeleteInGrid(wb.InputGrid());
    EXPECT_TRUE((wb.*undo->enabled)());
    EXPECT_EQ((wb.*undo->currentCaption)(), "&Undo Delete");
    EXPECT_FALSE((wb.*redo->enabled)());
    // Undoing gives back "pat" and enables Redo, whose caption names the same step.
    wb.Run(undo->run);
    EXPECT_EQ(wb.InputGrid().GridText(), "pat");
    EXPECT_TRUE((wb.*redo->enabled)());
    EXPECT_EQ((wb.*redo->currentCaption)(), "&Redo Delete");
    wb.Run(redo->run);
    EXPECT_EQ(wb.InputGrid().GridText(), "at");

    struct Key {
        const char* objectName;
        const char* shortcut;
        const char* alternate;
    };
    // Redo is the only row here with a second key, Ctrl+Y; an empty alternate means the row has
    // one key only.
    for (const Key& key : {Key{"Undo1", "Ctrl+Z", ""}, Key{"Redo1", "Ctrl+Shift+Z", "Ctrl+Y"},
                           Key{"All4", "Ctrl+S", ""}}) {
        const MenuRow* row = FindRow(MainMenuRows(), key.objectName);
        ASSERT_NE(row, nullptr) << key.objectName;
        EXPECT_EQ(row->shortcut, key.shortcut);
        EXPECT_EQ(row->alternateShortcut, key.alternate);
    }
    // The convert-all key belongs to an item in the first tool button's menu, not to a main menu
    // row.
    const MenuRow* convertAll = FindRow(ToolBarRows()[0].menu, "AllConvert");
    ASSERT_NE(convertAll, nullptr);
    EXPECT_EQ(convertAll->shortcut, "F5");
    EXPECT_EQ(ToolBarRows()[1].objectName, "ToolButton1");
    // The violations button carries its own key, F9, on the tool button row itself.
    EXPECT_EQ(ToolBarRows()[1].shortcut, "F9");
}

// The window and the CLI run every command through Workbench::Run: an
// unexpected failure ends the command with its own message, and what the
// command changed before the failure stays.
TEST(GuardedEntry, AFailureEndsTheCommandWithItsMessageAndKeepsWhatWasBuilt)
{
    testing::FakeServices services;
    Workbench wb(services, Folders{});
    // Run also takes a callable, so this test can build a command that fails part way through.
    wb.Run([&] {
        // This change happens before the throw and is kept afterwards, since Run does not roll
        // anything back.
        wb.SetCorrCols({{1, 2}});
        throw std::runtime_error("no room for the tree item");
    });
    // The message is the exception's own text, shown once through the services.
    EXPECT_EQ(services.messages, std::vector<std::string>{"no room for the tree item"});
    EXPECT_EQ(wb.CorrCols(), (TPairs{{1, 2}}));

    // The next command runs as usual.
    wb.Run(Command::ToggleCorrMode);
    EXPECT_TRUE(wb.CorrMode());
    EXPECT_EQ(services.messages.size(), 1u);
}

} // namespace
} // namespace qm
