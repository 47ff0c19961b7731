// The whole command table as a user reaches it: menus opened with a click on
// the menu bar or their accelerator keys and walked with the arrow keys by
// their captions, tool buttons found by their hint or text, their drop-down
// arrows and right clicks, keys typed into the grids, clicks on tree items.
// Each command is judged by what the window shows afterwards: tree texts,
// grid cells, the strip's lines, the status line, check marks, the expand
// button's picture, recorded messages and the files in the save folder.

#include "ui_harness.h"

#include "trees/read_back.h"
#include "ui/about_box.h"
#include "ui/app_start.h"
#include "ui/corr_strip.h"
#include "ui/grid_widget.h"
#include "ui/image_list.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace qm_test;

namespace {


// ---- Menus ----------------------------------------------------------------------

// ---- What the window shows ---------------------------------------------------------

// A tool button found the way a user tells them apart: by hint, text or name.
QToolButton* ToolButton(const Harness& h, const QString& key)
{
    // Every tool button in the window is scanned in findChildren order, and the first one whose
    // tooltip, text or object name equals key is returned. If a hint of one button equals the name
    // of another, the earlier button in that order wins.
    for (QToolButton* button : h.window->findChildren<QToolButton*>())
        if (button->toolTip() == key || button->text() == key || button->objectName() == key)
            return button;
    // When no button matches, the result is null. convertDropDownItems checks it with QVERIFY
    // before use; ClickConvert and ClickViolations pass it straight on.
    return nullptr;
}

// The item whose check mark shows the correspondence mode.
QAction* SeeRelations(const Harness& h)
{
    // The top-level menu is looked up by its caption with the accelerator ampersand as written,
    // then the item inside its submenu. If either step finds nothing, the result is null, which
    // tests check with QVERIFY before reading the check mark.
    QAction* menu = ActionIn(h.window->menuBar()->actions(), "Co&rrespondence");
    return menu && menu->menu() ? ActionIn(menu->menu()->actions(), "&See relations") : nullptr;
}

// The tree is found through the harness by object name, for example "tvInput", "tvOutput",
// "tvConstraint" or "tvVLoci".
QTreeWidget* Tree(const Harness& h, const char* name) { return h.Find<QTreeWidget>(name); }

QTreeWidgetItem* TopItem(const QTreeWidget* tree, const QString& label)
{
    // Only top-level items are searched, and only column 0. Of several equal labels the first is
    // returned, and null when none matches.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == label)
            return tree->topLevelItem(i);
    return nullptr;
}

QStringList ChildLabels(const QTreeWidgetItem* item)
{
    QStringList labels;
    // A null item gives an empty list, so ChildLabels(TopItem(tree, heading)) can be compared even
    // when the heading is absent; .value(0) on that empty list then yields an empty string.
    for (int i = 0; item && i < item->childCount(); ++i)
        labels << item->child(i)->text(0);
    return labels;
}

int NodeCount(const QTreeWidget* tree)
{
    // A tree without a "Nodes" heading gives -1, which keeps it apart from an empty
    // representation, whose count is 0. treePopupAddsEachNode expects exactly 0 for the untouched
    // trees, and convertDropDownItems treats both 0 and -1 as not converted.
    const QTreeWidgetItem* nodes = TopItem(tree, "Nodes");
    return nodes ? nodes->childCount() : -1;
}

// Every item in tree order, indented with one TAB per level: the layout of a tree file.
QStringList TreeLines(QTreeWidget* tree)
{
    QStringList lines;
    // QTreeWidgetItemIterator walks the tree in pre-order and visits collapsed items too, so the
    // lines follow file order whatever is expanded on screen.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        // Depth is counted by climbing parents. A heading such as "Nodes" gets no TAB, and its
        // child gets one, as in a TAB followed by "1: ROOT".
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines << QString(depth, QLatin1Char('\t')) + (*it)->text(0);
    }
    return lines;
}

// True when the tree shows the seven headings of an empty representation.
bool ShowsEmptyRepresentation(const QTreeWidget* tree)
{
    // kHeadings is compared as a whole list, so the headings' order and count must match as well
    // as their names.
    if (TopLevelLabels(*tree) != kHeadings)
        return false;
    // Every heading must also be childless. A tree with the right headings but one node under
    // "Nodes" does not count as empty.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->childCount() != 0)
            return false;
    return true;
}

QString StatusLine(const Harness& h)
{
    // The first QLabel inside the status bar is taken as the status text. The placeholder keeps a
    // missing label apart from an empty status, which several tests compare against QString().
    const QLabel* label = h.window->statusBar()->findChild<QLabel*>();
    return label ? label->text() : QString("(no status text)");
}

// The grid text is decoded as Latin-1, so plain letters such as "pata" come back unchanged.
QString GridText(const qm::Grid& grid) { return QString::fromLatin1(grid.GridText().c_str()); }

// The strip is found by object name. The pairs from its LineEnds are compared in
// correspondenceCommands against positions derived from the input grid's cell width.
qm_ui::CorrStrip* Strip(const Harness& h) { return h.Find<qm_ui::CorrStrip>("pbCorrespondence"); }

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A file that is absent or cannot be opened yields the bytes "(missing)". A failed comparison
    // then shows that marker instead of empty data that might match an empty expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QByteArray CrLfLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

void TypeForms(Harness& h, const char* input, const char* output, const char* constraint)
{
    // The three grids are found by object name and typed into in order. An empty string such as ""
    // for the constraint is still passed to TypeInto.
    QVERIFY(TypeInto(h, "sgInput", input));
    QVERIFY(TypeInto(h, "sgOutput", output));
    QVERIFY(TypeInto(h, "sgConstraint", constraint));
}

// Both buttons are found by their hint text, so every test that converts or fills the violation
// list depends on these two exact hints.
void ClickConvert(Harness& h) { ClickFace(ToolButton(h, "Convert to detailed representations")); }
void ClickViolations(Harness& h) { ClickFace(ToolButton(h, "Violations")); }

// The pop-up of a representation tree, opened with a right click below its items.
bool ChooseFromTreePopup(QTreeWidget* tree, const Path& path)
{
    // The right click lands 5 pixels from the viewport's left and bottom edges. That is below the
    // last item in trees this short, so the pop-up is opened for the tree rather than for an item.
    QWidget* viewport = tree->viewport();
    // The lambda only opens the pop-up; ChooseFromPopup is given the caption path to walk once it
    // is shown.
    return ChooseFromPopup([&] { RightClick(viewport, QPoint(5, viewport->height() - 5)); }, path);
}

