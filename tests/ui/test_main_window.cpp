// The window as a whole: start-up state, layout, every caption of the menus,
// and the wiring of the clear, convert, library and status commands.

#include "ui_harness.h"

#include "ui/about_box.h"
#include "ui/corr_strip.h"
#include "ui/grid_widget.h"
#include "ui/image_list.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

using namespace qm_test;

// Each private slot runs as one Qt Test case, and each case builds its own Harness, so no window
// state carries over from one case to the next.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startUpState();
    void missingSegmentTableIsReportedAndTheWindowStillOpens();
    void layoutSizes();
    void mainMenuCaptions();
    void toolBarButtonsAndMenus();
    // QtTest runs clearCommandsAreWired once for each row that this _data slot adds, and the row
    // name appears in any failure report.
    void clearCommandsAreWired_data();
    void clearCommandsAreWired();
    void convertButtonAndViolationsButton();
    void expandButtonShowsItsState();
    void libraryMenusFollowTheSavedFilesAndLoadByName();
    void helpCommandOpensTheContents();
    void aboutShowsTheAboutBoxModally();
};

// Checks a fresh window. Each of the three representation trees shows only the kHeadings rows,
// with no children, and none of them is expanded or selected. The violations list, the status
// label and the correspondence strip are empty, no message has been reported, and no tree is
// current yet.
void TestMainWindow::startUpState()
{
    Harness h;
    QCOMPARE(h.window->windowTitle(), QString("Quillmark"));
    for (const char* name : {"tvInput", "tvOutput", "tvConstraint"}) {
        auto* tree = h.Find<QTreeWidget>(name);
        QVERIFY(tree);
        QCOMPARE(TopLevelLabels(*tree), kHeadings);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QCOMPARE(tree->topLevelItem(i)->childCount(), 0);
            QVERIFY(!tree->topLevelItem(i)->isExpanded());
            QVERIFY(!tree->topLevelItem(i)->isSelected());
        }
    }
    QCOMPARE(h.Find<QTreeWidget>("tvVLoci")->topLevelItemCount(), 0);
    QCOMPARE(h.Find<QLabel>("stStatus")->text(), QString());
    QCOMPARE(h.Find<qm_ui::CorrStrip>("pbCorrespondence")->LineEnds().size(), 0);
    QVERIFY(!h.Action("Seelines1")->isChecked());
    QVERIFY(h.services.messages.empty());
    // CurrentTree stays null until a tree is clicked. expandButtonShowsItsState clicks the input
    // tree to set it before using the expand and clear buttons.
    QCOMPARE(h.wb->CurrentTree(), nullptr);
}

void TestMainWindow::missingSegmentTableIsReportedAndTheWindowStillOpens()
{
    // With the segment table withheld, exactly one message is recorded, and the input tree still
    // gets its headings, so start-up carries on past the failure.
    Harness h(/*withSegments=*/false);
    QCOMPARE(h.services.messages.size(), size_t{1});
    QCOMPARE(TopLevelLabels(*h.Find<QTreeWidget>("tvInput")), kHeadings);
}