// Per locus of the violation list, which of its parts are expanded: L the
// locus, N its "Nodes", P its "iPrecRs", D its "iDomRs"; upper case when
// expanded, lower case when collapsed.
QStringList LocusExpansion(const QTreeWidget* list)
{
    // One four-letter string is built per top-level locus, in list order, so two loci give two
    // entries that are compared together.
    QStringList loci;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* locus = list->topLevelItem(i);
        // Lower case is made by adding 'a' - 'A' to the upper-case letter, so 'N' becomes 'n'. A
        // part that is missing gives '?', which matches no expected string.
        auto mark = [](const QTreeWidgetItem* item, char letter) {
            if (!item)
                return QString('?');
            return QString(QLatin1Char(item->isExpanded() ? letter : char(letter + 'a' - 'A')));
        };
        // Only direct children of the locus are searched, by exact label, taking the first match;
        // items of the same name deeper down are ignored.
        auto part = [&](const char* label) -> const QTreeWidgetItem* {
            for (int c = 0; c < locus->childCount(); ++c)
                if (locus->child(c)->text(0) == label)
                    return locus->child(c);
            return nullptr;
        };
        // A fully expanded locus reads "LNPD", and a locus that is open with its three parts
        // closed reads "Lnpd".
        loci << mark(locus, 'L') + mark(part("Nodes"), 'N') + mark(part("iPrecRs"), 'P') + mark(part("iDomRs"), 'D');
    }
    return loci;
}

} // namespace

// Each test starts from a fresh window, built either from a Harness or through CreateMainWindow,
// so no widget state carries from one test to the next. The _data slots supply rows to the test
// slot of the same name.
class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    // This runs once, before any test slot.
    void initTestCase() { QuietPlatformWarnings(); }
    void aWholeSessionSavedAsAGroupComesBack();
    void aGroupNameCancelledInTheDialogIsRefused();
    void savedFormsLoadFromTheirMenusAndTheFileMenu_data();
    void savedFormsLoadFromTheirMenusAndTheFileMenu();
    void convertDropDownItems_data();
    void convertDropDownItems();
    void clearDropDownItems_data();
    void clearDropDownItems();
    void expandDropDownItemsActOnTheViolationList_data();
    void expandDropDownItemsActOnTheViolationList();
    void correspondenceCommands_data();
    void correspondenceCommands();
    void treePopupAddsEachNode_data();
    void treePopupAddsEachNode();
    void treePopupAddsEachRelation_data();
    void treePopupAddsEachRelation();
    void treePopupSetsEachValue_data();
    void treePopupSetsEachValue();
    void treePopupKRelationJoinsTheInputAndOutputSelections();
    void theProgramsOwnWindowAsksAndTellsInRealDialogs();
    void helpMenu();
    void exitClosesTheWindow();
};

// ---- A whole session -------------------------------------------------------------------

void TestEndToEnd::aWholeSessionSavedAsAGroupComesBack()
{
    Harness h;
    // The group name is typed later into a real QInputDialog.
    // savedFormsLoadFromTheirMenusAndTheFileMenu instead queues its answer in
    // services.promptAnswers.
    h.UseRealPrompts();
    auto* tvInput = Tree(h, "tvInput");
    auto* tvOutput = Tree(h, "tvOutput");
    auto* tvConstraint = Tree(h, "tvConstraint");
    auto* tvVLoci = Tree(h, "tvVLoci");
    // The item is taken once and read throughout, because its check mark is how these tests
    // observe the correspondence mode.
    QAction* seeRelations = SeeRelations(h);
    QVERIFY(seeRelations);

    TypeForms(h, "pata", "pata", "ta");
    // The input grid holds the typed text before any command runs.
    QCOMPARE(GridText(h.wb->InputGrid()), QString("pata"));

    // Correspondence > Add 1:1, by its accelerators.
    QVERIFY(ChooseByAccelerators(h, "ra"));
    // Add 1:1 between "pata" and "pata" pairs four cells with four cells, so four lines are drawn;
    // the same command also turns the mode on.
    QCOMPARE(Strip(h)->LineEnds().size(), 4);
    QVERIFY(seeRelations->isChecked());

    ClickConvert(h);
    // After conversion the input's "Nodes" starts with node 1, the root.
    QCOMPARE(ChildLabels(TopItem(tvInput, "Nodes")).value(0), QString("1: ROOT"));
    QVERIFY(NodeCount(tvOutput) > 4);
    QCOMPARE(ChildLabels(TopItem(tvOutput, "K")).size(), 4); // one K pair per line
    // The constraint "ta" converts to more than two nodes.
    QVERIFY(NodeCount(tvConstraint) > 2);

    // The violation list: "ta" occurs once in "pata", one numbered, expanded locus.
    ClickViolations(h);
    QCOMPARE(TopLevelLabels(*tvVLoci), QStringList{"1"});
    QTreeWidgetItem* locus = tvVLoci->topLevelItem(0);
    QVERIFY(locus->isExpanded());
    QCOMPARE(ChildLabels(locus).value(0), QString("Nodes"));
    // The iterator would walk on past the locus into later top-level items. The parent test stops
    // it at the first item that has no parent, because within the subtree only the locus itself
    // lacks one.
    for (QTreeWidgetItemIterator it(locus); *it && (*it == locus || (*it)->parent()); ++it)
        if ((*it)->childCount() > 0)
            QVERIFY2((*it)->isExpanded(), qPrintable((*it)->text(0)));
    // The first entry under the locus's "Nodes" must end in "|0|ROOT".
    QVERIFY(ChildLabels(locus->child(0)).value(0).endsWith("|0|ROOT"));

    // Snapshots are taken before saving and clearing, to be compared once the group is loaded
    // back.
    const QStringList inputLines = TreeLines(tvInput);
    const QStringList outputLines = TreeLines(tvOutput);
    const QStringList constraintLines = TreeLines(tvConstraint);
    const QStringList listLines = TreeLines(tvVLoci);
    const QList<QPair<int, int>> lines = Strip(h)->LineEnds();

    // File > Save > Group, the name typed into the real dialog.
    QString promptTitle;
    // The handler is set up before the command that shows the dialog. It records the title, types
    // "session" and presses Return to accept it.
    WhenDialogShown<QInputDialog>(h.window.get(), [&](QInputDialog* dialog) {
        promptTitle = dialog->windowTitle();
        auto* field = dialog->findChild<QLineEdit*>();
        QTest::keyClicks(field, "session");
        QTest::keyClick(field, Qt::Key_Return);
    });
    // The accelerators f, s, g choose File, Save, Group.
    QVERIFY(ChooseByAccelerators(h, "fsg"));
    QCOMPARE(promptTitle, QString("Group Name?"));
    // An empty message list means the save raised no complaint.
    QVERIFY(h.services.messages.empty());
    const QDir groups(h.folder.filePath("save/groups"));
    QStringList saved = groups.entryList(QDir::Files);
    // The listing is sorted here so that the comparison does not rest on the order the directory
    // returns.
    saved.sort();
    // There are seven files: a tree file and a "Txt" grid file for each of input, output and
    // constraint, plus one file for the correspondence.
    QCOMPARE(saved, (QStringList{"session.constraint", "session.constraintTxt", "session.correspondence",
                                 "session.input", "session.inputTxt", "session.output", "session.outputTxt"}));
    QCOMPARE(FileBytes(groups.filePath("session.inputTxt")), QByteArray("pata\r\n"));
    QCOMPARE(FileBytes(groups.filePath("session.constraintTxt")), QByteArray("ta\r\n"));
    QCOMPARE(FileBytes(groups.filePath("session.correspondence")), QByteArray("0:0\r\n1:1\r\n2:2\r\n3:3\r\n"));
    // The saved output file holds the tree exactly as shown, one TAB per level and CR LF after
    // each line.
    QCOMPARE(FileBytes(groups.filePath("session.output")), CrLfLines(outputLines));

    // Clear All from the clear button's drop-down arrow empties the trees and the list.
    QVERIFY(ChooseFromPopup([&] { ClickArrow(ToolButton(h, "ToolButton4")); }, {"Clear &All"}));
    QVERIFY(ShowsEmptyRepresentation(tvInput));
    QVERIFY(ShowsEmptyRepresentation(tvOutput));
    QVERIFY(ShowsEmptyRepresentation(tvConstraint));
    // Clear All also empties the violation list.
    QCOMPARE(tvVLoci->topLevelItemCount(), 0);
    // The grids and the lines are emptied by their own commands, the mode turned off.
    for (const char* grid : {"&Input", "&Output", "&Constraint"})
        QVERIFY2(ChooseFromMenuBar(h, {"&Clear", grid}), grid);
    QVERIFY(ChooseFromMenuBar(h, {"Co&rrespondence", "&Clear"}));
    // A click on the label toggles the mode, here from on to off, matching the "label" row of
    // correspondenceCommands.
    QTest::mouseClick(h.Find<QLabel>("stCorrespondence"), Qt::LeftButton);
    QCOMPARE(GridText(h.wb->InputGrid()) + GridText(h.wb->OutputGrid()) + GridText(h.wb->ConstraintGrid()), QString());
    QVERIFY(Strip(h)->LineEnds().isEmpty());
    QVERIFY(!seeRelations->isChecked());
    // Before the group is loaded the status line is empty.
    QCOMPARE(StatusLine(h), QString());

    // Groups > session brings it all back.
    QVERIFY(ChooseFromMenuBar(h, {"&Groups", "session"}));
    // The trees must come back line for line, depth included.
    QCOMPARE(TreeLines(tvInput), inputLines);
    QCOMPARE(TreeLines(tvOutput), outputLines);
    QCOMPARE(TreeLines(tvConstraint), constraintLines);
    QCOMPARE(GridText(h.wb->InputGrid()), QString("pata"));
    QCOMPARE(GridText(h.wb->OutputGrid()), QString("pata"));
    QCOMPARE(GridText(h.wb->ConstraintGrid()), QString("ta"));
    // The drawn lines return at the same positions as before the save.
    QCOMPARE(Strip(h)->LineEnds(), lines);
    QVERIFY(seeRelations->isChecked());
    // The status line names the group and leaves its input, output and constraint fields empty.
    QCOMPARE(StatusLine(h), QString("Group:session|  Input: |   Output: ; Constraint: "));
    // Loading the group raised no message.
    QVERIFY(h.services.messages.empty());

    // The representations were read back from the loaded trees: the same marks.
    ClickViolations(h);
    // The violation list built from the loaded representations matches the one built before
    // saving, line for line.
    QCOMPARE(TreeLines(tvVLoci), listLines);

    // Clear All, from a right click this time, leaves the grids, the lines and the status line.
    QVERIFY(ChooseFromPopup([&] { RightClick(ToolButton(h, "ToolButton4"), QPoint(5, 5)); }, {"Clear &All"}));
    QVERIFY(ShowsEmptyRepresentation(tvOutput));
    QCOMPARE(tvVLoci->topLevelItemCount(), 0);
    // Unlike the menu's Clear commands, Clear All leaves the grid text, the drawn lines and the
    // status line as they were.
    QCOMPARE(GridText(h.wb->OutputGrid()), QString("pata"));
    QCOMPARE(Strip(h)->LineEnds(), lines);
    QCOMPARE(StatusLine(h), QString("Group:session|  Input: |   Output: ; Constraint: "));
}

void TestEndToEnd::aGroupNameCancelledInTheDialogIsRefused()
{
    Harness h;
    h.UseRealPrompts();
    QString promptText;
    // The handler types text and then presses Escape, so the dialog is cancelled and the typed
    // text does not count as a name.
    WhenDialogShown<QInputDialog>(h.window.get(), [&](QInputDialog* dialog) {
        promptText = dialog->labelText();
        auto* field = dialog->findChild<QLineEdit*>();
        QTest::keyClicks(field, "typed, then cancelled");
        QTest::keyClick(field, Qt::Key_Escape);
    });
    QVERIFY(ChooseFromMenuBar(h, {"&File", "&Save", "&Group"}));
    // Exactly one prompt was shown, with this title.
    QCOMPARE(h.services.PromptTitles(), std::vector<std::string>{"Group Name?"});
    // The dialog shows no label text under its title.
    QCOMPARE(promptText, QString());
    // The refusal comes as a single message.
    QCOMPARE(h.services.messages,
             std::vector<std::string>{"You must give a name for this group of input+correspondence+output+constraint."});
    // No group file was written.
    QCOMPARE(QDir(h.folder.filePath("save/groups")).entryList(QDir::Files), QStringList());
    // The Groups menu gains no entry for a refused name.
    QVERIFY(ActionIn(h.window->menuBar()->actions(), "&Groups")->menu()->actions().isEmpty());
}