void TestMainWindow::layoutSizes()
{
    // Pins pixel sizes of the central area, the panels, the grids, the strip and the splitter. Any
    // change to the layout, margins or window font will show up here first.
    Harness h;
    QWidget* central = h.window->centralWidget();
    QCOMPARE(central->width(), 935);
    // The central widget's height plus the status bar's height must total 696, so the status bar
    // counts toward the client height.
    QCOMPARE(central->height() + h.window->statusBar()->height(), 696);

    QCOMPARE(h.Find<QWidget>("pnCandidate")->height(), 88);
    QCOMPARE(h.Find<QWidget>("pnConstraint")->height(), 26);
    QCOMPARE(h.Find<QToolBar>("ToolBar1")->height(), 24);
    auto* input = h.Find<qm_ui::GridWidget>("sgInput");
    auto* strip = h.Find<QWidget>("pbCorrespondence");
    auto* output = h.Find<qm_ui::GridWidget>("sgOutput");
    QCOMPARE(input->height(), 21);
    QCOMPARE(strip->height(), 41);
    QCOMPARE(output->height(), 22);
    // Grids and strip share their left edge, right of the 104-pixel label column.
    const int left = input->mapTo(h.window.get(), QPoint(0, 0)).x();
    QCOMPARE(strip->mapTo(h.window.get(), QPoint(0, 0)).x(), left);
    QCOMPARE(output->mapTo(h.window.get(), QPoint(0, 0)).x(), left);
    QCOMPARE(h.Find<QWidget>("sgConstraint")->mapTo(h.window.get(), QPoint(0, 0)).x(), left);
    // Allows two pixels of slack beyond the 104-pixel label column for frame and margin widths.
    QVERIFY(left >= 104 && left <= 106);
    // The cell with index 49 must end inside the input grid's width at the grid's current font.
    QVERIFY(input->CellRect(49).right() < input->width());

    auto* splitter = h.Find<QSplitter>("Splitter1");
    QCOMPARE(splitter->handleWidth(), 4);
    // Only the first three pane sizes are compared. Any further pane is left free to take the
    // remaining height.
    QCOMPARE(splitter->sizes().mid(0, 3), (QList<int>{211, 225, 236}));
    const char* tips[][2] = {{"tvInput", "The Input"}, {"tvOutput", "The Output"},
                             {"tvConstraint", "The Constraint"}, {"tvVLoci", "Violation Marks"}};
    for (auto [name, tip] : tips)
        QCOMPARE(h.Find<QWidget>(name)->toolTip(), QString(tip));
    // QFontInfo reports the resolved font, so the pixel size is checked even if the font was set
    // in points.
    QCOMPARE(QFontInfo(h.window->font()).pixelSize(), 11);
    // The symbols no smaller than the window's text (to the eye as well: test_grids).
    QVERIFY(input->font().pixelSize() >= 11);
    // The family is compared only where that font is installed, so the test still passes on
    // machines without it.
    if (QFontDatabase::hasFamily("Doulos SIL"))
        QCOMPARE(QFontInfo(input->font()).family(), QString("Doulos SIL"));
}

void TestMainWindow::mainMenuCaptions()
{
    Harness h;
    QStringList top;
    for (QAction* action : h.window->menuBar()->actions())
        top << action->text();
    // The top-level order is compared as a whole, so inserting, removing or reordering a menu
    // fails here.
    QCOMPARE(top, (QStringList{"&File", "&Edit", "&Clear", "&Constraints", "&Inputs", "&Outputs", "&Groups",
                               "Co&rrespondence", "&View", "&Tableau", "&Help"}));
    // Judging by these expected lists, Captions writes "-" for a separator and "X>a|b" for a
    // submenu X that holds items a and b.
    QCOMPARE(Captions(*TopMenu(h, "&File")),
             (QStringList{"&Load", "&Save>&Group|&Constraint|&Input|&Output", "-", "&Exit"}));
    QCOMPARE(Captions(*TopMenu(h, "&Edit")),
             (QStringList{"&Undo", "&Redo", "-",
                          QString::fromUtf8("&Value>&+|&-|&Any (*)|\u03b1|-\u03b1|\u03b2|-\u03b2"), "Make A&bsent",
                          "Make &Present", "&Delete With Relations", "-", "&Constraint from selection",
                          "&IDENT constraint from selection"}));
    QCOMPARE(h.Action("DeleteWithRelations1")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QVERIFY(!h.Action("Undo1")->isEnabled());
    QVERIFY(!h.Action("Redo1")->isEnabled());
    QCOMPARE(h.Action("Undo1")->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    // Redo has two shortcuts, and shortcuts() returns them in order, so this also fixes which one
    // is primary.
    QCOMPARE(h.Action("Redo1")->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    QCOMPARE(h.Action("All4")->shortcut(), QKeySequence("Ctrl+S"));
    QCOMPARE(h.Action("AllConvert")->shortcut(), QKeySequence("F5"));
    QCOMPARE(Captions(*TopMenu(h, "&Clear")), (QStringList{"&Input", "&Correspondence", "&Output", "&Constraint"}));
    QCOMPARE(Captions(*TopMenu(h, "Co&rrespondence")), (QStringList{"&See relations", "&Add 1:1", "A&lign Segments", "&Clear"}));
    QCOMPARE(Captions(*TopMenu(h, "&Tableau")), (QStringList{"&Tableau Window", "-", "&New Tableau",
                                                             "&Open Tableau...", "-", "Add &Current Candidate"}));
    QCOMPARE(h.Action("TableauWindow1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    QCOMPARE(h.Action("AddCandidate1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    QCOMPARE(Captions(*TopMenu(h, "&Help")), (QStringList{"&Help", "-", "&About"}));
    QCOMPARE(Captions(*TopMenu(h, "&View")), (QStringList{"Show &IPA", "&Diagram"}));
    // The four library menus start empty. libraryMenusFollowTheSavedFilesAndLoadByName shows
    // entries appearing only after a save.
    for (const char* library : {"&Constraints", "&Inputs", "&Outputs", "&Groups"})
        QVERIFY(TopMenu(h, library)->actions().isEmpty());
    QVERIFY(h.Action("Seelines1")->isCheckable());

    // The tree pop-up.
    auto* popup = h.Find<QMenu>("pmConstraint");
    QVERIFY(popup);
    const QStringList popupCaptions = Captions(*popup);
    QCOMPARE(popupCaptions.size(), 9);
    // The first pop-up entry is the large Add Node tree. It is checked by its start, a middle
    // piece and its end rather than spelled out in full.
    QVERIFY(popupCaptions[0].startsWith("Add &Node>Root|&Features>+ anterior|- anterior|+ approximant|"));
    QVERIFY(popupCaptions[0].contains("|+ &consonantal|- c&onsonantal|+ constricted glottis|"));
    QVERIFY(popupCaptions[0].endsWith("|+ voice|- voice|&Mora>&Head|&Nonhead|&Syllable>&Head|&Nonhead|"
                                      "&Foot>&Head|&Nonhead|&K>&I|&O"));
    QCOMPARE(popupCaptions[1], QString("&Add Relation>&Precedence|&Immediate Precedence|&Dominance|"
                                       "&Immediate Dominance|&K|&G - Input|&G - Output"));
    QCOMPARE(popupCaptions.mid(2),
             (QStringList{QString::fromUtf8("&Value>&+|&-|&Any (*)|\u03b1|-\u03b1|\u03b2|-\u03b2"), "Make A&bsent",
                          "Make &Present", "&Delete With Relations", "-", "&Constraint from selection",
                          "&IDENT constraint from selection"}));
    // Walks from the pop-up to the Add Node submenu, then to that submenu's second entry
    // (Features) and its own submenu, which must hold exactly 40 feature items.
    QMenu* features = popup->actions()[0]->menu()->actions()[1]->menu();
    QCOMPARE(features->actions().size(), 40);
}

void TestMainWindow::toolBarButtonsAndMenus()
{
    Harness h;
    auto* bar = h.Find<QToolBar>("ToolBar1");
    QStringList order;
    // widgetForAction returns the button that the toolbar made for each action, so the object
    // names list the buttons in left-to-right order.
    for (QAction* action : bar->actions())
        order << bar->widgetForAction(action)->objectName();
    QCOMPARE(order, (QStringList{"ToolButton2", "ToolButton1", "ToolButton3", "tbExpand", "ToolButton4"}));
    QCOMPARE(h.Find<QWidget>("ToolButton3")->width(), 8);

    // One row per button. A null menu means the button must have no drop-down, and the loop then
    // skips the menu checks.
    struct ButtonExpectation {
        const char* name;
        int image;
        const char* tip;
        const char* menu;
        QStringList captions;
    };
    const ButtonExpectation buttons[] = {
        {"ToolButton2", 7, "Convert to detailed representations", "pmGenerate",
         {"&Constraint", "&Input and output", "&All (input+output+constraint)"}},
        {"ToolButton1", 5, "Calculate Violation Marks", nullptr, {}},
        {"tbExpand", 2, "Expand or collapse nodes", "pmExpand",
         {"&Expand>&All|&Top|&Nodes|&Precedence|&Dominance", "&Collapse>&All|&Top|&Nodes|&Precedence|&Dominance"}},
        {"ToolButton4", 8, "", "pmClear",
         {"Clear &All", "Clear &Input", "Clear &Output", "Clear &Constraint", "Clear &Violations"}},
    };
    for (const ButtonExpectation& expected : buttons) {
        auto* button = h.Find<QToolButton>(expected.name);
        QVERIFY2(button, expected.name);
        QVERIFY2(SameImage(button->icon(), expected.image), expected.name);
        QCOMPARE(button->toolTip(), QString(expected.tip));
        QVERIFY(button->width() >= 33);
        if (!expected.menu) {
            QCOMPARE(button->menu(), nullptr);
            continue;
        }
        QCOMPARE(button->menu(), h.Find<QMenu>(expected.menu));
        // In MenuButtonPopup mode a click on the button's main part runs its own command, and only
        // the arrow opens the menu. The later mouseClick calls on these buttons depend on this.
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(Captions(*button->menu()), expected.captions);
    }
    QCOMPARE(h.Find<QToolButton>("ToolButton1")->text(), QString("Violations"));
    // The convert and clear buttons also offer their menu on a right click.
    QCOMPARE(h.Find<QToolButton>("ToolButton2")->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(h.Find<QToolButton>("ToolButton4")->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestMainWindow::clearCommandsAreWired_data()
{
    // Each row gives the action's object name, the grid the action should empty (or an empty
    // string for none), and the trees that should fall back to headings only.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("emptiedGrid");    // the grid the command empties, or ""
    QTest::addColumn<QStringList>("emptiedTrees"); // trees shown empty again
    QTest::newRow("Clear > Input") << "Input1" << "sgInput" << QStringList{};
    QTest::newRow("Clear > Output") << "Output1" << "sgOutput" << QStringList{};
    QTest::newRow("Clear > Constraint") << "Constraint3" << "sgConstraint" << QStringList{};
    QTest::newRow("Clear All") << "ClearAll1" << "" << QStringList{"tvInput", "tvOutput", "tvConstraint"};
    QTest::newRow("Clear Input") << "ClearInput1" << "" << QStringList{"tvInput"};
    QTest::newRow("Clear Output") << "ClearOutput1" << "" << QStringList{"tvOutput"};
    QTest::newRow("Clear Constraint") << "ClearCandidate1" << "" << QStringList{"tvConstraint"};
}

void TestMainWindow::clearCommandsAreWired()
{
    QFETCH(QString, action);
    QFETCH(QString, emptiedGrid);
    QFETCH(QStringList, emptiedTrees);
    Harness h;
    // Something in every grid and every tree.
    for (const char* grid : {"sgInput", "sgOutput", "sgConstraint"})
        QTest::keyClicks(h.Find<QWidget>(grid), "ta");
    qm::TRepresentation oneRoot;
    oneRoot.Nodes = {{"ROOT", 0, 1}};
    h.window->Run([&] {
        for (int tag : {qm::kTagInput, qm::kTagOutput, qm::kTagConstraint})
            h.wb->ShowRepresentation(tag, oneRoot);
    });

    // Action object names are ASCII, so toLatin1 loses nothing here.
    h.Action(action.toLatin1().constData())->trigger();

    for (auto [name, grid] : {std::pair{"sgInput", &h.wb->InputGrid()}, std::pair{"sgOutput", &h.wb->OutputGrid()},
                              std::pair{"sgConstraint", &h.wb->ConstraintGrid()}})
        QCOMPARE(QString::fromStdString(grid->GridText()), emptiedGrid == name ? QString() : QString("ta"));
    for (const char* name : {"tvInput", "tvOutput", "tvConstraint"}) {
        auto* tree = h.Find<QTreeWidget>(name);
        QCOMPARE(TopLevelLabels(*tree), kHeadings);
        // The one ROOT node shown earlier is the single child of each tree's first heading. An
        // emptied tree is back to 0 children, though its headings stay.
        QCOMPARE(tree->topLevelItem(0)->childCount(), emptiedTrees.contains(name) ? 0 : 1);
    }
}

void TestMainWindow::convertButtonAndViolationsButton()
{
    Harness h;
    QTest::keyClicks(h.Find<QWidget>("sgInput"), "ta");
    QTest::keyClicks(h.Find<QWidget>("sgOutput"), "ta");
    // The constraint grid gets only "t" while the input and output grids get "ta". With these
    // forms, exactly one violation mark is expected further down.
    QTest::keyClicks(h.Find<QWidget>("sgConstraint"), "t");
    QTest::mouseClick(h.Find<QToolButton>("ToolButton2"), Qt::LeftButton);
    auto* input = h.Find<QTreeWidget>("tvInput");
    auto* constraint = h.Find<QTreeWidget>("tvConstraint");
    QCOMPARE(input->topLevelItem(0)->text(0), QString("Nodes"));
    QVERIFY(input->topLevelItem(0)->childCount() >= 2);
    // Nodes are listed with a number in front, starting from "1: ROOT".
    QCOMPARE(input->topLevelItem(0)->child(0)->text(0), QString("1: ROOT"));
    QVERIFY(constraint->topLevelItem(0)->childCount() >= 1);

    // The violations button fills the list: one numbered item per mark, fully expanded.
    QTest::mouseClick(h.Find<QToolButton>("ToolButton1"), Qt::LeftButton);
    auto* list = h.Find<QTreeWidget>("tvVLoci");
    // The list mirrors VLoci with one top-level item per entry, and that entry count is also fixed
    // at 1 here.
    QCOMPARE(list->topLevelItemCount(), static_cast<int>(h.wb->VLoci().size()));
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QString("1"));
    QVERIFY(list->topLevelItem(0)->isExpanded());
    QCOMPARE(list->topLevelItem(0)->child(0)->text(0), QString("Nodes"));
    // The node headings inside a mark carry no icon.
    QVERIFY(list->topLevelItem(0)->child(0)->icon(0).isNull());

    h.Action("ClearViolations1")->trigger();
    // ClearViolations1 empties the list entirely, leaving it as it was at start-up.
    QCOMPARE(list->topLevelItemCount(), 0);
}

void TestMainWindow::expandButtonShowsItsState()
{
    Harness h;
    auto* tree = h.Find<QTreeWidget>("tvInput");
    auto* button = h.Find<QToolButton>("tbExpand");
    qm::TRepresentation oneRoot;
    oneRoot.Nodes = {{"ROOT", 0, 1}};
    h.window->Run([&] { h.wb->ShowRepresentation(qm::kTagInput, oneRoot); });
    // Clicking the centre of the second top-level item makes tvInput the current tree. The expand
    // and clear buttons act on that tree.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center());
    QCOMPARE(h.wb->CurrentTree(), &h.wb->InputTree());

    // Two clicks toggle the button. The first click collapses the tree and switches to image 3,
    // and the second expands it and switches back to image 2.
    QTest::mouseClick(button, Qt::LeftButton); // collapses the headings
    QVERIFY(SameImage(button->icon(), 3));
    QVERIFY(!tree->topLevelItem(0)->isExpanded());
    QTest::mouseClick(button, Qt::LeftButton); // expands everything
    QVERIFY(SameImage(button->icon(), 2));
    QVERIFY(tree->topLevelItem(0)->isExpanded());

    // The clear button empties the current tree.
    QTest::mouseClick(h.Find<QToolButton>("ToolButton4"), Qt::LeftButton);
    // The clear button removes every item of the current tree, headings included, while tvOutput
    // keeps its 7 top-level items.
    QCOMPARE(tree->topLevelItemCount(), 0);
    QCOMPARE(h.Find<QTreeWidget>("tvOutput")->topLevelItemCount(), 7);
}

void TestMainWindow::libraryMenusFollowTheSavedFilesAndLoadByName()
{
    Harness h;
    QTest::keyClicks(h.Find<QWidget>("sgInput"), "pa");
    // Two queued answers, one for each save. "a&b" exercises the ampersand, and "x@ab" the "@"
    // that places item ab under a submenu x.
    h.services.promptAnswers = {"a&b", "x@ab"};
    h.Action("Input2")->trigger(); // File > Save > Input
    h.Action("Input2")->trigger();
    QMenu* inputs = TopMenu(h, "&Inputs");
    QStringList captions = Captions(*inputs);
    captions.sort();
    // Labels are literal: the "&" of a saved name is doubled so it shows as itself.
    QCOMPARE(captions, (QStringList{"a&&b", "x>ab"}));

    // Input1 is Clear > Input, as in clearCommandsAreWired, so the grid must refill from the saved
    // file.
    h.Action("Input1")->trigger(); // empties the input grid
    QAction* leaf = nullptr;
    // The loop keeps the first item of the last submenu it finds. Here only x has a submenu, so
    // leaf is ab.
    for (QAction* action : inputs->actions())
        if (action->menu())
            leaf = action->menu()->actions().value(0);
    QVERIFY(leaf);
    // The leaf's data holds the full saved name with its "@", although its caption shows only
    // "ab".
    QCOMPARE(leaf->data().toString(), QString("x@ab"));
    leaf->trigger();
    QCOMPARE(QString::fromStdString(h.wb->InputGrid().GridText()), QString("pa"));
    QCOMPARE(h.Find<QLabel>("stStatus")->text(), QString::fromStdString(h.wb->StatusText()));
    // The status line shows the loaded name with ">" where the saved name had "@".
    QVERIFY(h.Find<QLabel>("stStatus")->text().contains("Input: x>ab"));
}

void TestMainWindow::helpCommandOpensTheContents()
{
    Harness h;
    h.Action("Help1")->trigger();
    // Exactly one help request is recorded, and its page name is empty.
    QCOMPARE(h.services.HelpPages(), std::vector<std::string>{""});
}

void TestMainWindow::aboutShowsTheAboutBoxModally()
{
    Harness h;
    QString shown;
    // The handler reads the about box's product line and accepts the box. Any other dialog is
    // closed, so the modal trigger() below returns instead of waiting.
    WhenDialogShown<QDialog>(h.window.get(), [&](QDialog* dialog) {
        if (auto* about = qobject_cast<qm_ui::AboutBox*>(dialog)) {
            shown = about->productLine()->text();
            about->accept();
        } else {
            dialog->close();
        }
    });
    h.Action("About1")->trigger();
    QCOMPARE(shown, QString("Quillmark"));
}

// QTEST_MAIN supplies main() with an application object. The .moc include is needed because this
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