// ---- Saving and loading single forms ----------------------------------------------------

void TestEndToEnd::savedFormsLoadFromTheirMenusAndTheFileMenu_data()
{
    QTest::addColumn<QString>("caption");     // in File > Save, Clear and Clear's drop-down
    QTest::addColumn<QString>("name");        // typed at the prompt
    QTest::addColumn<QString>("promptTitle");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("form");        // what the grid holds
    QTest::addColumn<Path>("libraryPath");    // where the saved name is listed
    QTest::addColumn<QString>("status");      // the status line after loading it from there
    // "sets@nc" is listed under Constraints, then "sets", then "nc", and the status line shows it
    // as "sets>nc". The '@' in a typed name becomes a submenu level in the menu and '>' in the
    // status line.
    QTest::newRow("constraint") << "&Constraint" << "sets@nc" << "Constraint name?" << "tvConstraint"
                                << ".constraint" << "ta" << Path{"&Constraints", "sets", "nc"}
                                << "Group:|  Input: |   Output: ; Constraint: sets>nc";
    // A name without '@' is listed directly in its menu, as in Inputs, then "pata".
    QTest::newRow("input") << "&Input" << "pata" << "Input name?" << "tvInput" << ".input" << "pata"
                           << Path{"&Inputs", "pata"} << "Group:|  Input: pata|   Output: ; Constraint: ";
    // The output row uses "tapa", so the output grid's text differs from the input's.
    QTest::newRow("output") << "&Output" << "out@1" << "Output name?" << "tvOutput" << ".output" << "tapa"
                            << Path{"&Outputs", "out", "1"} << "Group:|  Input: |   Output: out>1; Constraint: ";
}

void TestEndToEnd::savedFormsLoadFromTheirMenusAndTheFileMenu()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QFETCH(QString, promptTitle);
    QFETCH(QString, tree);
    QFETCH(QString, extension);
    QFETCH(QString, form);
    QFETCH(Path, libraryPath);
    QFETCH(QString, status);
    Harness h;
    TypeForms(h, "pata", "tapa", "ta");
    ClickConvert(h);
    // The tree column holds an object name, which is converted to Latin-1 bytes for the lookup.
    QTreeWidget* view = Tree(h, tree.toLatin1().constData());
    // The grid is chosen to match the tree: the input and output names pick their own grids, and
    // any other name, here "tvConstraint", picks the constraint grid.
    const qm::Grid& grid = tree == "tvInput" ? h.wb->InputGrid() : tree == "tvOutput" ? h.wb->OutputGrid() : h.wb->ConstraintGrid();
    const QStringList shown = TreeLines(view);
    // A count above seven, the number of headings, shows the converted tree has content that can
    // be lost and then brought back.
    QVERIFY(shown.size() > 7);
    QCOMPARE(GridText(grid), form);

    // The answer is queued before the command runs, and PromptTitles then records the one prompt
    // that consumed it.
    h.services.promptAnswers = {name.toStdString()};
    QVERIFY(ChooseFromMenuBar(h, {"&File", "&Save", caption}));
    QCOMPARE(h.services.PromptTitles(), std::vector<std::string>{promptTitle.toStdString()});
    QVERIFY(h.services.messages.empty());
    const QString saved = h.folder.filePath("save/" + name + extension);
    // The saved tree file must equal the shown tree in tree-file layout.
    QCOMPARE(FileBytes(saved), CrLfLines(shown));
    QCOMPARE(FileBytes(saved + "Txt"), form.toLatin1() + "\r\n");

    // Grid and tree are cleared by separate commands: the menu's Clear empties only the grid, and
    // the Clear pop-up item only the tree. Each step is checked right after it.
    auto clearGridAndTree = [&] {
        QVERIFY(ChooseFromMenuBar(h, {"&Clear", caption}));
        QCOMPARE(GridText(grid), QString());
        QVERIFY(ChooseFromPopup([&] { RightClick(ToolButton(h, "ToolButton4"), QPoint(5, 5)); },
                                {"Clear " + caption}));
        QVERIFY(ShowsEmptyRepresentation(view));
    };
    clearGridAndTree();
    // After clearing, and before any load, the status line is empty.
    QCOMPARE(StatusLine(h), QString());

    // Loading from the library menu restores the tree and the grid and names the form in the
    // status line.
    QVERIFY(ChooseFromMenuBar(h, libraryPath));
    QCOMPARE(TreeLines(view), shown);
    QCOMPARE(GridText(grid), form);
    QCOMPARE(StatusLine(h), status);

    // File > Load takes the file chosen in the dialog; the status line stays.
    clearGridAndTree();
    // The path placed in services.fileChoice is the file that File > Load then opens.
    h.services.fileChoice = ToPath(saved);
    QVERIFY(ChooseFromMenuBar(h, {"&File", "&Load"}));
    QCOMPARE(TreeLines(view), shown);
    QCOMPARE(GridText(grid), form);
    QCOMPARE(StatusLine(h), status);
    QVERIFY(h.services.messages.empty());
}

// ---- Tool bar drop-downs -------------------------------------------------------------------

void TestEndToEnd::convertDropDownItems_data()
{
    QTest::addColumn<bool>("rightClick");       // opened by a right click instead of the arrow
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("converted"); // trees that show nodes afterwards
    // The arrow's Constraint item converts only the constraint tree.
    QTest::newRow("Constraint") << false << "&Constraint" << QStringList{"tvConstraint"};
    QTest::newRow("Input and output") << false << "&Input and output" << QStringList{"tvInput", "tvOutput"};
    // The All item converts all three trees.
    QTest::newRow("All") << false << "&All (input+output+constraint)"
                         << QStringList{"tvInput", "tvOutput", "tvConstraint"};
    // The same item is opened by a right click, to show that both routes reach one menu.
    QTest::newRow("Constraint, right click") << true << "&Constraint" << QStringList{"tvConstraint"};
}

void TestEndToEnd::convertDropDownItems()
{
    QFETCH(bool, rightClick);
    QFETCH(QString, caption);
    QFETCH(QStringList, converted);
    Harness h;
    TypeForms(h, "pata", "pata", "ta");
    QToolButton* button = ToolButton(h, "Convert to detailed representations");
    QVERIFY(button);
    // A single lambda opens the button's pop-up by whichever route the row names.
    auto open = [&] { rightClick ? RightClick(button, QPoint(5, 5)) : ClickArrow(button); };
    QVERIFY(ChooseFromPopup(open, {caption}));
    for (const char* name : {"tvInput", "tvOutput", "tvConstraint"})
        QCOMPARE(NodeCount(Tree(h, name)) > 0, converted.contains(name));
}

void TestEndToEnd::clearDropDownItems_data()
{
    QTest::addColumn<bool>("rightClick");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("emptied");
    // Clear All is the one item that empties all three trees and the violation list.
    QTest::newRow("Clear All") << true << "Clear &All" << QStringList{"tvInput", "tvOutput", "tvConstraint", "tvVLoci"};
    QTest::newRow("Clear Input") << true << "Clear &Input" << QStringList{"tvInput"};
    QTest::newRow("Clear Output") << true << "Clear &Output" << QStringList{"tvOutput"};
    QTest::newRow("Clear Constraint") << true << "Clear &Constraint" << QStringList{"tvConstraint"};
    QTest::newRow("Clear Violations") << true << "Clear &Violations" << QStringList{"tvVLoci"};
    // The arrow route is checked once, with Clear Violations.
    QTest::newRow("Clear Violations, arrow") << false << "Clear &Violations" << QStringList{"tvVLoci"};
}

void TestEndToEnd::clearDropDownItems()
{
    QFETCH(bool, rightClick);
    QFETCH(QString, caption);
    QFETCH(QStringList, emptied);
    Harness h;
    // Everything is filled first (grids, trees and violation list), so that each item's reach
    // shows in every tree.
    TypeForms(h, "pata", "pata", "ta");
    ClickConvert(h);
    ClickViolations(h);
    QToolButton* button = ToolButton(h, "ToolButton4");
    auto open = [&] { rightClick ? RightClick(button, QPoint(5, 5)) : ClickArrow(button); };
    QVERIFY(ChooseFromPopup(open, {caption}));
    for (const char* name : {"tvInput", "tvOutput", "tvConstraint"})
        QCOMPARE(ShowsEmptyRepresentation(Tree(h, name)), emptied.contains(name));
    QCOMPARE(Tree(h, "tvVLoci")->topLevelItemCount() == 0, emptied.contains("tvVLoci"));
    // The grids are no part of these commands.
    QCOMPARE(GridText(h.wb->InputGrid()) + GridText(h.wb->OutputGrid()) + GridText(h.wb->ConstraintGrid()),
             QString("patapatata"));
}

void TestEndToEnd::expandDropDownItemsActOnTheViolationList_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<bool>("startExpanded"); // the list as filled, or every part collapsed
    QTest::addColumn<QString>("expected");   // per locus, see LocusExpansion
    QTest::addColumn<int>("picture");        // of the expand button afterwards
    // Starting fully collapsed, Expand All opens the locus and all three of its parts in each
    // locus.
    QTest::newRow("Expand All") << Path{"&Expand", "&All"} << false << "LNPD" << 2;
    // Expand Top opens only the locus itself.
    QTest::newRow("Expand Top") << Path{"&Expand", "&Top"} << false << "Lnpd" << 2;
    QTest::newRow("Expand Nodes") << Path{"&Expand", "&Nodes"} << false << "LNpd" << 2;
    QTest::newRow("Expand Precedence") << Path{"&Expand", "&Precedence"} << false << "LnPd" << 2;
    QTest::newRow("Expand Dominance") << Path{"&Expand", "&Dominance"} << false << "LnpD" << 2;
    // Starting fully expanded, Collapse All closes everything.
    QTest::newRow("Collapse All") << Path{"&Collapse", "&All"} << true << "lnpd" << 2;
    // Collapse Top closes only the locus and leaves its parts expanded under it. It is the only
    // row that expects picture 3 rather than 2.
    QTest::newRow("Collapse Top") << Path{"&Collapse", "&Top"} << true << "lNPD" << 3;
    QTest::newRow("Collapse Nodes") << Path{"&Collapse", "&Nodes"} << true << "LnPD" << 2;
    QTest::newRow("Collapse Precedence") << Path{"&Collapse", "&Precedence"} << true << "LNpD" << 2;
    QTest::newRow("Collapse Dominance") << Path{"&Collapse", "&Dominance"} << true << "LNPd" << 2;
}

void TestEndToEnd::expandDropDownItemsActOnTheViolationList()
{
    QFETCH(Path, path);
    QFETCH(bool, startExpanded);
    QFETCH(QString, expected);
    QFETCH(int, picture);
    Harness h;
    // "ta" twice in "tata": two loci, each with nodes, precedence and dominance.
    TypeForms(h, "tata", "tata", "ta");
    ClickConvert(h);
    ClickViolations(h);
    auto* list = Tree(h, "tvVLoci");
    // The two occurrences give two loci, labelled "1" and "2".
    QCOMPARE(TopLevelLabels(*list), (QStringList{"1", "2"}));
    // As filled, the list shows every locus and every part expanded.
    QCOMPARE(LocusExpansion(list), (QStringList{"LNPD", "LNPD"}));
    if (!startExpanded) {
        // The collapsed starting state is made by running the command through the window's Run,
        // not through a click, so only the menu item under test goes through the user's route.
        h.window->Run([&] { h.wb->Run(qm::Command::CollapseAll); });
        QCOMPARE(LocusExpansion(list), (QStringList{"lnpd", "lnpd"}));
    }
    // The input tree is current: the menu still acts on the violation list only.
    auto* input = Tree(h, "tvInput");
    // Clicking the input tree's "Precedence" heading makes the input tree the current tree, which
    // the next line confirms.
    ClickItem(input, TopItem(input, "Precedence"));
    QCOMPARE(h.wb->CurrentTree(), &h.wb->InputTree());

    QToolButton* button = ToolButton(h, "Expand or collapse nodes");
    // The menu is opened from the expand button's drop-down arrow and walked by the row's path.
    QVERIFY(ChooseFromPopup([&] { ClickArrow(button); }, path));
    QCOMPARE(LocusExpansion(list), (QStringList{expected, expected}));
    // The button's icon must equal picture number picture, compared through SameImage.
    QVERIFY(SameImage(button->icon(), picture));
    // No input heading is expanded, so the command never reached the current tree.
    for (int i = 0; i < input->topLevelItemCount(); ++i)
        QVERIFY(!input->topLevelItem(i)->isExpanded());
}

// ---- Correspondence menu, Clear > Correspondence and the label ----------------------------

void TestEndToEnd::correspondenceCommands_data()
{
    QTest::addColumn<Path>("path"); // empty: a click on the label "Correspondence"
    QTest::addColumn<bool>("linesBefore"); // input "pa.ta" and output "pata" joined one to one
    QTest::addColumn<bool>("modeBefore");
    QTest::addColumn<bool>("modeAfter");
    QTest::addColumn<int>("linesAfter"); // drawn on the strip
    // See relations turns the mode on and leaves the four lines drawn.
    QTest::newRow("See relations on") << Path{"Co&rrespondence", "&See relations"} << true << false << true << 4;
    QTest::newRow("See relations off") << Path{"Co&rrespondence", "&See relations"} << true << true << false << 4;
    // An empty path means a click on the label, which must act like See relations when the mode is
    // off.
    QTest::newRow("label") << Path{} << true << false << true << 4;
    // Add 1:1 and Align Segments start from no lines; both draw four lines and turn the mode on.
    QTest::newRow("Add 1:1") << Path{"Co&rrespondence", "&Add 1:1"} << false << false << true << 4;
    QTest::newRow("Align Segments") << Path{"Co&rrespondence", "A&lign Segments"} << false << false << true << 4;
    // Both Clear commands remove all four lines, and the mode is left on.
    QTest::newRow("Correspondence > Clear") << Path{"Co&rrespondence", "&Clear"} << true << false << true << 0;
    QTest::newRow("Clear > Correspondence") << Path{"&Clear", "&Correspondence"} << true << false << true << 0;
}

void TestEndToEnd::correspondenceCommands()
{
    QFETCH(Path, path);
    QFETCH(bool, linesBefore);
    QFETCH(bool, modeBefore);
    QFETCH(bool, modeAfter);
    QFETCH(int, linesAfter);
    Harness h;
    // The full stop in "pa.ta" takes input cell 2. The one-to-one pairing therefore joins input
    // cells 0, 1, 3 and 4 to output cells 0 to 3, which gives four lines.
    TypeForms(h, "pa.ta", "pata", "");
    // The starting state is made through commands inside the window's Run, so only the step under
    // test goes through the menu or the label.
    h.window->Run([&] {
        if (linesBefore)
            h.wb->Run(qm::Command::PairOneToOne);
        // The mode is toggled only when it differs from modeBefore, so the row's starting mode
        // holds whether or not PairOneToOne had already turned it on.
        if (h.wb->CorrMode() != modeBefore)
            h.wb->Run(qm::Command::ToggleCorrMode);
    });
    // The lines are checked before the step, so the count afterwards shows what the step itself
    // did.
    QCOMPARE(Strip(h)->LineEnds().size(), linesBefore ? 4 : 0);
    auto* input = h.Find<qm_ui::GridWidget>("sgInput");
    QAction* check = SeeRelations(h);
    QVERIFY(check);
    QCOMPARE(check->isChecked(), modeBefore);

    if (path.isEmpty())
        QTest::mouseClick(h.Find<QLabel>("stCorrespondence"), Qt::LeftButton);
    else
        QVERIFY(ChooseFromMenuBar(h, path));

    QCOMPARE(check->isChecked(), modeAfter);
    // The input grid shows cell lines exactly when the mode is on.
    QCOMPARE(input->CellLines(), modeAfter);
    const QList<QPair<int, int>> ends = Strip(h)->LineEnds();
    QCOMPARE(ends.size(), linesAfter);
    // The third line joins input cell 3 (after the full stop) to output cell 2,
    // at the cell positions of the mode.
    const int cell = input->CellWidth();
    // With the mode on, neighbouring cells are one pixel further apart: pitch = cell + 1.
    const int pitch = modeAfter ? cell + 1 : cell;
    // middle = cell - cell / 2 rounds half the width up. A width of 15 gives 8, so with the mode
    // on the third line runs from 3*16+8 = 56 to 2*16+8 = 40.
    const int middle = cell - cell / 2;
    if (linesAfter == 4)
        QCOMPARE(ends[2], (QPair<int, int>{3 * pitch + middle, 2 * pitch + middle}));
}

// ---- The tree pop-up -------------------------------------------------------------------------

void TestEndToEnd::treePopupAddsEachNode_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("label"); // of the new last child of "Nodes" (id 1 in an empty constraint)
    QTest::addColumn<bool>("selectsIt");
    QTest::newRow("Root") << Path{"Add &Node", "Root"} << "1: ROOT" << false;
    // Each of these twenty features gets a "+" row and a "-" row.
    const char* features[] = {"anterior", "approximant", "ATR", "back", "consonantal", "constricted glottis",
                              "continuant", "coronal", "distributed", "dorsal", "high", "labial", "low", "nasal",
                              "sonorant", "spread glottis", "strident", "vocalic", "vocoid", "voice"};
    for (const char* feature : features) {
        const QString name = QString::fromLatin1(feature);
        // Only "consonantal" carries accelerators in its captions, "&consonantal" for + and
        // "c&onsonantal" for -. Every other caption is plain, as in "+ nasal".
        const bool consonantal = name == "consonantal";
        const QString plus = consonantal ? "+ &consonantal" : "+ " + name;
        const QString minus = consonantal ? "- c&onsonantal" : "- " + name;
        QTest::addRow("+ %s", feature) << Path{"Add &Node", "&Features", plus} << "1: + " + name << false;
        QTest::addRow("- %s", feature) << Path{"Add &Node", "&Features", minus} << "1: - " + name << false;
    }
    // The mora, syllable and foot rows expect the new node to be selected. A Head label has two
    // spaces before the name and a Non-head label one.
    for (auto [menu, name] : {std::pair{"&Mora", "MORA"}, std::pair{"&Syllable", "SYLLABLE"},
                              std::pair{"&Foot", "FOOT"}}) {
        QTest::addRow("%s Head", name) << Path{"Add &Node", menu, "&Head"} << QString("1: Head  ") + name << true;
        QTest::addRow("%s Nonhead", name) << Path{"Add &Node", menu, "&Nonhead"} << QString("1: Non-head ") + name
                                          << true;
    }
    // The two K items add nodes labelled "- I" and "- O".
    QTest::newRow("K I") << Path{"Add &Node", "&K", "&I"} << "1: - I" << false;
    QTest::newRow("K O") << Path{"Add &Node", "&K", "&O"} << "1: - O" << false;
}

void TestEndToEnd::treePopupAddsEachNode()
{
    QFETCH(Path, path);
    QFETCH(QString, label);
    QFETCH(bool, selectsIt);
    Harness h;
    auto* tree = Tree(h, "tvConstraint");
    // In an empty constraint tree the new node gets id 1 and is the only child of "Nodes".
    QVERIFY(ChooseFromTreePopup(tree, path));
    QCOMPARE(ChildLabels(TopItem(tree, "Nodes")), QStringList{label});
    QTreeWidgetItem* added = TopItem(tree, "Nodes")->child(0);
    // The node is selected and current exactly when the row says so, which is only in the mora,
    // syllable and foot rows.
    QCOMPARE(added->isSelected(), selectsIt);
    QCOMPARE(tree->currentItem() == added, selectsIt);
    // The other trees are not touched.
    QCOMPARE(NodeCount(Tree(h, "tvInput")), 0);
    QCOMPARE(NodeCount(Tree(h, "tvOutput")), 0);
}

void TestEndToEnd::treePopupAddsEachRelation_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("label");
    // Node 1 clicked, then node 2 with Control, in the constraint tree.
    QTest::newRow("Precedence") << "&Precedence" << "Precedence" << "1 < 2";
    QTest::newRow("Immediate Precedence") << "&Immediate Precedence" << "Immediate Precedence" << "1 < 2";
    QTest::newRow("Dominance") << "&Dominance" << "Dominance" << "1 ^ 2";
    QTest::newRow("Immediate Dominance") << "&Immediate Dominance" << "Immediate Dominance" << "1 ^ 2";
    QTest::newRow("K") << "&K" << "K" << "1 K 2";
    // Both G rows file their pair under "G" and differ only in the "I:" or "O:" prefix of the
    // label.
    QTest::newRow("G - Input") << "&G - Input" << "G" << "I:1 G 2";
    QTest::newRow("G - Output") << "&G - Output" << "G" << "O:1 G 2";
}

void TestEndToEnd::treePopupAddsEachRelation()
{
    QFETCH(QString, caption);
    QFETCH(QString, heading);
    QFETCH(QString, label);
    Harness h;
    auto* tree = Tree(h, "tvConstraint");
    QVERIFY(ChooseFromTreePopup(tree, {"Add &Node", "Root"}));
    // A second Root gives node 2 beside node 1.
    QVERIFY(ChooseFromTreePopup(tree, {"Add &Node", "Root"}));
    QCOMPARE(ChildLabels(TopItem(tree, "Nodes")), (QStringList{"1: ROOT", "2: ROOT"}));
    // "Nodes" is expanded so that both nodes are shown and can be clicked.
    TopItem(tree, "Nodes")->setExpanded(true);
    ClickItem(tree, FindItem(tree, "1: ROOT"));
    // Control adds node 2 to the selection instead of replacing node 1. The relation then joins
    // the two in click order: 1 before 2.
    ClickItem(tree, FindItem(tree, "2: ROOT"), Qt::ControlModifier);

    QVERIFY(ChooseFromTreePopup(tree, {"&Add Relation", caption}));
    QCOMPARE(ChildLabels(TopItem(tree, heading)), QStringList{label});
    QTreeWidgetItem* added = TopItem(tree, heading)->child(0);
    // The new relation ends up selected and current.
    QVERIFY(added->isSelected());
    QCOMPARE(tree->currentItem(), added);
}

void TestEndToEnd::treePopupSetsEachValue_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("feature");  // node 1, "1: - voice" before
    QTest::addColumn<QString>("syllable"); // node 2, "2: Head  SYLLABLE" before
    QTest::newRow("+") << "&+" << "1: + voice" << "2: Head  SYLLABLE";
    QTest::newRow("-") << "&-" << "1: - voice" << "2: Non-head SYLLABLE";
    QTest::newRow("any") << "&Any (*)" << "1: * voice" << "2: * SYLLABLE";
    QTest::newRow("alpha") << QString::fromUtf8("\u03b1") << QString::fromUtf8("1: \u03b1 voice")
                           << QString::fromUtf8("2: \u03b1 SYLLABLE");
    QTest::newRow("-alpha") << QString::fromUtf8("-\u03b1") << QString::fromUtf8("1: -\u03b1 voice")
                            << QString::fromUtf8("2: -\u03b1 SYLLABLE");
    QTest::newRow("beta") << QString::fromUtf8("\u03b2") << QString::fromUtf8("1: \u03b2 voice")
                          << QString::fromUtf8("2: \u03b2 SYLLABLE");
    QTest::newRow("-beta") << QString::fromUtf8("-\u03b2") << QString::fromUtf8("1: -\u03b2 voice")
                           << QString::fromUtf8("2: -\u03b2 SYLLABLE");
}

void TestEndToEnd::treePopupSetsEachValue()
{
    QFETCH(QString, caption);
    QFETCH(QString, feature);
    QFETCH(QString, syllable);
    Harness h;
    auto* tree = Tree(h, "tvConstraint");
    QVERIFY(ChooseFromTreePopup(tree, {"Add &Node", "&Features", "- voice"}));
    // Node 1 and node 2 match the "before" labels named in the data columns.
    QVERIFY(ChooseFromTreePopup(tree, {"Add &Node", "&Syllable", "&Head"}));
    TopItem(tree, "Nodes")->setExpanded(true);
    ClickItem(tree, FindItem(tree, "1: - voice"));
    ClickItem(tree, FindItem(tree, "2: Head  SYLLABLE"), Qt::ControlModifier);

    QVERIFY(ChooseFromTreePopup(tree, {"&Value", caption}));
    // The value is set on both selected nodes at once. "-" turns the Head syllable into Non-head,
    // and "+" leaves it Head.
    QCOMPARE(ChildLabels(TopItem(tree, "Nodes")), (QStringList{feature, syllable}));
    qm::TRepresentation shown;
    // The constraint tree is read back into a representation, which must equal the held
    // constraint, so the labels shown and the model agree.
    QVERIFY(qm::ReadRepresentationFromTree(h.wb->ConstraintTree(), shown));
    QCOMPARE(h.wb->Constraint(), shown);
    // The undo item names the command that ran last.
    QCOMPARE(h.Action("Undo1")->text(), QString("&Undo Set Value"));
}

void TestEndToEnd::treePopupKRelationJoinsTheInputAndOutputSelections()
{
    Harness h;
    // Two one-segment forms keep the trees small; the constraint grid stays empty.
    TypeForms(h, "pa", "pa", "");
    ClickConvert(h);
    auto* input = Tree(h, "tvInput");
    auto* output = Tree(h, "tvOutput");
    TopItem(input, "Nodes")->setExpanded(true);
    TopItem(output, "Nodes")->setExpanded(true);
    // The input's p, then the output's a.
    QTreeWidgetItem* inputRoot = FindItem(input, "1: ROOT");
    // Input node 1 and output node 2 are the roots of the p and the a.
    QTreeWidgetItem* outputRoot = FindItem(output, "2: ROOT");
    QVERIFY(inputRoot && outputRoot);
    ClickItem(input, inputRoot);
    ClickItem(output, outputRoot);
    // The K pairs made by the conversion are kept, so only the new pair is checked.
    const QStringList outputK = ChildLabels(TopItem(output, "K"));
    const QStringList inputK = ChildLabels(TopItem(input, "K"));

    // The relation is added from the output tree's pop-up, and the output tree stays current.
    QVERIFY(ChooseFromTreePopup(output, {"&Add Relation", "&K"}));
    QCOMPARE(h.wb->CurrentTree(), &h.wb->OutputTree());
    // Exactly one pair, "1 K 2", joins the two selected nodes. It appears only under the output's
    // K, and the input's K list is unchanged.
    QCOMPARE(ChildLabels(TopItem(output, "K")), outputK + QStringList{"1 K 2"});
    QCOMPARE(ChildLabels(TopItem(input, "K")), inputK);
}

// ---- The program's own window, with its real dialogs ------------------------------------------

void TestEndToEnd::theProgramsOwnWindowAsksAndTellsInRealDialogs()
{
    // In test mode QStandardPaths points to test locations, away from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    // segments.txt is copied into the temporary folder before the window is created from that
    // folder.
    QVERIFY(QFile::copy(QStringLiteral(QM_SOURCE_DIR "/data/segments.txt"), folder.filePath("segments.txt")));
    const std::unique_ptr<qm_ui::ProgramWindow> program = qm_ui::CreateMainWindow(ToPath(folder.path()));
    QMainWindow& window = program->window;
    window.show();
    QApplication::setActiveWindow(&window);
    // The window must be active for the key clicks below to reach it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* grid = window.findChild<qm_ui::GridWidget*>("sgInput");
    // A click on the centre of cell 0 gives the grid focus; "pa" is then typed into whatever
    // widget holds the focus.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(0).center());
    QTest::keyClicks(QApplication::focusWidget(), "pa");

    // Save > Input cancelled in the name dialog: a message box over the window says why.
    QString promptTitle, message;
    // The message box's parent is recorded, to check that it opens over the program's window.
    QWidget* messageParent = nullptr;
    // Both handlers are registered before the command. Escape cancels the name dialog, and Return
    // dismisses the message box that follows.
    WhenDialogShown<QInputDialog>(&window, [&](QInputDialog* dialog) {
        promptTitle = dialog->windowTitle();
        QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Escape);
    });
    WhenDialogShown<QMessageBox>(&window, [&](QMessageBox* box) {
        message = box->text();
        messageParent = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(ChooseFromMenuBar(window, {"&File", "&Save", "&Input"}));
    QCOMPARE(promptTitle, QString("Input name?"));
    QCOMPARE(message, QString("You must give a name for this input"));
    QCOMPARE(messageParent, &window);
    // After the refusal no input file exists.
    QVERIFY(!QFile::exists(folder.filePath("save/pa.input")));

    // Named this time: the files land in the save folder beside the program.
    WhenDialogShown<QInputDialog>(&window, [&](QInputDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>();
        QTest::keyClicks(field, "pa");
        QTest::keyClick(field, Qt::Key_Return);
    });
    QVERIFY(ChooseFromMenuBar(window, {"&File", "&Save", "&Input"}));
    // The grid text is saved beside the tree file as "pa" followed by CR LF.
    QCOMPARE(FileBytes(folder.filePath("save/pa.inputTxt")), QByteArray("pa\r\n"));

    // File > Load in the real file dialog: it starts in the save folder and
    // offers the three kinds; the name typed there loads the input back.
    QVERIFY(ChooseFromMenuBar(window, {"&Clear", "&Input"}));
    QCOMPARE(GridText(program->workbench.InputGrid()), QString());
    QString startFolder;
    QStringList filters;
    WhenDialogShown<QFileDialog>(&window, [&](QFileDialog* dialog) {
        startFolder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        // The file name field is found by its object name "fileNameEdit"; Return accepts the typed
        // name.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QTest::keyClicks(name, "pa.input");
        QTest::keyClick(name, Qt::Key_Return);
    });
    QVERIFY(ChooseFromMenuBar(window, {"&File", "&Load"}));
    // The start folder is compared as an absolute path on both sides.
    QCOMPARE(startFolder, QDir(folder.filePath("save")).absolutePath());
    // The filters are offered in this order, one per kind of form.
    QCOMPARE(filters, (QStringList{"Constraints (*.constraint)", "Inputs (*.input)", "Outputs (*.output)"}));
    QCOMPARE(GridText(program->workbench.InputGrid()), QString("pa"));
}

// ---- Help and Exit -------------------------------------------------------------------------

void TestEndToEnd::helpMenu()
{
    Harness h;
    QVERIFY(ChooseFromMenuBar(h, {"&Help", "&Help"}));
    // One help page was requested, with an empty page name.
    QCOMPARE(h.services.HelpPages(), std::vector<std::string>{""});

    QString shownTitle;
    bool okByDefault = false;
    WhenDialogShown<qm_ui::AboutBox>(h.window.get(), [&](qm_ui::AboutBox* about) {
        // Title and product line are joined into one string, so a single comparison checks both.
        shownTitle = about->windowTitle() + "|" + about->productLine()->text();
        okByDefault = about->okButton()->isDefault();
        QTest::keyClick(about, Qt::Key_Return);
    });
    // The accelerators h, a choose Help, About.
    QVERIFY(ChooseByAccelerators(h, "ha"));
    QCOMPARE(shownTitle, QString("About|Quillmark"));
    QVERIFY(okByDefault);
    // Return closed the box. It is hidden but still a child of the window, because findChild still
    // finds it.
    QVERIFY(!h.window->findChild<qm_ui::AboutBox*>()->isVisible());
}

void TestEndToEnd::exitClosesTheWindow()
{
    Harness h;
    // Text typed into the input grid is not saved before Exit is chosen.
    TypeForms(h, "pa", "", "");
    QVERIFY(ChooseFromMenuBar(h, {"&File", "&Exit"}));
    QVERIFY(!h.window->isVisible());
    QVERIFY(h.services.messages.empty()); // nothing asked on the way out
}

QTEST_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
